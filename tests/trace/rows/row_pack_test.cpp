/*
 * Checks PackDotRow, which packs a dot row in place and returns its new length, against two
 * sources of expected bytes. Hand-written rows pin the edges of the run rule, and rows from a
 * seeded generator are compared with PackedByRule, a plain second implementation that writes to
 * its own vector. That reference has to be computed before PackDotRow runs, because packing
 * overwrites the input.
 */
#include "trace/rows/row_pack.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

namespace {

std::vector<uint8_t> Zeros(size_t n) { return std::vector<uint8_t>(n, 0); }

// The packing as its rules say it, a byte at a time, into a separate row.
std::vector<uint8_t> PackedByRule(const std::vector<uint8_t>& row) {
  std::vector<uint8_t> out;
  for (size_t i = 0; i < row.size();) {
    if (row[i] != 0) {
      out.push_back(row[i++]);
      continue;
    }
    size_t n = 0;
    while (i + n < row.size() && row[i + n] == 0) ++n;
    i += n;
    // A run of four or more becomes the byte 1 and a 16-bit count, low byte first, so one code
    // covers at most 65535 positions. 65540 zeros give counts of 65535 and 5; with 65537 the 2
    // left over are too few for a code and stay zeros.
    for (; n >= 4; n -= std::min<size_t>(n, 65535)) {
      const size_t part = std::min<size_t>(n, 65535);
      out.insert(out.end(),
                 {1, static_cast<uint8_t>(part & 0xFF), static_cast<uint8_t>(part >> 8)});
    }
    out.insert(out.end(), n, 0);
  }
  return out;
}

std::vector<uint8_t> Join(std::initializer_list<std::vector<uint8_t>> parts) {
  std::vector<uint8_t> all;
  for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

TEST(RowPack, RunsOfEmptyPositions) {
  const struct {
    const char* what;
    std::vector<uint8_t> row, packed;
  } cases[] = {
      {"nothing", {}, {}},
      {"one zero", {0}, {0}},
      {"three zeros stay", Zeros(3), {0, 0, 0}},
      {"four zeros", Zeros(4), {1, 4, 0}},
      {"three hundred zeros", Zeros(300), {1, 44, 1}},
      {"the longest count", Zeros(65535), {1, 255, 255}},
      {"a run beyond one count", Zeros(65537), {1, 255, 255, 0, 0}},
      {"two counts", Zeros(65540), {1, 255, 255, 1, 5, 0}},
      {"dots only", {4, 200, 255, 2, 3}, {4, 200, 255, 2, 3}},
      {"runs between dots",
       Join({{9}, Zeros(3), {8}, Zeros(5), {7}, Zeros(256)}),
       {9, 0, 0, 0, 8, 1, 5, 0, 7, 1, 0, 1}},
      {"a run at the start", Join({Zeros(4), {2, 9}}), {1, 4, 0, 2, 9}},
  };
  for (const auto& c : cases) {
    std::vector<uint8_t> row = c.row;
    const int n = PackDotRow(row.data(), static_cast<int>(row.size()));
    // Fatal on a wrong length, so begin() + n below stays inside the row.
    ASSERT_EQ(n, static_cast<int>(c.packed.size())) << c.what;
    EXPECT_EQ(std::vector<uint8_t>(row.begin(), row.begin() + n), c.packed) << c.what;
  }
}

// Rows of every density of dots, of lengths around the blocks the search reads, with runs
// that begin, end and straddle anywhere: the packed rows are those of the rules.
TEST(RowPack, RowsOfEveryDensityPackByTheRules) {
  // The fixed seed yields the same rows on each run, so a reported round can be repeated.
  std::mt19937 rng(7);
  for (const int percent : {0, 3, 20, 50, 80, 97, 100}) {
    for (const int length : {1, 3, 4, 5, 15, 16, 18, 19, 20, 31, 35, 64, 300, 10007}) {
      for (int round = 0; round < 20; ++round) {
        std::vector<uint8_t> row(static_cast<size_t>(length));
        // Dots are drawn from 4..255, so none equals the 1 that opens a packed run.
        for (auto& v : row)
          v = static_cast<int>(rng() % 100) < percent ? static_cast<uint8_t>(4 + rng() % 252) : 0;
        const std::vector<uint8_t> expected = PackedByRule(row);
        const int n = PackDotRow(row.data(), length);
        ASSERT_EQ(std::vector<uint8_t>(row.begin(), row.begin() + n), expected)
            << percent << "% dots, " << length << " bytes, round " << round;
      }
    }
  }
}

}  // namespace
