#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "trace/raster/bmp_trace.h"
#include "trace/raster/cell_trace_fixture.h"

namespace {

using CellOrderTest = CellTraceTest;

TEST_F(CellOrderTest, AGapIsBridgedOnTheCheaperSideWhenThatBeatsTheEntryMove) {
  // The cell's entry move of 100 X steps costs 2 x 90 + 2 x 30 + 6 = 246 units with the
  // stand-in times; a cell of gap costs 40.
  const struct {
    const char* what;
    std::vector<std::string> rows;
    std::vector<std::string> after;
  } cases[] = {
      {"the smaller side", {"xx......TTTT..xx"}, {"xx......TTTTBBxx"}},
      {"the left side on a tie", {"xx..TTTT..xx"}, {"xxBBTTTT..xx"}},
      {"the only side with a gap", {"-TTTT...xx"}, {"-TTTTBBBxx"}},
      {"a gap already bridged from the other side", {"xxB..TTTT...xx"}, {"xxB..TTTT...xx"}},
      {"a gap dearer than the move", {"x.......TTTT.......x"}, {"x.......TTTT.......x"}},
      // Totals over the rows: 6 on the left (240 units) against 8 on the right.
      {"the rows' totals", {"x...TTTT....x", "x...TTTT....x"}, {"xBBBTTTT....x", "xBBBTTTT....x"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SetMap(c.rows, 0);
    const size_t at = c.rows[0].find('T');
    std::vector<TRun> runs(c.rows.size(), TRun{static_cast<int16_t>(at), 4});
    TCell cell = MakeCell(0, runs);
    cell.dx = 100;
    t.Cells = {cell};
    ASSERT_EQ(t.MoveTime(100, 0), 246);
    t.BridgeCheapGaps();
    std::vector<std::string> after;
    for (int row = 0; row < t.Rows; ++row) {
      std::string text;
      for (int col = 0; col < t.Width; ++col) {
        const uint8_t v = At(col, row);
        text += v == CM_DOT ? 'x' : v == CM_TAKEN ? 'T' : v == CM_BRIDGED ? 'B' : v == CM_OUTSIDE ? '-' : '.';
      }
      after.push_back(text);
    }
    EXPECT_EQ(after, c.after);
    t.Map = nullptr;
  }
}

TEST_F(CellOrderTest, TinyCellsAreOrderedNearestFirst) {
  SetBlankMap(40, 10);
  // From the cell at the first position, which ends past column 1 on row 1 (x 16).
  t.Cells = {MakeCell(0, {{0, 2}}), MakeCell(8, {{30, 1}}), MakeCell(1, {{5, 1}}),
             MakeCell(4, {{10, 1}})};
  t.OrderCells(0, 3);
  ASSERT_EQ(t.Cells.size(), 4u);
  EXPECT_EQ(t.Cells[1].y0, 1);
  EXPECT_EQ(t.Cells[2].y0, 4);
  EXPECT_EQ(t.Cells[3].y0, 8);
  // Each keeps the move from the cell now before it: column 5's left entry lies 4 steps back;
  // column 10's is straight below the exit of column 5; column 30's is 60 steps on from
  // column 10's exit (x 52, row 5).
  EXPECT_EQ(t.Cells[1].dx, -4);
  EXPECT_EQ(t.Cells[1].dy, 0);
  EXPECT_EQ(t.Cells[2].dx, 0);
  EXPECT_EQ(t.Cells[2].dy, 4);
  EXPECT_EQ(t.Cells[3].dx, 60);
  EXPECT_EQ(t.Cells[3].dy, 6);
  EXPECT_EQ(t.Cells[3].moveTime, t.MoveTime(60, 6));
  for (const TCell& c : t.Cells) EXPECT_EQ(c.runs.size(), 1u);
}

TEST_F(CellOrderTest, OfEquallyCheapCellsTheEarlierComesFirst) {
  SetBlankMap(40, 10);
  // Rows 0 and 2 lie one row above and below the exit row 1, at the same column.
  t.Cells = {MakeCell(0, {{0, 2}}), MakeCell(2, {{4, 1}}), MakeCell(0, {{4, 1}})};
  t.OrderCells(0, 2);
  EXPECT_EQ(t.Cells[1].y0, 2);
  EXPECT_EQ(t.Cells[2].y0, 0);
}

TEST_F(CellOrderTest, TheCellAtTheFirstPositionKeepsItsPlace) {
  // It is the first deferred cell, already entered from the last ordered one; the cells
  // before it are not touched.
  SetBlankMap(40, 10);
  t.Cells = {MakeCell(5, {{0, 2}}), MakeCell(9, {{30, 1}}), MakeCell(1, {{3, 1}}),
             MakeCell(9, {{20, 1}})};
  t.OrderCells(1, 3);
  EXPECT_EQ(t.Cells[0].y0, 5);
  EXPECT_EQ(t.Cells[1].y0, 9);
  EXPECT_EQ(t.Cells[1].runs[0].start, 30);
  // From the exit of column 30 on row 10 the cell on row 9 is nearer than the one on row 1.
  EXPECT_EQ(t.Cells[2].runs[0].start, 20);
  EXPECT_EQ(t.Cells[3].y0, 1);
}

}  // namespace
