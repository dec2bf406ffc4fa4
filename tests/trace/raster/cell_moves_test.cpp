#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "trace/frame_set.h"
#include "trace/raster/bmp_trace.h"
#include "trace/raster/cell_trace_fixture.h"

namespace {

using CellMovesTest = CellTraceTest;

TEST_F(CellMovesTest, TheStartIsTheLeftOfTheWorkRectangleLessTheRamp) {
  SetBlankMap(20, 10);
  for (const int baseX : {0, 7}) {
    t.BaseX = baseX;
    const TBmpTrace::TCellExit e = t.GetCellExit(-1);
    EXPECT_EQ(e.x, baseX * 4 - 8);
    EXPECT_EQ(e.row, 0);
    EXPECT_EQ(e.y, 0);
    EXPECT_EQ(e.col, -2);  // in cells of the map, left of its first column
  }
}

TEST_F(CellMovesTest, ACellIsLeftWhereItsLastRowEnds) {
  SetBlankMap(20, 10);
  const struct {
    int unidir, twoWay;
    std::vector<TRun> runs, runs2;
    int reverse;
    int32_t x, col;
  } cases[] = {
      // Serpentine: one row forward ends right; two rows end left; reversed the other way.
      {0, 0, {{3, 4}}, {}, 0, 7 * 4 + 8, 9},
      {0, 0, {{3, 4}, {7, -4}}, {}, 0, 3 * 4 - 8, 1},
      {0, 0, {{7, -4}}, {}, 1, 3 * 4 - 8, 1},
      {0, 0, {{7, -4}, {3, 4}}, {}, 1, 7 * 4 + 8, 9},
      // One way: always at the right of the last row.
      {1, 0, {{3, 4}, {5, 6}}, {}, 0, 11 * 4 + 8, 13},
      // Two way: at the left end of the last return run.
      {0, 1, {{3, 4}, {2, 5}}, {{7, -5}, {7, -5}}, 0, 2 * 4 - 8, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.unidir << c.twoWay << c.runs.size() << c.reverse);
    gFrameSet.IsUnidir = c.unidir;
    gFrameSet.IsTwoWay = c.twoWay;
    t.Cells.clear();
    TCell cell = MakeCell(4, c.runs);
    cell.runs2 = c.runs2;
    cell.reverse = c.reverse;
    t.Cells.push_back(cell);
    const TBmpTrace::TCellExit e = t.GetCellExit(0);
    EXPECT_EQ(e.row, 4 + static_cast<int>(c.runs.size()));
    EXPECT_EQ(e.y, e.row * 2);
    EXPECT_EQ(e.x, c.x);
    EXPECT_EQ(e.col, c.col);
  }
}

TEST_F(CellMovesTest, ACellIsEnteredAtTheNearerEnd) {
  SetBlankMap(40, 10);
  // The cell's run covers columns 10..15: left entry 32, right entry 72 (steps).
  const struct {
    int unidir, twoWay;
    int32_t fromX;
    int reverse;
    int32_t dx;
  } cases[] = {
      {0, 0, 20, 0, 12},    // left of the left entry
      {0, 0, 32, 0, 0},     // on it
      {0, 0, 52, 0, -20},   // half way: the left on a tie
      {0, 0, 56, 1, 16},    // nearer the right
      {0, 0, 72, 1, 0},     // on the right entry
      {0, 0, 92, 1, -20},   // right of it
      {1, 0, 92, 0, -60},   // one way: always the left
      {0, 1, 92, 0, -60},   // two way likewise
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.fromX << " " << c.unidir << c.twoWay);
    gFrameSet.IsUnidir = c.unidir;
    gFrameSet.IsTwoWay = c.twoWay;
    // The cell before is one dot on row 2 that the head leaves at fromX: past its right end,
    // or before its left end after a two-way return run.
    TCell prev;
    if (c.twoWay) {
      const auto col = static_cast<int16_t>((c.fromX + 8) / 4);
      prev = MakeCell(2, {{col, 1}});
      prev.runs2 = {{static_cast<int16_t>(col + 1), -1}};
    } else {
      prev = MakeCell(2, {{static_cast<int16_t>((c.fromX - 8) / 4 - 1), 1}});
    }
    t.Cells = {prev};
    ASSERT_EQ(t.GetCellExit(0).x, c.fromX);
    TCell cell = MakeCell(5, {{10, 6}});
    t.CalcCellMove(0, cell);
    EXPECT_EQ(cell.reverse, c.reverse);
    EXPECT_EQ(cell.dx, c.dx);
    EXPECT_EQ(cell.dy, (5 - 3) * 2);
  }
}

TEST_F(CellMovesTest, ADiagonalMoveTakesTheCornerInsideTheMap) {
  SetBlankMap(20, 10);
  const struct {
    const char* what;
    std::vector<TCell> cells;
    int xFirst;
  } cases[] = {
      // From the right end of the bottom row up and right: the X-first corner lies below the
      // map, so Y goes first.
      {"x corner outside", {MakeCell(9, {{2, 5}}), MakeCell(2, {{12, 4}})}, 0},
      // From the start, left of the map, down and right: the Y-first corner lies left of it.
      {"y corner outside", {MakeCell(5, {{10, 3}})}, 1},
      // Both inside: the corner nearer the middle of the map.
      {"both inside", {MakeCell(0, {{0, 3}}), MakeCell(8, {{14, 2}})}, 1},
      {"both inside, y nearer", {MakeCell(0, {{8, 3}}), MakeCell(5, {{0, 2}})}, 0},
      {"both inside, as near", {MakeCell(0, {{14, 3}}), MakeCell(5, {{1, 2}})}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    t.Cells = c.cells;
    for (size_t i = 0; i < t.Cells.size(); ++i) t.CalcCellMove(static_cast<int>(i) - 1, t.Cells[i]);
    t.ChooseCornerOrder();
    const TCell& last = t.Cells.back();
    ASSERT_NE(last.dx, 0);
    ASSERT_NE(last.dy, 0);
    EXPECT_EQ(last.xFirst, c.xFirst);
  }
}

TEST_F(CellMovesTest, AStraightMoveHasNoCornerOrder) {
  SetBlankMap(20, 10);
  t.Cells = {MakeCell(0, {{0, 3}}), MakeCell(1, {{3, -3}}), MakeCell(4, {{16, 2}})};
  t.Cells[1].dx = 0;
  t.Cells[1].dy = 2;
  t.Cells[1].xFirst = 1;
  t.Cells[2].dx = 40;
  t.Cells[2].dy = 0;
  t.Cells[2].xFirst = 1;
  t.ChooseCornerOrder();
  EXPECT_EQ(t.Cells[1].xFirst, 0);
  EXPECT_EQ(t.Cells[2].xFirst, 0);
}

TEST_F(CellMovesTest, TheRowGapRunsFromPastTheRowsEndToBeforeTheNextRowsStart) {
  SetBlankMap(40, 4);
  const TCell cell = MakeCell(0, {{10, 5}, {2, 20}, {30, 3}});
  EXPECT_EQ(t.RowGap(cell, 0), 2 * 4 - 16 - 15 * 4);
  EXPECT_EQ(t.RowGap(cell, 1), 30 * 4 - 16 - 22 * 4);
  EXPECT_EQ(t.RowGap(cell, 2), 0);
  t.BaseX = 5;
  EXPECT_EQ(t.RowGap(cell, 0), 7 * 4 - 16 - 20 * 4);
}

}  // namespace
