/*
 * Checks how the rows of a hand-made cell become signed runs, for serpentine and for two-way
 * engraving. Each test lays out a map, sets CutOn, lets a shaping method rewrite the cell in place
 * and compares the runs it leaves. A negative count is a run to the left whose start lies one past
 * its rightmost cell, so {21, -16} covers columns 20 down to 5.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "trace/frame_set.h"
#include "trace/raster/bmp_trace.h"
#include "trace/raster/cell_trace_fixture.h"

namespace {

using CellShapeTest = CellTraceTest;

std::vector<std::pair<int, int>> Pairs(const std::vector<TRun>& runs) {
  std::vector<std::pair<int, int>> out;
  for (const TRun& r : runs) out.emplace_back(r.start, r.count);
  return out;
}

// In the fourth case row 0 grows from columns 0..5 to 0..7, to end where row 1 begins. Row 1,
// grown as 3..7, then runs back to column 1, where row 2 starts, which gives {8, -7}.
TEST_F(CellShapeTest, SerpentineRowsAreStretchedSoEveryTurnIsARowStep) {
  const struct {
    const char* what;
    std::vector<TRun> grown;
    int reverse;
    std::vector<std::pair<int, int>> shaped;
  } cases[] = {
      {"next row ends left: it is stretched right", {{10, 11}, {5, 11}}, 0, {{10, 11}, {21, -16}}},
      {"next row ends right: this row is stretched", {{2, 4}, {3, 8}}, 0, {{2, 9}, {11, -8}}},
      {"backward row starts left: the next is stretched", {{2, 4}, {0, 6}, {1, 3}}, 0,
       {{2, 4}, {6, -6}, {0, 4}}},
      {"backward row starts right: it runs back to the next start", {{0, 6}, {3, 5}, {1, 2}}, 0,
       {{0, 8}, {8, -7}, {1, 2}}},
      {"one reversed row", {{4, 3}}, 1, {{7, -3}}},
      {"reversed first row", {{4, 3}, {2, 3}}, 1, {{7, -5}, {2, 3}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SetBlankMap(30, 4);
    TCell cell = MakeCell(0, c.grown);
    cell.reverse = c.reverse;
    t.CutOn = 1;
    t.ShapeSerpentine(cell);
    EXPECT_EQ(Pairs(cell.runs), c.shaped);
    int sum = 0;
    for (const auto& p : c.shaped) sum += p.second < 0 ? -p.second : p.second;
    // The total has to follow the stretching: the first case grows with 11 + 11 cells and is
    // shaped to 11 + 16 = 27.
    EXPECT_EQ(cell.runCells, sum);
    EXPECT_EQ(t.NCuts, 0);
  }
}

TEST_F(CellShapeTest, ARowRunningIntoATakenCellEndsTheCell) {
  const struct {
    const char* what;
    std::string row1;
    int cutOn;
    std::vector<std::pair<int, int>> shaped;
    int cuts;
  } cases[] = {
      // Row 1 runs back from column 9; the taken cell at 8 leaves it one cell, row 2 is dropped.
      {"cut after one cell", "........T.", 1, {{2, 8}, {10, -1}}, 1},
      {"cut at the first cell drops the row", ".........T", 1, {{2, 8}}, 1},
      {"no cutting while ordering", "........T.", 0, {{2, 8}, {10, -8}, {2, 4}}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SetMap({"..........", c.row1, ".........."});
    t.NCuts = 0;
    t.CutOn = c.cutOn;
    TCell cell = MakeCell(0, {{2, 4}, {2, 8}, {2, 4}});
    t.ShapeSerpentine(cell);
    // Row 0 keeps the stretch to 8 cells that it got to meet row 1, even where row 1 is then
    // dropped.
    EXPECT_EQ(Pairs(cell.runs), c.shaped);
    EXPECT_EQ(cell.nRows, static_cast<int>(c.shaped.size()));
    EXPECT_EQ(t.NCuts, c.cuts);
    int sum = 0;
    for (const auto& p : c.shaped) sum += p.second < 0 ? -p.second : p.second;
    EXPECT_EQ(cell.runCells, sum);
  }
}

TEST_F(CellShapeTest, TwoWayRowsGetReturnRunsThatEndUnderTheNextStart) {
  gFrameSet.IsTwoWay = 1;
  gFrameSet.NPasses = 2;
  SetBlankMap(20, 4);
  t.CutOn = 1;
  TCell cell = MakeCell(0, {{2, 4}, {0, 6}, {3, 3}});
  t.ShapeTwoWay(cell);
  // Row 0 returns past its start to the next row's start 0; row 1 returns to its own start and
  // row 2 is stretched left to begin there; the last row returns over its run as grown.
  EXPECT_EQ(Pairs(cell.runs), (std::vector<std::pair<int, int>>{{2, 4}, {0, 6}, {0, 6}}));
  EXPECT_EQ(Pairs(cell.runs2), (std::vector<std::pair<int, int>>{{6, -6}, {6, -6}, {6, -3}}));
  // The totals are kept apart: 4 + 6 + 6 forward and 6 + 6 + 3 back.
  EXPECT_EQ(cell.runCells, 16);
  EXPECT_EQ(cell.runCells2, 15);
}

TEST_F(CellShapeTest, TwoWayRowsAreCutOnTheirForwardAndTheirReturnRuns) {
  gFrameSet.IsTwoWay = 1;
  gFrameSet.NPasses = 2;
  const struct {
    const char* what;
    std::string row0, row1;
    std::vector<std::pair<int, int>> runs, runs2;
  } cases[] = {
      // The forward run of row 1 stops before column 5; it returns over what is left.
      {"forward", "..........", ".....T....", {{2, 4}, {2, 3}}, {{6, -4}, {5, -3}}},
      // Row 0's return run reaches back to column 0, taken: it stops at column 1.
      {"return", "T.........", "..........", {{2, 4}}, {{6, -5}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SetMap({c.row0, c.row1, ".........."});
    t.CutOn = 1;
    t.NCuts = 0;
    // The number of expected return runs picks the cell: one for the return case, whose second row
    // starts at column 0 and so draws row 0's return over the taken cell there.
    TCell cell = c.runs2.size() == 1 ? MakeCell(0, {{2, 4}, {0, 6}}) : MakeCell(0, {{2, 4}, {2, 4}, {2, 4}});
    // Widened to columns 2..7, row 1 crosses the taken column 5 and keeps only 2..4.
    if (c.runs2.size() != 1) cell.runs[1] = TRun{2, 6};
    t.ShapeTwoWay(cell);
    EXPECT_EQ(Pairs(cell.runs), c.runs);
    EXPECT_EQ(Pairs(cell.runs2), c.runs2);
    EXPECT_EQ(t.NCuts, 1);
  }
}

}  // namespace
