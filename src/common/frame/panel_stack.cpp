#include "common/frame/panel_stack.h"

#include <algorithm>

const std::array<int, N_TOOL_PANELS> kPanelStackOrder = {
    PANEL_MILL_MODEL, PANEL_SURFACE, PANEL_TONES_VEC, PANEL_TONES, PANEL_LAYERS, PANEL_STONE,
    PANEL_WORK_REGION, PANEL_FRAMES, PANEL_REMOTE, PANEL_INPUT_CONTOUR, PANEL_CYLINDER};

namespace {

bool SharesNextPlace(int index) {
  return index == PANEL_SURFACE || index == PANEL_TONES_VEC || index == PANEL_INPUT_CONTOUR;
}

}  // namespace

std::array<TRect, N_TOOL_PANELS> StackDefaultPanels(const std::array<TRect, N_TOOL_PANELS>& sizes,
                                                    const TPanelStackArea& area) {
  std::array<TRect, N_TOOL_PANELS> out{};
  const int firstRight = area.WorkArea.right - area.ScrollBarWidth * 3 / 4;
  const int bottom = area.WorkArea.bottom - area.StatusBarHeight;
  int right = firstRight;
  int columnWidth = 0;
  bool goingUp = true;
  // Going up: the bottom of the next panel; going down: its top.
  int edge = bottom;
  // The place of a panel whose follower shares it.
  bool shareNext = false;
  TRect shared{};
  for (int index : kPanelStackOrder) {
    const TRect& size = sizes[static_cast<size_t>(index)];
    const int w = size.right - size.left;
    const int h = size.bottom - size.top;
    if (w <= 0 || h <= 0) continue;
    if (shareNext) {
      // Right-aligned where the one before lies, with its own size.
      out[static_cast<size_t>(index)] = TRect{shared.right - w, shared.top, shared.right, shared.top + h};
      shareNext = SharesNextPlace(index);
      continue;
    }
    const int room = h + area.DlgFrameHeight + 1;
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
    columnWidth = std::max(columnWidth, w);
    const TRect placed{right - w, top, right, top + h};
    out[static_cast<size_t>(index)] = placed;
    shareNext = SharesNextPlace(index);
    shared = placed;
  }
  return out;
}
