/*
 * Traces regions of small text maps into closed contours and compares the corner points.
 * TraceOutlines fills two lists that belong together, the points of all contours in a row and the
 * index where each one starts; GetOutline gives a single contour in micrometres with its size.
 * Tracing marks the cells it has dealt with, so a map has to be laid out again before the same
 * region can be found a second time.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "support/scripted_ui.h"
#include "support/temp_home.h"
#include "trace/raster/bmp_trace.h"
#include "trace/raster/cell_map_text.h"

namespace {

using TPoints = std::vector<Txy>;

class OutlineTraceTest : public ::testing::Test {
 protected:
  // Cells of 1 mm: a box of two cells or more is no speck.
  void Map(const TMapText& map) {
    // A failed assertion here leaves only this helper, and the calling test goes on.
    ASSERT_TRUE(MakeMap(Trace, map));
    Trace.CellSize = 16000;
  }
  // Passes no cancel flag and a tolerance of 1.05 cells, just over the distance between two
  // neighbouring rows.
  int Trace_(int holes, int largestOnly) {
    return Trace.TraceOutlines(Points, Starts, 1, holes, largestOnly, nullptr, 1.05);
  }
  // The contour k of the lists.
  TPoints Contour(size_t k) const {
    // Starts has one entry more than there are contours, the last being the number of points, so k
    // + 1 must be a valid index.
    return TPoints(Points.begin() + Starts[k], Points.begin() + Starts[k + 1]);
  }
  TTempHome Home;
  TScriptedUi Ui;
  TBmpTrace Trace{"imgcu.kwv"};
  // Both lists begin with leftovers, so a trace that appended to them instead of replacing them
  // would fail.
  TPoints Points{{9, 9}};
  std::vector<int> Starts{5};
};

// Walls three cells thick around a hole of 4 x 4 cells. The hole's contour runs on the wall cells
// around it, starting at (3, 4), left of its first empty cell, and goes the opposite way round to
// the outside. The corner (3, 3) is no point of it: it lies 5 / sqrt(26) = 0.98 cells from the
// line between (8, 3) and (3, 4), within the tolerance.
const TMapText kRing = {
    "............", ".##########.", ".##########.", ".##########.", ".###....###.",
    ".###....###.", ".###....###.", ".###....###.", ".##########.", ".##########.",
    ".##########.", "............",
};

TEST_F(OutlineTraceTest, RegionsHolesAndSpecks) {
  // Each contour ends with its first point again. In a block two cells high the lower row lies 1
  // cell from the top edge, less than 1.05, so only the top edge is left, out and back.
  const struct {
    const char* What;
    TMapText Map;
    int Holes, LargestOnly;
    std::vector<TPoints> Want;
  } cases[] = {
      {"specks give no contour", {"#....", "...#.", ".#...", "....#"}, 1, 0, {}},
      {"an empty map", {"....", "...."}, 1, 0, {}},
      {"a block", {"......", ".####.", ".####.", ".####.", "......"}, 0, 0,
       {{{1, 1}, {4, 1}, {4, 3}, {1, 3}, {1, 1}}}},
      {"a block two cells high folds onto its top, within the tolerance",
       {"......", ".####.", ".####.", "......"}, 0, 0, {{{1, 1}, {4, 1}, {1, 1}}}},
      {"a ring without holes is its outside",
       kRing, 0, 0, {{{1, 1}, {10, 1}, {10, 10}, {1, 10}, {1, 1}}}},
      {"a ring with holes is its outside and its hole",
       kRing, 1, 0,
       {{{1, 1}, {10, 1}, {10, 10}, {1, 10}, {1, 1}}, {{3, 4}, {3, 8}, {8, 8}, {8, 3}, {3, 4}}}},
      {"two regions in scan order",
       {".........", ".###.###.", ".###.###.", ".###.###.", "........."}, 0, 0,
       {{{1, 1}, {3, 1}, {3, 3}, {1, 3}, {1, 1}}, {{5, 1}, {7, 1}, {7, 3}, {5, 3}, {5, 1}}}},
      {"largest only: a later, larger region discards the one kept",
       {"..........", ".###.####.", ".###.####.", ".###.####.", ".........."}, 0, 1,
       {{{5, 1}, {8, 1}, {8, 3}, {5, 3}, {5, 1}}}},
      {"largest only: a later, smaller region is skipped",
       {"..........", ".####.###.", ".####.###.", ".####.###.", ".........."}, 0, 1,
       {{{1, 1}, {4, 1}, {4, 3}, {1, 3}, {1, 1}}}},
      {"a stroke two cells wide folds within the tolerance",
       {"....", ".##.", ".##.", ".##.", "...."}, 0, 0, {{{1, 1}, {2, 1}, {1, 1}}}},
  };
  for (const auto& c : cases) {
    Map(c.Map);
    ASSERT_EQ(Trace_(c.Holes, c.LargestOnly), 1) << c.What;
    // Has to hold before the loop below, as Contour(k) reads Starts[k + 1] unchecked.
    ASSERT_EQ(Starts.size(), c.Want.size() + 1) << c.What;
    EXPECT_EQ(Starts.back(), static_cast<int>(Points.size())) << c.What;
    for (size_t k = 0; k < c.Want.size(); ++k) EXPECT_EQ(Contour(k), c.Want[k]) << c.What << " " << k;
    EXPECT_TRUE(Trace.Contour.empty()) << c.What;
  }
}

TEST_F(OutlineTraceTest, RegionsAreMarkedSoThatNoneIsFoundTwice) {
  Map({".#......", "...####.", "...#..#.", "...####.", "........"});
  ASSERT_EQ(Trace_(1, 0), 1);
  const TMapText map = MapText(Trace);
  // Background 1 everywhere, the speck 252; the ring's cells are walked (248) or 251.
  EXPECT_EQ(map[0][1], 'H');
  for (const auto& row : map)
    for (char ch : row) EXPECT_TRUE(ch == '1' || ch == 'H' || ch == 'B' || ch == 'W') << ch;
  TPoints again;
  std::vector<int> starts;
  // The same map is traced again without a new layout. Finding nothing is still a success: the
  // result is 1 and starts holds its closing 0, unlike after a cancel, which leaves starts empty.
  ASSERT_EQ(Trace.TraceOutlines(again, starts, 1, 1, 0, nullptr, 1.05), 1);
  EXPECT_TRUE(again.empty());
  EXPECT_EQ(starts, std::vector<int>{0});
}

TEST_F(OutlineTraceTest, EscapeEmptiesBothLists) {
  Map({"......", ".####.", ".####.", ".####.", "......"});
  int cancel = 0;
  // The key is pressed before the trace begins, so the trace meets it while working and reports it
  // through cancel.
  Ui.PressEscape();
  EXPECT_EQ(Trace.TraceOutlines(Points, Starts, 1, 1, 0, &cancel, 1.05), 0);
  EXPECT_EQ(cancel, 1);
  EXPECT_TRUE(Points.empty());
  EXPECT_TRUE(Starts.empty());
  EXPECT_TRUE(Trace.Contour.empty());
}

// A photo's large region: its boundary walk, out and back along every one of its teeth, takes
// more steps than any fixed limit meant for small maps would allow.
TEST_F(OutlineTraceTest, ARegionWhoseWalkIsLongerThanTwoMillionStepsIsTraced) {
  // Rows 3 to 2502 make the teeth 2500 cells long. With 499 teeth two cells wide, going down and
  // back up each takes about 499 * 5000 = 2.5 million steps.
  const int width = 2000, rows = 2504;
  ASSERT_TRUE(Trace.WriteFilledRows(width, rows, CM_EMPTY));
  Trace.CellSize = 16000;
  // A spine along the top and teeth two cells wide, two apart, hanging from it.
  for (int y = 1; y < rows - 1; ++y)
    for (int x = 1; x < width - 1; ++x)
      if (y < 3 || x % 4 < 2) Trace.MapRow(y)[x] = CM_DOT;
  ASSERT_EQ(Trace_(1, 0), 1);
  // Two entries mean one contour: its start and the closing count.
  ASSERT_EQ(Starts.size(), 2u);
  // Every tooth's tip and root, both sides.
  EXPECT_GT(Points.size(), 1000u);
}

TEST_F(OutlineTraceTest, GetOutlineGivesMicrometresNormalisedWithYUp) {
  const TMapText map = {"........", "..####..", "..####..", "..####..", "........"};
  Map(map);
  int width = -1, height = -1;
  Txy origin{-1, -1};
  ASSERT_EQ(Trace.GetOutline(Points, 16000, 0, width, height, origin), 1);
  // Cell (2, 1) becomes (2000, 1000) at 1 mm a cell. The size is measured between cell positions,
  // so four columns give 5000 - 2000 = 3000.
  EXPECT_EQ(Points, (TPoints{{2000, 1000}, {5000, 1000}, {5000, 3000}, {2000, 3000}, {2000, 1000}}));
  EXPECT_EQ(width, 3000);
  EXPECT_EQ(height, 2000);
  EXPECT_EQ(origin, (Txy{0, 0}));

  // The first call marked the region, so it would not be found again without a new map.
  Map(map);
  ASSERT_EQ(Trace.GetOutline(Points, 16000, 1, width, height, origin), 1);
  // Normalising moves the box to zero and turns y over: (2000, 1000) becomes (2000 - 2000, 3000 -
  // 1000) = (0, 2000).
  EXPECT_EQ(Points, (TPoints{{0, 2000}, {3000, 2000}, {3000, 0}, {0, 0}, {0, 2000}}));

  // Nothing but specks: no outline and everything cleared.
  Map({"#....", "....#"});
  ASSERT_EQ(Trace.GetOutline(Points, 16000, 1, width, height, origin), 0);
  EXPECT_TRUE(Points.empty());
  EXPECT_EQ(width, 0);
  EXPECT_EQ(height, 0);
  EXPECT_EQ(origin, (Txy{0, 0}));
}

}  // namespace
