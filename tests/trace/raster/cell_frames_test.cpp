/*
 * Checks the frames a raster trace writes for its cells: a start, a line for each pass over a row,
 * moves where the head must get to another place first, and an end. Tests set a small map, let
 * Build fill t.Cells and compare what Frames returns; the cell move tests fill t.Cells by hand. A
 * column is 4 steps, a row 2, and a ramp of 8 steps lies at both ends of a line. Settings live in
 * the global gFrameSet, so a looping test sets what it varies again in each round.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <vector>

#include "common/motion/step_dividers.h"
#include "common/options/options_record.h"
#include "support/fake_main_frame.h"
#include "trace/frame_set.h"
#include "trace/frames/frame.h"
#include "trace/raster/bmp_trace.h"
#include "trace/raster/cell_trace_fixture.h"

namespace {

using CellFramesTest = CellTraceTest;

// The tests compare these kinds with ASSERT first, which keeps the indexing of frames that follows
// within bounds.
std::vector<int16_t> Kinds(const std::vector<TFrame>& frames) {
  std::vector<int16_t> kinds;
  for (const TFrame& f : frames) kinds.push_back(f.kind);
  return kinds;
}

TEST_F(CellFramesTest, ASingleDotGivesStartOneLineAndEndInBothVariants) {
  for (const bool rowsOnly : {true, false}) {
    SCOPED_TRACE(rowsOnly ? "plain rows" : "cells");
    SetMap({"....#...."});
    // Both totals are zeroed in each round, so the cell and the area expected below come from this
    // round alone.
    gFrameSet.EngrCells = 0;
    gFrameSet.EngrAreaMm2 = 0;
    ASSERT_EQ(Build(rowsOnly, 0), 1);
    ASSERT_EQ(t.Cells.size(), 1u);
    const TCell& cell = t.Cells[0];
    EXPECT_EQ(cell.nRows, 1);
    EXPECT_EQ(cell.runCells, 1);
    // In cells mode the dot is a tiny cell kept for the end, and gets no entry move.
    EXPECT_EQ(t.NOrdered, rowsOnly ? 1 : 0);
    if (!rowsOnly) {
      EXPECT_EQ(cell.dx, 0);
      EXPECT_EQ(cell.dy, 0);
    }
    const std::vector<TFrame> frames = Frames();
    ASSERT_EQ(Kinds(frames), (std::vector<int16_t>{FRM_START, FRM_LINE, FRM_END}));
    // Start at the dot's left edge less the ramp (column 4 is step 16), the line to its right
    // edge plus the ramp, ending on the next row.
    EXPECT_EQ(frames[0].x, 8);
    EXPECT_EQ(frames[0].y, 0);
    EXPECT_EQ(frames[0].dx, 8);
    EXPECT_EQ(frames[0].dy, 0);
    EXPECT_EQ(frames[1].x, 28);
    EXPECT_EQ(frames[1].y, 2);
    EXPECT_EQ(frames[1].flags, FRF_FWD);
    EXPECT_EQ(frames[1].l.bx, 4);
    EXPECT_EQ(frames[1].l.bw, 1);
    EXPECT_EQ(frames[1].l.by, 0);
    // A line takes 40 for each cell, 100 for each of its two ramps and 50 more: 290 for one cell.
    EXPECT_EQ(frames[1].time, 40 + 2 * 100 + 50);
    EXPECT_EQ(frames[2].line, 0);
    EXPECT_EQ(frames[2].dx, 0);
    EXPECT_EQ(frames[2].dy, 0);
    EXPECT_EQ(gFrameSet.EngrCells, 1);
    EXPECT_NEAR(gFrameSet.EngrAreaMm2, 0.1 * 0.1, 1e-12);
    t.Map = nullptr;
  }
}

TEST_F(CellFramesTest, ASerpentineTurnIsAPureRowStep) {
  for (const bool rowsOnly : {true, false}) {
    SCOPED_TRACE(rowsOnly ? "plain rows" : "cells");
    //        0         1         2
    //        012345678901234567890
    SetMap({"..........###########",
            ".....###########"});
    ASSERT_EQ(Build(rowsOnly, 0), 1);
    ASSERT_EQ(t.Cells.size(), 1u);
    const TCell& cell = t.Cells[0];
    ASSERT_EQ(cell.nRows, 2);
    EXPECT_EQ(cell.runs[0].start, 10);
    EXPECT_EQ(cell.runs[0].count, 11);
    // Row 1 stretched to 5..20, running back from its right end.
    EXPECT_EQ(cell.runs[1].start, 21);
    // A negative count runs leftwards from start, which is then one past the last column covered:
    // 21 - 16 = 5 is the leftmost one.
    EXPECT_EQ(cell.runs[1].count, -16);
    const std::vector<TFrame> frames = Frames();
    ASSERT_EQ(Kinds(frames), (std::vector<int16_t>{FRM_START, FRM_LINE, FRM_LINE, FRM_END}));
    EXPECT_EQ(frames[0].x, 32);  // column 10 less the ramp
    EXPECT_EQ(frames[1].x, 92);  // past column 20 plus the ramp
    EXPECT_EQ(frames[1].y, 2);
    EXPECT_EQ(frames[1].flags, FRF_FWD);
    // The backward row starts where the forward one ended: only the row step lies between.
    EXPECT_EQ(frames[2].x, 12);
    EXPECT_EQ(frames[2].y, 4);
    EXPECT_EQ(frames[2].flags, 0);
    // The picture columns are given from the left whatever the direction, so a backward line also
    // names column 5 and a positive width.
    EXPECT_EQ(frames[2].l.bx, 5);
    EXPECT_EQ(frames[2].l.bw, 16);
    EXPECT_EQ(frames[2].l.by, 1);
    EXPECT_EQ(frames[2].time, 16 * 40 + 2 * 100 + 50);
    t.Map = nullptr;
  }
}

TEST_F(CellFramesTest, OneWayRowsReturnToEachRowsStart) {
  // With one-way rows the second row keeps its own columns 5..15 instead of being stretched to 20,
  // and a move brings the head back before it.
  gFrameSet.IsUnidir = 1;
  SetMap({"..........###########",
          ".....###########"});
  ASSERT_EQ(Build(false, 0), 1);
  const std::vector<TFrame> frames = Frames();
  ASSERT_EQ(Kinds(frames),
            (std::vector<int16_t>{FRM_START, FRM_LINE, FRM_MOVE, FRM_LINE, FRM_END}));
  EXPECT_EQ(frames[1].flags, FRF_FWD);
  EXPECT_EQ(frames[1].x, 92);
  EXPECT_EQ(frames[2].flags, 0x0108);
  EXPECT_EQ(frames[2].x, 12);  // column 5 less the ramp
  // The line before has already made the row step, so the return stays on y = 2.
  EXPECT_EQ(frames[2].y, 2);
  EXPECT_EQ(frames[2].dx, t.RowGap(t.Cells[0], 0));
  // From 21 * 4 + 8 = 92 back to 5 * 4 - 8 = 12, which is -80 steps.
  EXPECT_EQ(frames[2].dx, 20 - 2 * 8 - 84);
  // Of the 80 steps 16 belong to the ramps: 64 steps at 10 each and two ramps of 100 make 840.
  EXPECT_EQ(frames[2].time, 10 * (80 - 16) + 2 * 100);
  EXPECT_EQ(frames[3].flags, FRF_FWD);
  EXPECT_EQ(frames[3].x, 72);  // past column 15 plus the ramp
  EXPECT_EQ(frames[3].l.bx, 5);
  EXPECT_EQ(frames[3].l.bw, 11);
  // The last row has no row after it, so its gap is 0.
  EXPECT_EQ(t.RowGap(t.Cells[0], 1), 0);
}

TEST_F(CellFramesTest, PassesGiveTheirLinesPerRow) {
  // The pass count is the number of lines over a row in two-way mode too: 4 gives four lines, not
  // four pairs.
  const struct {
    int passes, twoWay, linesPerRow;
  } cases[] = {{1, 0, 1}, {3, 0, 3}, {4, 1, 4}, {2, 1, 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.passes);
    gFrameSet.NPasses = c.passes;
    gFrameSet.IsTwoWay = c.twoWay;
    gFrameSet.EngrCells = 0;
    SetMap({"..######..", "..######.."});
    ASSERT_EQ(Build(false, 0), 1);
    const std::vector<TFrame> frames = Frames();
    // Counted by picture row and not by y, because y is where a line ends and may already be the
    // next row's.
    std::map<int, int> perRow;
    for (const TFrame& f : frames)
      if (f.kind == FRM_LINE) ++perRow[f.l.by];
    EXPECT_EQ(perRow, (std::map<int, int>{{0, c.linesPerRow}, {1, c.linesPerRow}}));
    // Each pass counts its cells again: 2 rows of 6 cells in 3 passes make 36.
    EXPECT_EQ(gFrameSet.EngrCells, 2 * 6 * c.linesPerRow);
    t.Map = nullptr;
  }
}

TEST_F(CellFramesTest, ExtraPassesStayOnTheirRowAndTheReturnRunStepsDown) {
  // The lists hold the line ends. Dots in columns 2..7 put the left end at 2 * 4 - 8 = 0 and the
  // right end at 8 * 4 + 8 = 40. Only the last pass of a row adds the row step of 2. After three
  // passes the head is on the right, so the second row begins leftwards.
  const struct {
    int passes, twoWay;
    std::vector<int32_t> xs, ys;
    std::vector<uint16_t> flags;
  } cases[] = {
      // Three times: there, back, there again with the row step.
      {3, 0, {40, 0, 40, 0, 40, 0}, {0, 0, 2, 2, 2, 4}, {FRF_FWD, 0, FRF_FWD, 0, FRF_FWD, 0}},
      // Two-way: forth on the row, then the return run down to the next.
      {2, 1, {40, 0, 40, 0}, {0, 2, 2, 4}, {FRF_FWD, 0, FRF_FWD, 0}},
      {4, 1, {40, 0, 40, 0, 40, 0, 40, 0}, {0, 0, 0, 2, 2, 2, 2, 4},
       {FRF_FWD, 0, FRF_FWD, 0, FRF_FWD, 0, FRF_FWD, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.passes);
    gFrameSet.NPasses = c.passes;
    gFrameSet.IsTwoWay = c.twoWay;
    SetMap({"..######..", "..######.."});
    ASSERT_EQ(Build(false, 0), 1);
    std::vector<int32_t> xs, ys;
    std::vector<uint16_t> flags;
    for (const TFrame& f : Frames()) {
      if (f.kind != FRM_LINE) continue;
      xs.push_back(f.x);
      ys.push_back(f.y);
      flags.push_back(f.flags);
      EXPECT_EQ(f.l.bx, 2);
      EXPECT_EQ(f.l.bw, 6);
    }
    EXPECT_EQ(xs, c.xs);
    EXPECT_EQ(ys, c.ys);
    EXPECT_EQ(flags, c.flags);
    t.Map = nullptr;
  }
}

TEST_F(CellFramesTest, LinesCarryThePictureColumnsOfTheWorkRectangle) {
  gFrameSet.Rect = TRect{100, 50, 200, 90};
  // The base shifts map cells into the picture: map column 3 is picture column 103 and map row 0
  // is picture row 50. Steps follow the picture columns too, so the line starts at 103 * 4 - 8 =
  // 404.
  t.BaseX = 100;
  t.BaseY = 50;
  SetMap({"...###"});
  ASSERT_EQ(Build(true, 0), 1);
  const std::vector<TFrame> frames = Frames();
  ASSERT_EQ(frames.size(), 3u);
  EXPECT_EQ(frames[0].x, 103 * 4 - 8);
  EXPECT_EQ(frames[0].y, 50 * 2);
  EXPECT_EQ(frames[1].x, 106 * 4 + 8);
  EXPECT_EQ(frames[1].y, 51 * 2);
  EXPECT_EQ(frames[1].l.bx, 103);
  EXPECT_EQ(frames[1].l.by, 50);
}

// Two cells: the first ends at the right of map row 9, the second lies higher up and to the right.
class CellMoveFramesTest : public CellTraceTest {
 protected:
  // The first cell must be in t.Cells before the move from it is worked out, and moveTime needs
  // the dx and dy found there. The first line ends at x = 7 * 4 + 8 = 36, y = 20; the next cell
  // starts at x = 12 * 4 - 8 = 40, y = 4. That gives a move of 4 and -16.
  void MakeCells(bool xFirst) {
    SetBlankMap(20, 10);
    t.Cells.push_back(MakeCell(9, {{2, 5}}));
    TCell next = MakeCell(2, {{12, 4}});
    t.CalcCellMove(0, next);
    next.moveTime = t.MoveTime(next.dx, next.dy);
    next.xFirst = xFirst ? 1 : 0;
    t.Cells.push_back(next);
    t.NOrdered = 2;
  }
};

TEST_F(CellMoveFramesTest, WithoutTheImpactHeadEachAxisMovesOnItsOwn) {
  for (const bool xFirst : {false, true}) {
    SCOPED_TRACE(xFirst);
    MakeCells(xFirst);
    const TCell& next = t.Cells[1];
    ASSERT_EQ(next.dx, 4);
    ASSERT_EQ(next.dy, -16);
    const std::vector<TFrame> frames = Frames();
    ASSERT_EQ(Kinds(frames),
              (std::vector<int16_t>{FRM_START, FRM_LINE, FRM_MOVE, FRM_MOVE, FRM_LINE, FRM_END}));
    const TFrame& a = frames[2];
    const TFrame& b = frames[3];
    EXPECT_EQ(a.flags, FRF_CELLMOVE | FRF_FIRST);
    EXPECT_EQ(b.flags, FRF_CELLMOVE);
    const TFrame& xMove = xFirst ? a : b;
    const TFrame& yMove = xFirst ? b : a;
    EXPECT_EQ(xMove.dx, 4);
    EXPECT_EQ(xMove.dy, 0);
    EXPECT_EQ(yMove.dx, 0);
    EXPECT_EQ(yMove.dy, -16);
    // Each single-axis move has a time of its own, with the delay in both, instead of the moveTime
    // stored in the cell.
    EXPECT_EQ(xMove.time, t.MoveDelay + t.GetMoveTime(AXIS_X, 4, false) + 1);
    EXPECT_EQ(yMove.time, t.MoveDelay + t.GetMoveTime(AXIS_Y, -16, false) + 1);
    // X first passes the corner on the old row, Y first the corner in the old column.
    EXPECT_EQ(a.x, xFirst ? 40 : 36);
    EXPECT_EQ(a.y, xFirst ? 20 : 4);
    EXPECT_EQ(b.x, 40);
    EXPECT_EQ(b.y, 4);
    EXPECT_EQ(frames[1].line, 0);
    // A move carries the index of the cell it leads to, not of the one it leaves.
    EXPECT_EQ(a.line, 1);
    EXPECT_EQ(b.line, 1);
    EXPECT_EQ(frames[4].line, 1);
    // MakeCells appends, so the cells of this round must go before the next.
    t.Cells.clear();
  }
}

TEST_F(CellMoveFramesTest, TheImpactHeadMakesOneMoveFlaggedWithItsCornerOrder) {
  TFakeMainFrame frame;
  // Engraving with the laser option off is what selects the impact head here.
  XOptions.Mode = MD_ENGRAVE;
  XOptions.IsLaserEngrave = 0;
  for (const bool xFirst : {false, true}) {
    SCOPED_TRACE(xFirst);
    MakeCells(xFirst);
    const std::vector<TFrame> frames = Frames();
    ASSERT_EQ(Kinds(frames), (std::vector<int16_t>{FRM_START, FRM_LINE, FRM_MOVE, FRM_LINE, FRM_END}));
    const TFrame& move = frames[2];
    EXPECT_EQ(move.flags, FRF_CELLMOVE | FRF_FIRST | (xFirst ? FRF_XFIRST : 0));
    EXPECT_EQ(move.x, 40);
    EXPECT_EQ(move.y, 4);
    EXPECT_EQ(move.dx, 4);
    EXPECT_EQ(move.dy, -16);
    EXPECT_EQ(move.time, t.Cells[1].moveTime);
    EXPECT_EQ(move.line, 1);
    EXPECT_EQ(frames.back().line, 1);
    t.Cells.clear();
  }
}

TEST_F(CellFramesTest, NothingIsWrittenWithoutArrayCellsOrWhenStopped) {
  SetMap({"..##.."});
  // This list never gets InitArray, so there is nowhere to write although a cell exists.
  TFrameList noArray;
  ASSERT_EQ(Build(true, 0), 1);
  EXPECT_EQ(t.BuildFrames(noArray), 0);
  EXPECT_EQ(noArray.GetCount(), 0);

  TFrameList list;
  list.InitArray();
  t.OwnStop = true;
  EXPECT_EQ(t.BuildFrames(list), 0);
  // Lowered again, so that the last refusal comes from the empty cell list alone.
  t.OwnStop = false;

  t.Cells.clear();
  EXPECT_EQ(t.BuildFrames(list), 0);
  EXPECT_EQ(list.GetCount(), 0);
}

TEST_F(CellFramesTest, AnEmptyMapGivesNoCellsAndNoFrames) {
  SetMap({"......", "......"});
  // A map without dots is no failure for Build: it returns 1 and leaves the cell list empty.
  ASSERT_EQ(Build(false, 0), 1);
  EXPECT_TRUE(t.Cells.empty());
  TFrameList list;
  list.InitArray();
  EXPECT_EQ(t.BuildFrames(list), 0);
}

}  // namespace
