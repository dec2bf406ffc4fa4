// The walked contour made ready for the contour move: turned to start near a point, and cut
// where a segment is too long for one move.

#include <gtest/gtest.h>

#include <vector>

#include "support/options_guard.h"
#include "support/temp_home.h"
#include "trace/raster/bmp_trace.h"

namespace {

class ContourPathTest : public ::testing::Test {
 protected:
  TTempHome Home;
  TOptionsGuard Options;
  TBmpTrace Trace{"imgc.kwv"};
};

TEST_F(ContourPathTest, RotateToNearestStartsAtTheFirstNearestPoint) {
  // A closed square of side 10: its corners and the middles of its sides.
  const std::vector<Txy> square{{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}};
  struct TCase {
    const char* What;
    int32_t X, Y, Step;
    std::vector<Txy> Want;
  };
  const TCase cases[] = {
      {"the first point is nearest", 1, 1, 1, square},
      {"the first point ties with another", 5, 0, 1, square},
      {"the third point", 90, 110, 10, {{10, 10}, {0, 10}, {0, 0}, {10, 0}, {10, 10}}},
      {"ties go to the earlier point", 10, 5, 1, {{10, 0}, {10, 10}, {0, 10}, {0, 0}, {10, 0}}},
      // -95 / 10 rounds to -10 (half away from zero), 95 / 10 to 10: nearest to (0, 10).
      {"the target rounds half away from zero",
       -95,
       95,
       10,
       {{0, 10}, {0, 0}, {10, 0}, {10, 10}, {0, 10}}},
  };
  for (const TCase& c : cases) {
    Trace.Contour = square;
    Trace.RotateToNearest(c.X, c.Y, c.Step);
    EXPECT_EQ(Trace.Contour, c.Want) << c.What;
  }
  Trace.Contour.clear();
  Trace.RotateToNearest(5, 5, 1);
  EXPECT_TRUE(Trace.Contour.empty());
}

TEST_F(ContourPathTest, SplitLongSegmentsCutsMovesOfTheControllersRange) {
  struct TCase {
    const char* What;
    int Mode;
    std::vector<Txy> Contour;
    std::vector<Txy> Want;
  };
  // Own cells of 1000 steps along X and 500 along Y; picture cells of one X grid step each,
  // which count one more cell than they move.
  const TCase cases[] = {
      {"short segments stay", 1, {{0, 0}, {32, 0}, {32, 65}}, {{0, 0}, {32, 0}, {32, 65}}},
      {"33 cells of 1000 steps: halves, rounded away from zero",
       1,
       {{0, 0}, {33, 0}},
       {{0, 0}, {17, 0}, {33, 0}}},
      {"backwards: thirds", 1, {{66, 0}, {0, 0}}, {{66, 0}, {44, 0}, {22, 0}, {0, 0}}},
      {"in y: 66 rows of 500 steps", 1, {{0, 0}, {0, 66}}, {{0, 0}, {0, 33}, {0, 66}}},
      {"a new point is not visited again",
       1,
       {{0, 0}, {99, 0}, {99, 1}},
       {{0, 0}, {25, 0}, {50, 0}, {74, 0}, {99, 0}, {99, 1}}},
      {"picture cells: 32765 cells are 32766 steps", 0, {{0, 0}, {32765, 0}}, {{0, 0}, {32765, 0}}},
      {"picture cells: 32766 cells are 32767 steps",
       0,
       {{0, 0}, {32766, 0}},
       {{0, 0}, {16383, 0}, {32766, 0}}},
  };
  for (const TCase& c : cases) {
    Trace.TraceMode = c.Mode;
    Trace.CellsPerStepX = 1000;
    Trace.CellsPerStepY = 500;
    Trace.CellSize = 1600;
    Trace.GridPitch = 1600;
    Trace.GridShiftX = 0;
    Trace.Contour = c.Contour;
    Trace.SplitLongSegments();
    EXPECT_EQ(Trace.Contour, c.Want) << c.What;
  }
}

}  // namespace
