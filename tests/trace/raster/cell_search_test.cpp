#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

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

}  // namespace
