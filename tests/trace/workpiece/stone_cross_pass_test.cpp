#include "trace/workpiece/stone_cross_pass.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The default 400 x 600 mm workpiece contour; segment 2 is its right edge (x = 400000).
const std::vector<Txy> kStone = {{-1, -1}, {400000, -1}, {400000, 600000}, {-1, 600000}, {-1, -1}};

// A closed rectangle from (0, 0) to (w, h), micrometres from the layer's origin.
std::vector<Txy> RectOutline(int32_t w, int32_t h) {
  return {{0, 0}, {w, 0}, {w, h}, {0, h}, {0, 0}};
}

TCrossInputs Inputs(std::vector<Txy> pict, int32_t ofsX, int32_t ofsY) {
  return {kStone, std::move(pict), ofsX, ofsY};
}

// Scans to the end without interruption.
TCrossStep ScanOn(TCrossInputs&) { return TCrossStep::Scan; }

}  // namespace

TEST(StoneCrossPass, ListsEachCrossedWorkpieceSegmentOnceInContourOrder) {
  struct TCase {
    std::string Name;
    TCrossInputs In;
    std::vector<int32_t> Found;
    bool Whole;
  };
  const TCase cases[] = {
      // Both the outline's top and bottom edges cross the workpiece's right edge.
      {"over the right edge", Inputs(RectOutline(20000, 100000), 390000, 100000), {2}, false},
      {"inside", Inputs(RectOutline(20000, 100000), 100000, 100000), {}, false},
      {"outside, right of the workpiece", Inputs(RectOutline(20000, 100000), 500000, 0), {}, true},
      {"outside, above the workpiece", Inputs(RectOutline(20000, 20000), 100000, -50000), {}, true},
      {"over the top-left corner", Inputs(RectOutline(20000, 20000), -10000, -10000), {1, 4}, false},
      {"over the bottom edge", Inputs(RectOutline(20000, 20000), 100000, 590000), {3}, false},
      {"larger than the workpiece", Inputs(RectOutline(500000, 700000), -50000, -50000), {}, true},
      {"wider than the workpiece", Inputs(RectOutline(500000, 100000), -50000, 100000), {2, 4}, false},
  };
  for (const TCase& c : cases) {
    TCrossInputs in = c.In;
    std::vector<int32_t> found = {7, 7, 7};
    EXPECT_EQ(RunCrossPass(in, found, ScanOn), TCrossPassEnd::Done) << c.Name;
    EXPECT_EQ(found, c.Found) << c.Name;
    EXPECT_EQ(CrossesWholeStone(in, found), c.Whole) << c.Name;
  }
}

TEST(StoneCrossPass, FewerThanThreePointsOnEitherSideFindNothingAndGiveNoResult) {
  const std::vector<Txy> twoPoints = {{390000, 0}, {410000, 600000}};
  const TCrossInputs cases[] = {
      {{kStone[0], kStone[1]}, RectOutline(20000, 100000), 390000, 100000},
      {kStone, twoPoints, 0, 0},
      {{}, RectOutline(20000, 100000), 390000, 100000},
      {kStone, {}, 0, 0},
  };
  for (const TCrossInputs& c : cases) {
    TCrossInputs in = c;
    std::vector<int32_t> found = {7};
    int probes = 0;
    EXPECT_EQ(RunCrossPass(in, found,
                           [&](TCrossInputs&) {
                             ++probes;
                             return TCrossStep::Scan;
                           }),
              TCrossPassEnd::Empty)
        << c.Stone.size() << " and " << c.Pict.size() << " points";
    EXPECT_TRUE(found.empty());
    EXPECT_FALSE(CrossesWholeStone(in, found));
    EXPECT_EQ(probes, 0);
  }
}

// The picture first lies over the top edge (segment 1) and moves onto the right edge while the
// pass tests segment 2: the pass begins again with an empty list, from the first segment.
TEST(StoneCrossPass, NewInputsDuringAPassBeginItAgainEmptyFromTheFirstSegment) {
  TCrossInputs in = Inputs(RectOutline(20000, 20000), 100000, -10000);
  const TCrossInputs moved = Inputs(RectOutline(20000, 100000), 390000, 100000);
  // Segment 1 stops at its first crossing (the outline's right edge, test 2); segment 2 takes
  // the tests 3 to 6; the move comes after test 4.
  int tests = 0;
  int restarts = 0;
  std::vector<int32_t> found;
  const TCrossPassEnd end = RunCrossPass(in, found, [&](TCrossInputs& next) {
    if (++tests == 2) {
      EXPECT_EQ(found, (std::vector<int32_t>{1}));
    }
    if (tests != 4) return TCrossStep::Scan;
    ++restarts;
    next = moved;
    return TCrossStep::Restart;
  });
  EXPECT_EQ(end, TCrossPassEnd::Done);
  EXPECT_EQ(restarts, 1);
  EXPECT_EQ(found, (std::vector<int32_t>{2}));
  // After the restart every segment was tested again: 4 tests for segment 1, 1 for segment 2
  // (the outline's top edge crosses it), 4 each for segments 3 and 4.
  EXPECT_EQ(tests, 4 + 4 + 1 + 4 + 4);
}

TEST(StoneCrossPass, ARestartOntoTooFewPointsEndsWithoutResult) {
  TCrossInputs in = Inputs(RectOutline(20000, 100000), 390000, 100000);
  std::vector<int32_t> found;
  int tests = 0;
  EXPECT_EQ(RunCrossPass(in, found,
                         [&](TCrossInputs& next) {
                           if (++tests < 9) return TCrossStep::Scan;
                           next.Stone.resize(2);
                           return TCrossStep::Restart;
                         }),
            TCrossPassEnd::Empty);
  EXPECT_TRUE(found.empty());
}

TEST(StoneCrossPass, AStopGivesThePassUpAtOnce) {
  TCrossInputs in = Inputs(RectOutline(20000, 100000), 390000, 100000);
  std::vector<int32_t> found;
  int tests = 0;
  EXPECT_EQ(RunCrossPass(
                in, found,
                [&](TCrossInputs&) { return ++tests == 3 ? TCrossStep::Stop : TCrossStep::Scan; }),
            TCrossPassEnd::Stopped);
  EXPECT_EQ(tests, 3);
}

// An L-shaped workpiece: a picture in the notch lies within the bounding box but off the
// workpiece, one in the foot lies on it. The contour is not closed by a repeated point.
TEST(StoneCrossPass, TheWholeFlagFollowsTheContourNotItsBoundingBox) {
  const std::vector<Txy> ell = {{0, 0}, {100000, 0}, {100000, 50000}, {50000, 50000}, {50000, 100000}, {0, 100000}};
  struct TCase {
    int32_t X, Y;
    bool Whole;
  };
  for (const TCase c : {TCase{70000, 70000, true}, TCase{20000, 70000, false}, TCase{70000, 20000, false}}) {
    TCrossInputs in{ell, RectOutline(10000, 10000), c.X, c.Y};
    std::vector<int32_t> found;
    ASSERT_EQ(RunCrossPass(in, found, ScanOn), TCrossPassEnd::Done);
    EXPECT_TRUE(found.empty());
    EXPECT_EQ(CrossesWholeStone(in, found), c.Whole) << c.X << ", " << c.Y;
  }
}
