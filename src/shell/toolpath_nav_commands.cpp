#include "shell/toolpath_nav_commands.h"

#include <algorithm>

#include "shell/command_ids.h"
#include "toolpath/model/toolpath.h"
#include "toolpath/services/cur_mill_line.h"

bool RunToolpathNavCommand(int id) {
  if (id != ID_NEXT_FAST_FEED && id != ID_PREVIOUS_FAST_FEED) return false;
  // Before any line is current the steps start from the first.
  const int from = std::max(gToolpath.CurLine, 0);
  SetCurMillLine(gToolpath.FindFastLine(from, id == ID_PREVIOUS_FAST_FEED));
  return true;
}
