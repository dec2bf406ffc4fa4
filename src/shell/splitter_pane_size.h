#pragma once
// The width of the splitter's first pane (the 2D view) beside the 3D pane, as the state file
// keeps it per mode (SurfSplitterSize for relief scanning, MillSplitterSize otherwise).

#include <string>

// The kept width read as a number, within 0..screen width; an entry that does not read gives
// a quarter of the screen in relief scanning and a sixth otherwise.
int SplitterPaneSizeOf(const std::string& entry, int mode, int screenWidth);
