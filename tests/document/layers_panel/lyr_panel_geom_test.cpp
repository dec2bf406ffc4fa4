/*
 * Checks the pure arithmetic behind the layers panel: where the list and columns lie, which row a
 * point hits and how far the list scrolls. CalcLyrPanelGeom turns measures into a geometry that
 * the other functions take as input, so no window is needed. Positions run from bottom to top, so
 * the last layer is in the first row.
 */
#include "document/layers_panel/lyr_panel_geom.h"

#include <gtest/gtest.h>

namespace {

TLyrPanelGeom MakeGeom(int clientH = 300) {
  TLyrPanelMeasures m;
  m.ClientW = 320;
  m.ClientH = clientH;
  m.AddButtonH = 24;
  m.ScrollBarW = 16;
  m.DpiX = 96;
  m.IconH = 16;
  m.DotsW = 8;
  m.MW = 10;
  m.MH = 14;
  m.TimeW = 30;
  return CalcLyrPanelGeom(CalcPanelMetrics(96, 96), m);
}

}  // namespace

TEST(LyrPanelGeom, ListAndColumnsFollowTheMetrics) {
  const TLyrPanelGeom g = MakeGeom();
  const int r = g.M.RowHeight, s = g.M.SmallGap;
  // The right edge is 320 - 1 - 16 - 3 = 300 and the left edge 2, so the list is 298 wide.
  EXPECT_EQ(g.List, (TRect{2, 1 + 24 + s, 320 - 1 - 16 - 3, 300 - 2}));
  EXPECT_EQ(g.W, g.List.right - g.List.left);
  EXPECT_EQ(g.IconSize, 16);
  EXPECT_EQ(g.C1, 16 + 4);  // round(1.2 x 3) + icon
  EXPECT_EQ(g.C2, g.M.ThumbW + 2 * g.M.Margin);
  EXPECT_EQ(g.LabelW, 10 + s);
  EXPECT_EQ(g.LockX, g.W - 2 - g.LabelW);
  EXPECT_EQ(g.ContrastX, g.LockX - 2 * g.LabelW);
  EXPECT_EQ(g.TimeX, g.W - 30 - s);
  EXPECT_EQ(g.AutoScrollStep, std::max(r / 4, 5));
  // A column starts exactly at its edge: C1 - 1 still belongs to the column before.
  EXPECT_EQ(LyrColumnAt(g, g.C1 - 1), LYR_COL_VISIBILITY);
  EXPECT_EQ(LyrColumnAt(g, g.C1), LYR_COL_THUMBNAIL);
  EXPECT_FALSE(IsInThumbnailBox(g, g.C1));  // the thumbnail column's left margin
  EXPECT_TRUE(IsInThumbnailBox(g, g.C1 + g.M.Margin));
  EXPECT_EQ(LyrColumnAt(g, g.C1 + g.M.Margin + g.M.ThumbW), LYR_COL_TEXT);
}

TEST(LyrPanelGeom, RowsListTheLastPositionOnTop) {
  const TLyrPanelGeom g = MakeGeom();
  const int r = g.M.RowHeight, top = g.List.top;
  struct TCase {
    int Count, Scroll, Y, Want;
  } cases[] = {
      {0, 0, top + 1, -1},        // no layers
      {3, 0, top - 1, 3},         // above the first row: the top boundary
      {3, 0, top, 2},             // the first row shows the last position
      {3, 0, top + r, 1},
      {3, 0, top + 3 * r - 1, 0},
      {3, 0, top + 3 * r, -1},    // below the last row
      {3, r, top, 1},             // scrolled by one row
  };
  for (const TCase& c : cases)
    EXPECT_EQ(HitTestLyrRow(g, c.Count, c.Scroll, c.Y), c.Want) << c.Count << " " << c.Scroll << " " << c.Y;
  EXPECT_EQ(g.RowTop(2, 3, 0), 0);
  EXPECT_EQ(g.RowTop(0, 3, r), r);
}

TEST(LyrPanelGeom, TheWheelScrollsOneRowANotchWithinTheRange) {
  const TLyrPanelGeom g = MakeGeom();
  const int r = g.M.RowHeight, count = 20;
  // The largest scroll is the height of all rows less the height of the list.
  const int largest = r * count - g.H;
  ASSERT_GT(largest, 2 * r);
  struct TCase {
    int Scroll, Delta, Want;
  } cases[] = {
      {r, 120, 0}, {0, 120, 0}, {0, -120, r}, {0, -240, 2 * r}, {largest, -120, largest},
      {largest - 1, -120, largest},
  };
  for (const TCase& c : cases) EXPECT_EQ(WheelLyrScroll(g, count, c.Scroll, c.Delta), c.Want);
  // Rows that fit leave nothing to scroll.
  EXPECT_EQ(WheelLyrScroll(g, 2, 0, -120), 0);
  EXPECT_EQ(LyrScrollRange(g, 2).Page, 0);
}

TEST(LyrPanelGeom, VisibleRowsAreThoseInTheList) {
  const TLyrPanelGeom g = MakeGeom();
  const int r = g.M.RowHeight;
  // The extra row is the one cut off at the bottom edge.
  const int shown = g.H / r + 1;
  TVisibleRows v = GetVisibleLyrRows(g, 20, 0);
  EXPECT_EQ(v.Last, 19);
  EXPECT_EQ(v.First, 20 - shown);
  v = GetVisibleLyrRows(g, 2, 0);
  EXPECT_EQ(v.First, 0);
  EXPECT_EQ(v.Last, 1);
  v = GetVisibleLyrRows(g, 0, 0);
  // With no layers First lies beyond Last, so a loop from First to Last does not run.
  EXPECT_GT(v.First, v.Last);
}
