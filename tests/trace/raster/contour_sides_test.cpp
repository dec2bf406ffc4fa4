/*
 * Checks on which side of a contour the picture lies, and the margins around the map. ProbeSideX
 * and ProbeSideY look both ways from one cell along a row or a column; GetSideCodes gives a code
 * for each point of Trace.Contour, naming the side of the segment that starts there. The margin
 * test needs no map, only the options and the cell size.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/options/options_record.h"
#include "support/fake_main_frame.h"
#include "support/options_guard.h"
#include "support/temp_home.h"
#include "trace/raster/bmp_trace.h"
#include "trace/raster/cell_map_text.h"

namespace {

class ContourSidesTest : public ::testing::Test {
 protected:
  TTempHome Home;
  TOptionsGuard Options;
  TFakeMainFrame Frame;
  TBmpTrace Trace{"imgcs.kwv"};
};

// The probe reaches 8 cells each way: in the last case the set cell at column 13 is 9 away from
// column 4 and is not seen. In the nearer side case the right cell is 2 away and the left one 4,
// so the right wins.
TEST_F(ContourSidesTest, AProbeNamesTheNearerSideWithThePictureAndLeavesTheCodeWithoutOne) {
  const struct {
    const char* What;
    TMapText Map;  // one row; the probe stands at column 4
    int Want;
  } cases[] = {
      {"picture to the right", {"....W#..."}, SIDE_RIGHT},
      {"picture to the left", {"..##W...."}, SIDE_LEFT},
      {"the left wins at the same distance", {"...#W#..."}, SIDE_LEFT},
      {"the nearer side wins", {"#...W.#.."}, SIDE_RIGHT},
      {"two walked cells: the probe looks further", {"#..WWW..."}, SIDE_LEFT},
      {"a walked cell against background counts", {"...WW...."}, SIDE_LEFT},
      {"nothing within 8 cells", {"....W........#"}, -7},
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(MakeMap(Trace, c.Map));
    // No side is expected to have this value, so finding it afterwards means the probe wrote
    // nothing.
    int code = -7;
    Trace.ProbeSideX({4, 0}, code);
    EXPECT_EQ(code, c.Want) << c.What;
  }
}

TEST_F(ContourSidesTest, TheProbeAlongYNamesTheRowsAboveAndBelow) {
  const struct {
    const char* What;
    TMapText Map;  // one column; the probe stands at row 2
    int Want;
  } cases[] = {
      {"picture below", {".", ".", "W", "#"}, SIDE_DOWN},
      {"picture above", {"#", ".", "W", "."}, SIDE_UP},
      {"past the last row counts as background", {".", ".", "W"}, -7},
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(MakeMap(Trace, c.Map));
    int code = -7;
    Trace.ProbeSideY({0, 2}, code);
    EXPECT_EQ(code, c.Want) << c.What;
  }
}

// The walked boundary of a block: the left edge has the picture on its right, the top edge
// below it, and so on round; the last code repeats the first.
TEST_F(ContourSidesTest, EachSegmentOfAWalkedBlockGetsTheSideOfThePicture) {
  ASSERT_TRUE(MakeMap(Trace, {"......", ".####.", ".####.", ".####.", "......"}));
  Txy start;
  ASSERT_EQ(Trace.FindStartPixel(start), 1);
  ASSERT_EQ(Trace.MakeContour(start, nullptr, 1000), 1);
  // The point (1, 2) survives because the second-to-last point is kept, so the left edge makes two
  // segments and SIDE_RIGHT comes twice.
  Trace.RemoveStraightRuns();
  ASSERT_EQ(Trace.Contour, (std::vector<Txy>{{1, 1}, {4, 1}, {4, 3}, {1, 3}, {1, 2}, {1, 1}}));
  EXPECT_EQ(Trace.GetSideCodes(), (std::vector<int32_t>{SIDE_DOWN, SIDE_LEFT, SIDE_UP, SIDE_RIGHT,
                                                        SIDE_RIGHT, SIDE_DOWN}));
}

// The first segment has no length and so no side. The last code copies the first, which makes it
// SIDE_NONE as well.
TEST_F(ContourSidesTest, ARepeatedPointKeepsCodeZeroAndTooShortAContourHasNoCodes) {
  ASSERT_TRUE(MakeMap(Trace, {"....", ".##.", ".##."}));
  Trace.Contour = {{1, 1}, {1, 1}, {2, 1}};
  EXPECT_EQ(Trace.GetSideCodes(), (std::vector<int32_t>{SIDE_NONE, SIDE_DOWN, SIDE_NONE}));
  Trace.Contour = {{1, 1}};
  EXPECT_TRUE(Trace.GetSideCodes().empty());
}

// Each margin is cut down to whole cells and gets one more; left and right also get the 7 ramp
// cells. On the right 4799 / 1600 gives 2, so the margin is 2 + 1 + 7 = 10. Left and top are
// negative, as they lie before the origin.
TEST_F(ContourSidesTest, TheMarginsAreInWholeCellsWithTheRunUpLeftAndRightAndNoneForTheLaser) {
  XOptions.StoneSafeLeft = 16000;    // 1 mm
  XOptions.StoneSafeTop = 8000;      // 0.5 mm
  XOptions.StoneSafeRight = 4799;    // just under 3 cells
  XOptions.StoneSafeBottom = 32000;  // 2 mm
  Trace.CellSize = 1600;             // 0.1 mm
  Trace.RampCells = 7;
  // Filled with other values to show that all four sides are overwritten.
  TRect r{1, 2, 3, 4};
  XOptions.IsLaserEngrave = 0;
  Trace.GetMarginRect(r);
  EXPECT_EQ(r, (TRect{-1 - 10 - 7, -1 - 5, 2 + 1 + 7, 20 + 1}));
  XOptions.IsLaserEngrave = 1;
  Trace.GetMarginRect(r);
  EXPECT_EQ(r, TRect{});
}

}  // namespace
