/*
 * Passes the choice to the installed chooser; without one it reports an error and returns 0.
 */
#include "link/ports/mx_port_list.h"

#include "common/frame/message_boxes.h"

namespace {
constexpr int STR_CANT_SELECT_LISTED_PORT = 460;
}

IMxPortChooser* gMxPortChooser = nullptr;

int ChooseMxPort(TOptions& o) {
  if (gMxPortChooser) return gMxPortChooser->ChooseMxPort(o);
  ErrorWinId(STR_CANT_SELECT_LISTED_PORT, 0);
  return 0;
}
