#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "common/options/options_record.h"
#include "support/fake_main_frame.h"
#include "trace/frame_set.h"
#include "trace/frames/frame.h"
#include "trace/raster/bmp_trace.h"
#include "trace/raster/cell_trace_fixture.h"

namespace {

// The operator plans a day of work by the estimate: it must be the time model's own sum of
// lines, row steps and moves, and the frames handed to the controller must add up to it.
class CellTimesTest : public CellTraceTest {
 protected:
  CellTimesTest() {
    XOptions.Mode = MD_ENGRAVE;
    XOptions.IsLaserEngrave = 0;
  }
  // Cell A: rows 0-1 over columns 2..5; cell B: rows 3-4 over columns 8..12.
  void SetTwoCells() {
    SetMap({"..####", "..####", "", "........#####", "........#####"});
  }
  TFakeMainFrame frame;
};

TEST_F(CellTimesTest, TheEstimateIsTheSumOfLinesRowStepsAndMoves) {
  const struct {
    bool rowsOnly;
    int boardIC, port;
    double clock, perRowExtra;
  } cases[] = {
      {true, 0, 0, 24000, 0},
      {false, 0, 0, 24000, 0},
      {true, 1, 0, 25000, 0},
      // A controller on a COM port: 150 ms more for every row.
      {true, 0, 3, 24000, 24000 * 150.0},
      {false, 1, 100, 25000, 25000 * 150.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.rowsOnly << " " << c.boardIC << " " << c.port);
    XOptions.BoardIC = c.boardIC;
    XOptions.MxPort = c.port;
    SetTwoCells();
    ASSERT_EQ(Build(c.rowsOnly, 0), 1);
    ASSERT_EQ(t.Cells.size(), 2u);

    // Each row: its cells at the engraving speed, both ramps, the step to the next row.
    const double rowA = 4 * 40 + 2 * 100 + 50 + c.perRowExtra;
    const double rowB = 5 * 40 + 2 * 100 + 50 + c.perRowExtra;
    const double lines = 2 * rowA + 2 * rowB;
    // A is entered from the start (8 steps right); B from A's exit at the left of row 2 to the
    // left entry of column 8 (24 steps right, one row down).
    const double moves = t.MoveTime(8, 0) + t.MoveTime(24, 2);
    EXPECT_EQ(t.Cells[0].dx, 8);
    EXPECT_EQ(t.Cells[1].dx, 24);
    EXPECT_EQ(t.Cells[1].dy, 2);
    EXPECT_DOUBLE_EQ(t.Cells[0].rowsTime, 2 * rowA);
    EXPECT_DOUBLE_EQ(t.Cells[1].rowsTime, 2 * rowB);
    EXPECT_DOUBLE_EQ(t.LinesMs, lines / c.clock);
    EXPECT_DOUBLE_EQ(t.MovesMs, moves / c.clock);
    EXPECT_DOUBLE_EQ(t.TotalMs, (lines + moves) / c.clock);
    EXPECT_DOUBLE_EQ(t.AvgMoveMs, moves / c.clock / 2);
    EXPECT_DOUBLE_EQ(t.OrderedMs + t.DeferredMs, t.TotalMs);
    EXPECT_DOUBLE_EQ(t.DeferredMs, 0);
    EXPECT_EQ(t.AvgMoveCells, static_cast<int32_t>(std::ceil(moves / 2 / 40)));
    t.Map = nullptr;
  }
}

TEST_F(CellTimesTest, TheFramesAddUpToTheEstimate) {
  // The first cell's entry move has no frame (the job starts at it), and neither has any move
  // of no length; every other unit of the estimate is in some frame.
  const struct {
    int unidir, twoWay, passes;
  } modes[] = {{0, 0, 1}, {1, 0, 1}, {0, 0, 3}, {0, 1, 2}, {0, 1, 4}};
  for (const auto& m : modes) {
    SCOPED_TRACE(testing::Message() << m.unidir << m.twoWay << m.passes);
    gFrameSet.IsUnidir = m.unidir;
    gFrameSet.IsTwoWay = m.twoWay;
    gFrameSet.NPasses = m.passes;
    // Rectangles, so that two-way return runs are as long as the rows.
    SetMap({"..####", "..####", "", "........#####", "........#####", "........#####"});
    ASSERT_EQ(Build(false, 0), 1);
    ASSERT_EQ(t.Cells.size(), 2u);
    double withoutFrame = t.Cells[0].moveTime;
    if (t.Cells[1].dx == 0 && t.Cells[1].dy == 0) withoutFrame += t.Cells[1].moveTime;
    double sum = 0;
    for (const TFrame& f : Frames()) sum += f.time;
    EXPECT_DOUBLE_EQ(sum + withoutFrame, t.TotalMs * 24000);
    t.Map = nullptr;
  }
}

TEST_F(CellTimesTest, PassesMultiplyTheLinesAndOneWayAddsTheReturns) {
  const struct {
    int unidir, twoWay, passes, times;
  } cases[] = {{0, 0, 1, 1}, {0, 1, 2, 2}, {0, 0, 3, 3}, {0, 1, 4, 4}, {1, 0, 1, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.passes);
    gFrameSet.IsUnidir = c.unidir;
    gFrameSet.IsTwoWay = c.twoWay;
    gFrameSet.NPasses = c.passes;
    SetMap({"..####", "..####"});
    ASSERT_EQ(Build(true, 0), 1);
    const double b = 4 * 40 + 2 * 100;
    // One way: back from past column 5 (24 + 8) to before column 2 (8 - 8), ramps excepted.
    const double back = c.unidir ? 10 * (32 - 16) + 2 * 100 : 0;
    EXPECT_DOUBLE_EQ(t.Cells[0].rowsTime, 2 * (c.times * b + 50) + back);
    t.Map = nullptr;
  }
}

}  // namespace
