/*
 * Checks how GrowCell builds one cell from a map: it starts with the run through the given column
 * of the given row, adds at most one run from each following row, and stops at the first row that
 * offers none. The runs are left in t.Runs, and the return value says how many of them count.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "trace/frame_set.h"
#include "trace/raster/bmp_trace.h"
#include "trace/raster/cell_trace_fixture.h"

namespace {

using CellGrowTest = CellTraceTest;

TEST_F(CellGrowTest, EachRowTakesTheLongestRunBeginningUnderTheRowAbove) {
  const struct {
    const char* what;
    std::vector<std::string> map;
    int col, twoWay;
    std::vector<std::pair<int, int>> runs;
  } cases[] = {
      {"the whole run through the start", {"..xxxx.."}, 4, 0, {{2, 4}}},
      {"below the first column: the run holding it, reaching left", {"...xxxx", ".xxxxx."}, 3, 0,
       {{3, 4}, {1, 5}}},
      {"else the longest beginning under the run", {"..xxxxxx", "....xx.xxxx"}, 2, 0,
       {{2, 6}, {7, 4}}},
      {"the first of equally long ones", {"xxxxxxxx", "..xx.xx."}, 0, 0, {{0, 8}, {2, 2}}},
      {"a run beginning past the run above is not taken", {"xxxx....", "....xxxx"}, 0, 0,
       {{0, 4}}},
      {"taken cells and bridged gaps", {"xxgxx", "TTBxx", "..x.."}, 1, 0, {{0, 5}, {2, 3}, {2, 1}}},
      {"two-way: a step left over empty cells", {"...xxxx", ".xxxxxx"}, 3, 1, {{3, 4}, {1, 6}}},
      {"two-way: a step left over a marked cell ends the cell", {"..Txxxx", ".xxxxxx"}, 3, 1,
       {{3, 4}}},
      {"two-way: a step right over empty cells", {".xxxxxx", "-..xxxx"}, 1, 1, {{1, 6}, {3, 4}}},
      {"two-way: a step right over a marked cell ends the cell", {".xxxxxx", ".gTxxxx"}, 1, 1,
       {{1, 6}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    gFrameSet.IsTwoWay = c.twoWay;
    SetMap(c.map);
    const int n = t.GrowCell(c.col, 0);
    std::vector<std::pair<int, int>> runs;
    for (int r = 0; r < n; ++r) runs.emplace_back(t.Runs[static_cast<size_t>(r)].start, t.Runs[static_cast<size_t>(r)].count);
    EXPECT_EQ(runs, c.runs);
  }
}

}  // namespace
