#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "common/motion/step_dividers.h"
#include "trace/raster/bmp_trace.h"
#include "trace/raster/cell_trace_fixture.h"

namespace {

using CellSearchTest = CellTraceTest;

TEST_F(CellSearchTest, PlainRowsStartAtTheNextDotInRowOrder) {
  SetMap({"..x.x", "x....", "....."});
  t.StartSearch();
  std::vector<std::pair<int, int>> starts;
  int col = 0, row = 0;
  while (t.NextStartScan(col, row)) {
    starts.emplace_back(col, row);
    t.Map[static_cast<size_t>(row) * static_cast<size_t>(t.Width) + static_cast<size_t>(col)] = CM_TAKEN;
  }
  EXPECT_EQ(starts, (std::vector<std::pair<int, int>>{{2, 0}, {4, 0}, {0, 1}}));
}

TEST_F(CellSearchTest, CellsStartAtTheTopRunCheapestToReach) {
  // Costs from the start (column 0, row 0), with the stand-in times 4 x 4 per X cell below the
  // ramp, 6 per Y row, and 6 for each axis's settling.
  const struct {
    const char* what;
    std::vector<std::string> map;
    bool found;
    int col, row;
  } cases[] = {
      {"nothing to cross", {"..TT..", "..-T.."}, false, 0, 0},
      {"a run under an open run is no start", {"......xx", "..xxxxxx"}, true, 6, 0},
      {"a row below may be cheaper", {"........xx", "x........."}, true, 0, 1},
      {"taken and outside cells are passed", {"TT-gxx", "......"}, true, 3, 0},
      {"far away it is still found", {"", "", "", "", "", "", "", "", "", "", "", "", "....x"}, true, 4, 12},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SetMap(c.map);
    t.StartSearch();
    int col = -1, row = -1;
    EXPECT_EQ(t.NearestStart(-1, col, row), c.found);
    if (c.found) {
      EXPECT_EQ(col, c.col);
      EXPECT_EQ(row, c.row);
    }
  }
}

// The search as the rule states it, row by row: rows at growing distance from the exit row,
// the row above before the row below, each row's first top run (a run of cells to be crossed
// with none above it from its second cell to the cell after its end), the cheapest by Y time,
// X time and settling; it stops once the Y time alone costs at least the best.
struct TPlainSearch {
  const TBmpTrace& T;
  bool IsOpen(int col, int row) const { return T.MapRow(row)[col] > CM_TAKEN; }
  int FirstTopRun(int row) const {
    for (int col = 0; col < T.Width;) {
      if (!IsOpen(col, row)) {
        ++col;
        continue;
      }
      int end = col + 1;
      while (end < T.Width && IsOpen(end, row)) ++end;
      bool top = true;
      for (int c = col + 1; row > 0 && c <= std::min(end, T.Width - 1); ++c)
        top = top && !IsOpen(c, row - 1);
      if (top) return col;
      col = end;
    }
    return -1;
  }
  bool Find(int ref, int& col, int& row) const {
    const TBmpTrace::TCellExit exit = T.GetCellExit(ref);
    const int ec = std::clamp(exit.col, 0, T.Width - 1);
    const int er = std::clamp(exit.row, 0, T.Rows - 1);
    const int64_t delay = int64_t{T.MoveDelay} + 1;
    int64_t best = INT64_MAX;
    bool found = false;
    for (int i = 0; er - i >= 0 || er + i < T.Rows; ++i) {
      const int64_t yTime = T.GetMoveTime(AXIS_Y, i, false);
      if (found && yTime + delay >= best) break;
      for (const int r : {er - i, er + i}) {
        if (r < 0 || r >= T.Rows || (i == 0 && r != er)) continue;
        const int c = FirstTopRun(r);
        if (c < 0) continue;
        const int k = (i == 0 || c == ec) ? 1 : 2;
        const int64_t cost = yTime + T.GetMoveTime(AXIS_X, c - ec, false) + k * delay;
        if (cost < best) {
          best = cost;
          col = c;
          row = r;
          found = true;
        }
      }
    }
    return found;
  }
};

// Sparse maps with long empty bands, searched from exits all over them, with Y times that
// grow with the distance and with Y times that fall back where the ramp ends.
TEST_F(CellSearchTest, TheNearestStartIsTheOneTheRowByRowSearchFinds) {
  // The stand-in ramp's time: long enough that the Y times rise throughout, or so short that
  // a move past the ramp costs less than one within it.
  for (const int rampTimeY : {4000, 30, 0}) {
    t.RampTimeY = rampTimeY;
    for (uint32_t seed = 1; seed <= 12; ++seed) {
      SCOPED_TRACE(testing::Message() << "ramp time " << rampTimeY << ", seed " << seed);
      std::vector<std::string> rows(90, std::string(40, '.'));
      uint32_t s = seed;
      auto next = [&s] { return (s = s * 1103515245u + 12345u) >> 16; };
      for (size_t y = 0; y < rows.size(); ++y) {
        // Whole bands stay empty, and the marks are mostly dots, some taken or gaps.
        if ((y / 15 + seed) % 3 == 0) continue;
        for (char& c : rows[y]) {
          const uint32_t r = next() % 100;
          c = r < 3 ? 'x' : r < 5 ? 'T' : r < 6 ? 'g' : r < 7 ? 'B' : '.';
        }
      }
      SetMap(rows);
      t.Cells.clear();
      for (int y0 : {0, 7, 31, 44, 60, 88}) {
        const auto start = static_cast<int16_t>(next() % 30);
        t.Cells.push_back(MakeCell(y0, {TRun{start, static_cast<int16_t>(1 + next() % 5)}}));
      }
      for (int ref = -1; ref < static_cast<int>(t.Cells.size()); ++ref) {
        t.StartSearch();
        int col = -1, row = -1, plainCol = -1, plainRow = -1;
        const bool found = t.NearestStart(ref, col, row);
        ASSERT_EQ(found, (TPlainSearch{t}.Find(ref, plainCol, plainRow))) << "from cell " << ref;
        if (found) {
          EXPECT_EQ(col, plainCol) << "from cell " << ref;
          EXPECT_EQ(row, plainRow) << "from cell " << ref;
        }
      }
    }
  }
}

}  // namespace
