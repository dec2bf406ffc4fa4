#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "support/temp_home.h"
#include "trace/raster/bmp_trace.h"
#include "trace/raster/cell_map_text.h"

namespace {

// Maps of cells of 16 units (1/16000 mm): a gap of n cells is n / 1000 mm.
class ContourMapBridgeTest : public ::testing::Test {
 protected:
  void Load(const TMapText& map) {
    ASSERT_TRUE(MakeMap(Trace, map));
    Trace.CellSize = 16;
    Trace.TraceMode = 1;
  }
  TTempHome Home;
  TBmpTrace Trace{"imgc.kwv"};
};

TEST_F(ContourMapBridgeTest, RowGapsUpToTwoLessThanTheLimitAreBridged) {
  const struct {
    int maxGap;
    bool extend;
    std::string row, want;
  } cases[] = {
      {3, false, "#.#..#...#", "#B#..#...#"},  // single-cell gaps only
      {3, true, "#.#..#...#", "#B#B.#B..#"},   // an open gap gets its first cell
      {2, false, "#.#..#...#", "#.#..#...#"},  // nothing is short enough
      {2, true, "#.#..#...#", "#B#B.#B..#"},   // each run grows by one, never further
      {5, false, "#...#....#", "#BBB#....#"},
      {5, true, "..#.#....", "..#B#B..."},     // the gap before the first set cell stays
      {9, true, "#o.T..#..", "#oBTBB#B."},    // any cell of 128 or more counts as set
      {9, true, ".........", "........."},
  };
  for (const auto& c : cases) {
    Load({c.row});
    Trace.BridgeRows(c.maxGap, c.extend);
    EXPECT_EQ(MapText(Trace)[0], c.want) << c.row << " maxGap " << c.maxGap << " " << c.extend;
  }
}

// The rule cell by cell, on a row of its own.
std::string BridgedByRule(std::string row, int maxGap, bool extend) {
  const auto set = [](char c) { return static_cast<uint8_t>(c) >= 128; };
  const auto w = static_cast<int64_t>(row.size());
  for (int64_t x = 1; x < w;) {
    if (!set(row[x - 1]) || set(row[x])) {
      ++x;
      continue;
    }
    int64_t k = x + 1;
    bool closed = false;
    for (int64_t counted = 2; counted < maxGap && k < w; ++counted, ++k)
      if (set(row[k])) {
        closed = true;
        break;
      }
    if (closed) {
      for (int64_t i = x; i < k; ++i) row[i] = static_cast<char>(CM_BRIDGED);
    } else if (extend) {
      row[x] = static_cast<char>(CM_BRIDGED);
    }
    x = k + 1;
  }
  return row;
}

// Rows of scattered dots of every density and of lengths around the blocks the search reads,
// bridged with gaps short and long: the rows are those of the rule.
TEST_F(ContourMapBridgeTest, ScatteredRowsAreBridgedByTheRule) {
  uint32_t seed = 12345;
  const auto next = [&seed] { return seed = seed * 1664525u + 1013904223u, seed >> 8; };
  for (const int width : {1, 2, 15, 16, 17, 33, 100}) {
    for (const int percent : {5, 30, 60, 90}) {
      TMapText rows;
      for (int r = 0; r < 6; ++r) {
        std::string row(static_cast<size_t>(width), '.');
        for (char& c : row) c = static_cast<int>(next() % 100) < percent ? '#' : '.';
        rows.push_back(row);
      }
      for (const int maxGap : {0, 2, 3, 5, 40, 2147483647}) {
        for (const bool extend : {false, true}) {
          Load(rows);
          std::vector<std::string> want;
          for (int r = 0; r < 6; ++r)
            want.push_back(BridgedByRule(std::string(reinterpret_cast<const char*>(Trace.MapRow(r)),
                                                     static_cast<size_t>(width)),
                                         maxGap, extend));
          Trace.BridgeRows(maxGap, extend);
          for (int r = 0; r < 6; ++r)
            ASSERT_EQ(std::string(reinterpret_cast<const char*>(Trace.MapRow(r)),
                                  static_cast<size_t>(width)),
                      want[static_cast<size_t>(r)])
                << width << " cells, " << percent << "%, maxGap " << maxGap << " " << extend;
        }
      }
    }
  }
}

TEST_F(ContourMapBridgeTest, HugeGapsTurnARingIntoADisc) {
  Load({".......", ".#####.", ".#...#.", ".#...#.", ".#...#.", ".#####.", "......."});
  Trace.BridgeGaps(1000000, 1000000, true);
  const TMapText want = {"3333333", "3#####B", "3#BBB#B", "3#BBB#B",
                         "3#BBB#B", "3#####B", "3BBBBBB"};
  EXPECT_EQ(MapText(Trace), want);
}

TEST_F(ContourMapBridgeTest, BackgroundTheBorderCannotReachIsFilled) {
  // Gaps of one cell only extend the runs: the hole's last two rows and columns stay open.
  Load({".......", ".#####.", ".#...#.", ".#...#.", ".#...#.", ".#####.", "......."});
  Trace.BridgeGaps(0.001, 0.001, false);
  const TMapText want = {"3333333", "3#####B", "3#BBB#B", "3#BTT#B",
                         "3#BTT#B", "3#####B", "3BBBBBB"};
  EXPECT_EQ(MapText(Trace), want);
}

TEST_F(ContourMapBridgeTest, LoneCellsClosingARowOrColumnBecomeBridges) {
  // Gaps of three cells: too long to cross, the gaps only extend the runs; the last cell of a
  // row or column after background is a bridge too.
  Load({"#....#", "......", "......", "......", "#....."});
  Trace.BridgeGaps(0.003, 0.003, false);
  const TMapText want = {"#B333B", "BB333B", "333333", "333333", "BB3333"};
  EXPECT_EQ(MapText(Trace), want);
}

TEST_F(ContourMapBridgeTest, RowSpansAreJoinedAcrossEmptyRows) {
  const struct {
    const char* name;
    TMapText map, want;
  } cases[] = {
      {"overlapping spans join over their common columns",
       {".###..", "......", "......", "..###."},
       {".###..", "..BB..", "..BB..", "..BB#."}},
      {"a column below the last span finds a cell within two rows",
       {"##....", "......", "....##", ".#...."},
       {"##....", ".B....", ".B..##", ".B...."}},
      {"a column above this span finds a cell within three rows",
       {"....#.", "##....", "......", "....##"},
       {"....B.", "##..B.", "....B.", "....B#"}},
      {"spans that meet no cell are joined at the last span's corner",
       {"##....", "......", "....##"},
       {"##....", ".B....", ".BBB##"}},
      {"and from the other side",
       {"....##", "......", "##...."},
       {"....##", "....B.", "##BBB."}},
      {"rows next to each other and empty rows at the top are left",
       {"......", "##....", "....##"},
       {"......", "##....", "....##"}},
  };
  for (const auto& c : cases) {
    Load(c.map);
    Trace.BridgeRowGaps(128);
    EXPECT_EQ(MapText(Trace), c.want) << c.name;
  }
}

TEST_F(ContourMapBridgeTest, CellsBelowTheThresholdDoNotCount) {
  Load({".###..", "......", "..ooo."});
  Trace.BridgeRowGaps(255);
  EXPECT_EQ(MapText(Trace), (TMapText{".###..", "......", "..ooo."}));
  Trace.BridgeRowGaps(128);
  EXPECT_EQ(MapText(Trace), (TMapText{".###..", "..BB..", "..BBo."}));
}

TEST_F(ContourMapBridgeTest, RowSpansOfNonzeroCellsAreFilled) {
  Load({".#..#.", "..1..1", "......", "3....."});
  Trace.FillRowSpans();
  EXPECT_EQ(MapText(Trace), (TMapText{".####.", "..####", "......", "#....."}));
}

}  // namespace
