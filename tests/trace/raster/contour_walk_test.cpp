/*
 * Lays out small maps as text, runs the builder's line drawing, start search and contour walk on
 * them, and compares the cells or points that come out. The ring and block tests chain two calls:
 * FindStartPixel gives the cell from which MakeContourW fills Contour and marks the map. Drawn
 * lines and marks stay in the map, so a case that needs a fresh one calls MakeMap again.
 */
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "support/temp_home.h"
#include "trace/raster/bmp_trace.h"
#include "trace/raster/cell_map_text.h"

namespace {

class ContourWalkTest : public ::testing::Test {
 protected:
  TTempHome Home;
  TBmpTrace Trace{"imgcw.kwv"};
};

TEST_F(ContourWalkTest, LinesSetTheirCellsInsideTheMapOnly) {
  const struct {
    const char* What;
    int X0, Y0, X1, Y1;
    TMapText Want;
  } cases[] = {
      {"both ends inside, ends included", 0, 0, 4, 2, {"#....", ".##..", "...##", "....."}},
      {"a single cell", 2, 1, 2, 1, {".....", "..#..", ".....", "....."}},
      {"clipped where it leaves the map", -2, 1, 6, 1, {".....", "#####", ".....", "....."}},
      {"wholly beside the map", -5, -5, -1, 3, {".....", ".....", ".....", "....."}},
      {"far outside across a corner", -1000000, 2000000, 2000000, -1000000,
       {".....", ".....", ".....", "....."}},
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(MakeMap(Trace, {".....", ".....", ".....", "....."}));
    Trace.DrawLine(CM_DOT, c.X0, c.Y0, c.X1, c.Y1);
    EXPECT_EQ(MapText(Trace), c.Want) << c.What;
  }
}

TEST_F(ContourWalkTest, TheStartIsTheFirstSetCellInRowOrder) {
  // Neither search below gives this value, so {-1, -1} shows that a failed search writes to p as
  // well.
  Txy p{7, 7};
  ASSERT_TRUE(MakeMap(Trace, {"....", "...."}));
  EXPECT_EQ(Trace.FindStartPixel(p), 0);
  EXPECT_EQ(p, (Txy{-1, -1}));
  // (2, 1) wins over (1, 2), which has the smaller column but lies in a later row.
  ASSERT_TRUE(MakeMap(Trace, {"....", "..o#", ".#.."}));
  EXPECT_EQ(Trace.FindStartPixel(p), 1);
  EXPECT_EQ(p, (Txy{2, 1}));
}

TEST_F(ContourWalkTest, ARingIsWalkedOnceAroundAndClosed) {
  ASSERT_TRUE(MakeMap(Trace, {".....", ".###.", ".#.#.", ".###.", "....."}));
  Txy start;
  ASSERT_EQ(Trace.FindStartPixel(start), 1);
  ASSERT_EQ(Trace.MakeContourW(start), 1);
  // Eight cells but nine points, as the start is repeated at the end. The walk goes right first
  // and then down, y growing downwards.
  const std::vector<Txy> want{{1, 1}, {2, 1}, {3, 1}, {3, 2}, {3, 3},
                              {2, 3}, {1, 3}, {1, 2}, {1, 1}};
  EXPECT_EQ(Trace.Contour, want);
  for (const Txy& p : Trace.Contour) EXPECT_EQ(Trace.MapRow(p.y)[p.x], CM_WALKED);
}

TEST_F(ContourWalkTest, ADeadEndIsDroppedAndTheWalkGoesOnAround) {
  // A filled block with a one-cell tip on its right: the walk goes into the tip, finds no way
  // on, drops it (249) and goes on around the block.
  ASSERT_TRUE(MakeMap(Trace, {"......", ".###..", ".####.", ".###..", "......"}));
  Txy start;
  ASSERT_EQ(Trace.FindStartPixel(start), 1);
  ASSERT_EQ(Trace.MakeContourW(start), 1);
  const std::vector<Txy> want{{1, 1}, {2, 1}, {3, 1}, {3, 2}, {3, 3},
                              {2, 3}, {1, 3}, {1, 2}, {1, 1}};
  EXPECT_EQ(Trace.Contour, want);
  EXPECT_EQ(Trace.MapRow(2)[4], CM_DEAD_END);
}

TEST_F(ContourWalkTest, SingleCellsAndStartsOutsideTheMap) {
  ASSERT_TRUE(MakeMap(Trace, {"...", ".#.", "..."}));
  EXPECT_EQ(Trace.MakeContourW({1, 1}), 1);
  EXPECT_EQ(Trace.Contour, (std::vector<Txy>{{1, 1}}));
  // A refused start also empties Contour, which still held the point of the walk before.
  EXPECT_EQ(Trace.MakeContourW({1, -1}), 0);
  EXPECT_TRUE(Trace.Contour.empty());
  // A bounds check that first added to this x would overflow an int.
  EXPECT_EQ(Trace.MakeContourW({INT_MAX, 0}), 0);
}

}  // namespace
