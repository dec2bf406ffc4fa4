/*
 * Turns a stored text entry into a pane width that fits the screen.
 */
#include "shell/splitter_pane_size.h"

#include <algorithm>
#include <cstdio>

#include "common/options/options_record.h"

int SplitterPaneSizeOf(const std::string& entry, int mode, int screenWidth) {
  int width = 0;
  // Without a leading number the width comes from the screen: 1920 gives 480 in MD_SURF, else 320.
  if (std::sscanf(entry.c_str(), "%d", &width) != 1) width = screenWidth / (mode == MD_SURF ? 4 : 6);
  // The inner max keeps the upper bound from falling below 0, which clamp requires.
  return std::clamp(width, 0, std::max(screenWidth, 0));
}
