#include "common/frame/panel_stack.h"

#include <gtest/gtest.h>

namespace {

TPanelStackArea StackArea(int height) {
  TPanelStackArea a;
  a.WorkArea = TRect{0, 0, 1000, height};
  a.ScrollBarWidth = 16;
  a.StatusBarHeight = 20;
  a.CaptionHeight = 30;
  a.DlgFrameHeight = 3;
  return a;
}

std::array<TRect, N_TOOL_PANELS> StackSizes(int w, int h) {
  std::array<TRect, N_TOOL_PANELS> sizes{};
  for (int i = 0; i < N_TOOL_PANELS; ++i) {
    if (i != PANEL_MILL_MODEL) sizes[i] = TRect{0, 0, w + i, h};
  }
  return sizes;
}

}  // namespace

TEST(PanelStack, PanelsGoUpFromTheBottomRightSharingPlacesOfPanelsNeverOpenTogether) {
  const auto placed = StackDefaultPanels(StackSizes(100, 50), StackArea(2000));
  // Right edge 1000 - 12, bottom 2000 - 20; each panel takes 50 + 3 + 1.
  const int right = 988, bottom = 1980, room = 54;
  struct TCase {
    int Panel;
    int Places;  // how many places up from the bottom
  };
  const TCase cases[] = {{PANEL_SURFACE, 1}, {PANEL_TONES_VEC, 1}, {PANEL_TONES, 1},
                         {PANEL_LAYERS, 2},  {PANEL_STONE, 3},     {PANEL_WORK_REGION, 4},
                         {PANEL_FRAMES, 5},  {PANEL_REMOTE, 6},    {PANEL_INPUT_CONTOUR, 7},
                         {PANEL_CYLINDER, 7}};
  for (const TCase& c : cases) {
    const TRect& r = placed[c.Panel];
    EXPECT_EQ(r.right, right) << c.Panel;
    EXPECT_EQ(r.left, right - 100 - c.Panel) << c.Panel;
    EXPECT_EQ(r.top, bottom - c.Places * room) << c.Panel;
    EXPECT_EQ(r.bottom, r.top + 50) << c.Panel;
  }
  // Panel 10 has no window and no place.
  EXPECT_EQ(placed[PANEL_MILL_MODEL], TRect{});
}

TEST(PanelStack, AColumnFullUpToTheCaptionGoesOnToTheLeftDownwards) {
  // Room for three places between the caption (30) and the bottom (300 - 20).
  const auto placed = StackDefaultPanels(StackSizes(100, 70), StackArea(300));
  // 4, 6, 1 at the bottom; 7 and 2 above; 0 would pass the caption: a new column left of the
  // widest panel of the first (panel 7, 107 wide), going down from the caption.
  EXPECT_EQ(placed[PANEL_TONES].top, 280 - 74);
  EXPECT_EQ(placed[PANEL_STONE].top, 280 - 3 * 74);
  EXPECT_EQ(placed[PANEL_WORK_REGION].top, 30);
  EXPECT_EQ(placed[PANEL_WORK_REGION].right, 988 - 107 - 1);
  EXPECT_EQ(placed[PANEL_FRAMES].top, 30 + 74);
  EXPECT_EQ(placed[PANEL_REMOTE].top, 30 + 2 * 74);
  // The next would pass the work area's bottom: up again from the bottom at the first edge.
  EXPECT_EQ(placed[PANEL_INPUT_CONTOUR].top, 280 - 74);
  EXPECT_EQ(placed[PANEL_INPUT_CONTOUR].right, 988);
  EXPECT_EQ(placed[PANEL_CYLINDER].top, placed[PANEL_INPUT_CONTOUR].top);
}

TEST(PanelStack, PanelsThatCannotBeMadeTakeNoRoom) {
  auto sizes = StackSizes(100, 50);
  sizes[PANEL_SURFACE] = TRect{};
  sizes[PANEL_REMOTE] = TRect{};
  const auto placed = StackDefaultPanels(sizes, StackArea(2000));
  EXPECT_EQ(placed[PANEL_SURFACE], TRect{});
  EXPECT_EQ(placed[PANEL_REMOTE], TRect{});
  EXPECT_EQ(placed[PANEL_TONES_VEC].top, 1980 - 54);
  EXPECT_EQ(placed[PANEL_TONES].top, 1980 - 54);
  EXPECT_EQ(placed[PANEL_INPUT_CONTOUR].top, 1980 - 6 * 54);
}

TEST(PanelStack, PanelsOfOnePlaceShareItsBottomAndTheTallestSetsItsRoom) {
  auto sizes = StackSizes(100, 50);
  sizes[PANEL_TONES_VEC] = TRect{0, 0, 100, 30};
  sizes[PANEL_TONES] = TRect{0, 0, 120, 80};
  const auto placed = StackDefaultPanels(sizes, StackArea(2000));
  EXPECT_EQ(placed[PANEL_TONES].bottom, 1980 - 84 + 80);
  EXPECT_EQ(placed[PANEL_TONES_VEC].bottom, placed[PANEL_TONES].bottom);
  EXPECT_EQ(placed[PANEL_SURFACE].bottom, placed[PANEL_TONES].bottom);
  EXPECT_EQ(placed[PANEL_TONES].top, 1980 - 84);
  EXPECT_EQ(placed[PANEL_LAYERS].top, 1980 - 84 - 54);
}
