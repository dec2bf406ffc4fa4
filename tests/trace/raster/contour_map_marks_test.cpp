/*
 * Checks single passes over a small map of cells written as text. Each case loads a fresh map into
 * the fixture's Trace, runs one pass and compares the whole map as text, so a cell changed by
 * mistake fails just as a cell left out does.
 */
#include <gtest/gtest.h>

#include "support/temp_home.h"
#include "trace/raster/bmp_trace.h"
#include "trace/raster/cell_map_text.h"

namespace {

// Maps of cells of 16 units (1/16000 mm), one micrometre each.
class ContourMapMarksTest : public ::testing::Test {
 protected:
  void Load(const TMapText& map) {
    ASSERT_TRUE(MakeMap(Trace, map));
    Trace.CellSize = 16;
  }
  TTempHome Home;
  TBmpTrace Trace{"imgc.kwv"};
};

// With ExtendUpwards(2) the set cell at column 1, row 2 has an empty cell above it and marks rows
// 1 and 0, while the one at column 3, row 2 has a 1 above it and marks nothing.
TEST_F(ContourMapMarksTest, CellPasses) {
  const struct {
    const char* name;
    void (*pass)(TBmpTrace&);
    TMapText map, want;
  } cases[] = {
      {"GrowRight takes the left neighbour as the row was",
       [](TBmpTrace& t) { t.GrowRight(); },
       {"#..#..", "B.#.3.", ".#...."},
       {"##.##.", "BB##.3", ".##..."}},
      {"Binarize", [](TBmpTrace& t) { t.Binarize(); }, {"o1TB3.#"}, {"#.##..#"}},
      {"ExtendUpwards only above a set cell with an empty cell above it",
       [](TBmpTrace& t) { t.ExtendUpwards(2); },
       {"......", "...1..", ".#.#..", ".##..."},
       {".T....", ".TT1..", ".#T#..", ".##..."}},
      {"ExtendUpwards by 0", [](TBmpTrace& t) { t.ExtendUpwards(0); }, {"....", ".#.."}, {"....", ".#.."}},
  };
  for (const auto& c : cases) {
    Load(c.map);
    c.pass(Trace);
    EXPECT_EQ(MapText(Trace), c.want) << c.name;
  }
}

// Length 3 gives round(0.999) = 1, so marks appear only in rows 0 and 7, and only at column 1,
// whose set cells lie in rows 1 and 6.
TEST_F(ContourMapMarksTest, EndZonesMarkColumnsBeyondTheirEndsNearTopAndBottom) {
  const TMapText map = {"#...", ".#..", "..#.", "....", "....", "..#.", ".#..", "#..."};
  const struct {
    int lengthMkm;  // n = round(length x 0.333) rows
    TMapText want;
  } cases[] = {
      {3, {"#H..", ".#..", "..#.", "....", "....", "..#.", ".#..", "#H.."}},
      {1, map},   // n = 0
      {12, map},  // n = 4 reaches the middle of the 8 rows
  };
  for (const auto& c : cases) {
    Load(map);
    Trace.MarkEndZones(c.lengthMkm);
    EXPECT_EQ(MapText(Trace), c.want) << c.lengthMkm;
  }
}

}  // namespace
