#pragma once
// The default arrangement of the tool panels: stacked along the right edge of the work area in
// a fixed order, panels that are never open together sharing one place.

#include <array>

#include "common/frame/panel_rules.h"
#include "common/math/rect.h"

// The screen's measures the stacking reads, in pixels.
struct TPanelStackArea {
  TRect WorkArea;          // the screen less the system's bars
  int ScrollBarWidth = 0;  // the column keeps three quarters of it clear of the right edge
  int StatusBarHeight = 0;
  int CaptionHeight = 0;
  int DlgFrameHeight = 0;
};

// The order from the bottom right: 10, 4, 6, 1, 7, 2, 0, 5, 8, 9, 3.
extern const std::array<int, N_TOOL_PANELS> kPanelStackOrder;

// Each panel keeps the width and height of its rectangle and gets a new place: right-aligned to
// its column, going up from the bottom (less the status bar), a new column to the left of the
// widest panel of the last one when the caption height is reached (going down from there), and
// up again from the bottom at the first right edge when a column going down reaches the bottom.
// The panel after 4, after 6 and after 9 takes the place of the one before: a place is as tall
// as its tallest panel, whose others share its bottom edge going up (its top going down). A
// panel without a size (none could be made) keeps its empty rectangle and takes no room.
std::array<TRect, N_TOOL_PANELS> StackDefaultPanels(const std::array<TRect, N_TOOL_PANELS>& sizes,
                                                    const TPanelStackArea& area);
