// The row searches and writes of the cell map work on sixteen cells at a time: on rows of every
// length around that block, from every start, each must give what the plain rule gives cell by
// cell.

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "trace/raster/bmp_trace.h"
#include "trace/raster/cell_map_rows.h"

namespace {

// Rows of the values the trace's passes meet, a run of one value now and then.
std::vector<uint8_t> RandomMapRow(int n, std::mt19937& rng) {
  static const uint8_t kValues[] = {CM_EMPTY, CM_OUTSIDE, 127,     CM_LOADED, CM_WALKED,
                                    CM_TAKEN, CM_BRIDGED, CM_HOLE, CM_DOT};
  std::vector<uint8_t> row(static_cast<size_t>(n));
  for (size_t i = 0; i < row.size();) {
    const uint8_t v = kValues[rng() % std::size(kValues)];
    const size_t run = rng() % 4 == 0 ? 1 + rng() % 40 : 1;
    for (size_t k = 0; k < run && i < row.size(); ++k) row[i++] = v;
  }
  return row;
}

int32_t CellByCellFind(const std::vector<uint8_t>& row, int32_t x, int32_t n,
                       bool (*hit)(uint8_t)) {
  for (; x < n; ++x)
    if (hit(row[static_cast<size_t>(x)])) return x;
  return n;
}

int32_t CellByCellFindLast(const std::vector<uint8_t>& row, int32_t x, bool (*hit)(uint8_t)) {
  for (; x > 0; --x)
    if (hit(row[static_cast<size_t>(x - 1)])) return x - 1;
  return -1;
}

bool IsAboveTaken(uint8_t v) { return v > CM_TAKEN; }
bool IsAtMostTaken(uint8_t v) { return v <= CM_TAKEN; }
bool IsTakenCell(uint8_t v) { return v == CM_TAKEN; }

TEST(CellMapRows, SearchesFindWhatTheCellByCellRuleFinds) {
  std::mt19937 rng(7);
  for (const int n : {0, 1, 15, 16, 17, 31, 33, 64, 100, 1000}) {
    for (int round = 0; round < 20; ++round) {
      const std::vector<uint8_t> row = RandomMapRow(n, rng);
      const uint8_t* p = row.data();
      EXPECT_EQ(FindValue(p, n, CM_TAKEN), CellByCellFind(row, 0, n, IsTakenCell)) << n;
      EXPECT_EQ(FindLastValue(p, n, CM_TAKEN), CellByCellFindLast(row, n, IsTakenCell)) << n;
      for (int32_t x = 0; x <= n; ++x) {
        EXPECT_EQ(FindAbove(p, x, n, CM_TAKEN), CellByCellFind(row, x, n, IsAboveTaken))
            << n << " " << x;
        EXPECT_EQ(FindAtMost(p, x, n, CM_TAKEN), CellByCellFind(row, x, n, IsAtMostTaken))
            << n << " " << x;
        EXPECT_EQ(FindLastAtMost(p, x, CM_TAKEN), CellByCellFindLast(row, x, IsAtMostTaken))
            << n << " " << x;
      }
    }
  }
}

TEST(CellMapRows, MarkedCellsAreCountedAndTakenAsCellByCell) {
  std::mt19937 rng(11);
  for (const int n : {0, 1, 15, 16, 17, 47, 48, 49, 1000}) {
    for (int round = 0; round < 20; ++round) {
      std::vector<uint8_t> row = RandomMapRow(n, rng);
      std::vector<uint8_t> plain = row;
      int64_t marked = 0;
      for (uint8_t& v : plain) {
        marked += v >= CM_LOADED;
        if (v >= CM_LOADED) v = CM_TAKEN;
      }
      EXPECT_EQ(CountMarked(row.data(), n), marked) << n;
      SetMarked(row.data(), n, CM_TAKEN);
      EXPECT_EQ(row, plain) << n;
    }
  }
}

}  // namespace
