#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

#include "toolpath/commands/step_grid.h"
#include "toolpath/model/step_divider.h"

namespace {

// The divider stands in for the integer division on every command: its quotients, roundings
// and grid points must be the integer division's for every length, ties and the far ends of
// the range included.
TEST(StepDivider, AnswersAsTheIntegerDivision) {
  const int64_t steps[] = {1, 2, 3, 13, 37, 91, 100, 125, 160, 200, 16000, 65535, 2147483647};
  constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
  uint64_t seed = 88172645463325252ull;
  for (const int64_t d : steps) {
    TStepDiv div;
    div.Set(d);
    std::vector<int64_t> lengths = {0, 1, d / 2, d / 2 + 1, d - 1, d, d + 1, 3 * d / 2,
                                    3 * d / 2 + 1, 7 * d + d / 2, 123456789};
    // About the edges of the product's exact ranges, whole quotients near them, and far beyond
    // them.
    constexpr int64_t kNear = int64_t{1} << 48;
    for (const int64_t edge : {kNear, kNear / d * d, (kNear - 1) / d * d + d / 2, int64_t{1} << 49,
                               int64_t{1} << 50, int64_t{1} << 53, kMax / 4, kMax / 2 - 1}) {
      for (int64_t k = -2 * d; k <= 2 * d; k += d / 2 + 1) lengths.push_back(edge + k);
    }
    // Whole quotients and halves, where the product taken too small or too large would show.
    for (int64_t q = 1; q < kNear / d; q = q * 3 + 1) {
      for (const int64_t len : {q * d, q * d - 1, q * d + d / 2, q * d + d / 2 - 1}) {
        lengths.push_back(len);
      }
    }
    for (int i = 0; i < 2000; ++i) {
      seed ^= seed << 13;
      seed ^= seed >> 7;
      seed ^= seed << 17;
      // Mostly lengths of the grid's size, some of any size up to 2^52.
      const int shift = i % 4 == 0 ? 12 : 40;
      lengths.push_back(static_cast<int64_t>(seed >> shift));
    }
    for (const int64_t len : lengths) {
      for (const int64_t n : {len, -len}) {
        int64_t rem = 0;
        ASSERT_EQ(div.Div(n, rem), n / d) << n << " / " << d;
        ASSERT_EQ(rem, n % d) << n << " / " << d;
        ASSERT_EQ(div.Quot(n), n / d) << n << " / " << d;
        ASSERT_EQ(div.RoundHalfAway(n), DivRoundHalfAway(n, d)) << n << " / " << d;
        ASSERT_EQ(div.Snap(n), SnapToStep(n, d)) << n << " / " << d;
      }
    }
  }
}

// Steps of any size with lengths over the whole range a program's coordinates take, and the
// halves and whole quotients beside each, where a reciprocal off by a unit would show.
TEST(StepDivider, RoundsAsTheIntegerDivisionForAnyStep) {
  uint64_t seed = 2463534242ull;
  auto next = [&seed] {
    seed ^= seed << 13;
    seed ^= seed >> 7;
    seed ^= seed << 17;
    return seed;
  };
  for (int i = 0; i < 4000; ++i) {
    const int64_t d = 1 + static_cast<int64_t>(next() >> (33 + i % 31));
    TStepDiv div;
    div.Set(d);
    for (int j = 0; j < 50; ++j) {
      const int64_t len = static_cast<int64_t>(next() >> (16 + j % 40));
      const int64_t whole = len / d * d;
      for (const int64_t at : {len, whole, whole - 1, whole + d / 2, whole + d / 2 - 1}) {
        for (const int64_t n : {at, -at}) {
          ASSERT_EQ(div.RoundHalfAway(n), DivRoundHalfAway(n, d)) << n << " / " << d;
        }
      }
    }
  }
}

}  // namespace
