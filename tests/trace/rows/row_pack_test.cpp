#include "trace/rows/row_pack.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

std::vector<uint8_t> Zeros(size_t n) { return std::vector<uint8_t>(n, 0); }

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
    ASSERT_EQ(n, static_cast<int>(c.packed.size())) << c.what;
    EXPECT_EQ(std::vector<uint8_t>(row.begin(), row.begin() + n), c.packed) << c.what;
  }
}

}  // namespace
