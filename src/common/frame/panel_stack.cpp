#include "common/frame/panel_stack.h"

#include <algorithm>

const std::array<int, N_TOOL_PANELS> kPanelStackOrder = {
    PANEL_MILL_MODEL, PANEL_SURFACE, PANEL_TONES_VEC, PANEL_TONES, PANEL_LAYERS, PANEL_STONE,
    PANEL_WORK_REGION, PANEL_FRAMES, PANEL_REMOTE, PANEL_INPUT_CONTOUR, PANEL_CYLINDER};

namespace {

// Panels that are never open together share one place: 4, 6 and 1; 9 and 3.
bool SharesNextPlace(int index) {
  return index == PANEL_SURFACE || index == PANEL_TONES_VEC || index == PANEL_INPUT_CONTOUR;
}

int Width(const TRect& r) { return r.right - r.left; }
int Height(const TRect& r) { return r.bottom - r.top; }

}  // namespace

std::array<TRect, N_TOOL_PANELS> StackDefaultPanels(const std::array<TRect, N_TOOL_PANELS>& sizes,
                                                    const TPanelStackArea& area) {
  std::array<TRect, N_TOOL_PANELS> out{};
  const int firstRight = area.WorkArea.right - area.ScrollBarWidth * 3 / 4;
  const int bottom = area.WorkArea.bottom - area.StatusBarHeight;
  int right = firstRight;
  int columnWidth = 0;
  bool goingUp = true;
  // Going up: the bottom of the next place; going down: its top.
  int edge = bottom;
  for (size_t first = 0; first < kPanelStackOrder.size();) {
    // The panels of one place, and the room the tallest of them needs.
    size_t end = first + 1;
    while (end < kPanelStackOrder.size() && SharesNextPlace(kPanelStackOrder[end - 1])) ++end;
    int placeW = 0, placeH = 0;
    for (size_t k = first; k < end; ++k) {
      const TRect& size = sizes[static_cast<size_t>(kPanelStackOrder[k])];
      if (Width(size) <= 0 || Height(size) <= 0) continue;
      placeW = std::max(placeW, Width(size));
      placeH = std::max(placeH, Height(size));
    }
    if (placeH == 0) {
      first = end;
      continue;
    }
    const int room = placeH + area.DlgFrameHeight + 1;
    int top = 0;
    if (goingUp) {
      top = edge - room;
      if (top < area.CaptionHeight) {
        right -= columnWidth + 1;
        columnWidth = 0;
        goingUp = false;
        edge = area.CaptionHeight;
      }
    }
    if (!goingUp) {
      top = edge;
      if (top + room > area.WorkArea.bottom) {
        right = firstRight;
        columnWidth = 0;
        goingUp = true;
        top = bottom - room;
      }
    }
    edge = goingUp ? top : top + room;
    columnWidth = std::max(columnWidth, placeW);
    // Right-aligned to the column; going up the panels of a place share its bottom edge, going
    // down its top edge.
    for (size_t k = first; k < end; ++k) {
      const int index = kPanelStackOrder[k];
      const TRect& size = sizes[static_cast<size_t>(index)];
      const int w = Width(size), h = Height(size);
      if (w <= 0 || h <= 0) continue;
      const int panelTop = goingUp ? top + placeH - h : top;
      out[static_cast<size_t>(index)] = TRect{right - w, panelTop, right, panelTop + h};
    }
    first = end;
  }
  return out;
}
