#include <gtest/gtest.h>

#include <algorithm>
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
    std::vector<int64_t> lengths = {0,     1,         d / 2,         d / 2 + 1,     d - 1,    d,
                                    d + 1, 3 * d / 2, 3 * d / 2 + 1, 7 * d + d / 2, 123456789};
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

// A point's two coordinates rounded side by side on two dividers: each as the integer
// division rounds it, over steps of every size an int holds and coordinates of the whole 32-bit
// range, the ends, zero and the ties and whole quotients beside them included.
TEST(StepDivider, PairRoundsEachCoordinateAsTheIntegerDivision) {
  uint64_t seed = 1181783497276652981ull;
  auto next = [&seed] {
    seed ^= seed << 13;
    seed ^= seed >> 7;
    seed ^= seed << 17;
    return seed;
  };
  constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
  constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
  std::vector<int64_t> steps = {1, 2, 3, 16, 25, 77, 100, 200, 300, 16000, 2147483647};
  for (int i = 0; i < 200; ++i) steps.push_back(1 + static_cast<int64_t>(next() >> (33 + i % 31)));
  for (size_t i = 0; i < steps.size(); ++i) {
    const int64_t da = steps[i], db = steps[(i * 7 + 3) % steps.size()];
    TStepDiv a, b;
    a.Set(da);
    b.Set(db);
    const TStepDivPair pair(a, b);
    std::vector<int64_t> coords = {0, 1, -1, kMin, kMax, kMin + 1, kMax - 1};
    // Coordinates whose sixteenfold lies at a tie or a whole quotient of either step.
    for (const int64_t d : {da, db}) {
      for (int64_t q = 1; q * d < (int64_t{1} << 35); q = q * 5 + 1) {
        for (const int64_t len : {q * d, q * d + d / 2}) {
          for (const int64_t c : {len / 16 - 1, len / 16, len / 16 + 1}) coords.push_back(c);
        }
      }
    }
    for (int j = 0; j < 100; ++j) coords.push_back(static_cast<int32_t>(next() >> (32 + j % 32)));
    for (size_t j = 0; j < coords.size(); ++j) {
      for (const int64_t sign : {1, -1}) {
        const int64_t ca = std::clamp<int64_t>(sign * coords[j], kMin, kMax);
        const int64_t cb =
            std::clamp<int64_t>(-sign * coords[(j * 3 + 1) % coords.size()], kMin, kMax);
        const int32_t mkm[2] = {static_cast<int32_t>(ca), static_cast<int32_t>(cb)};
        int64_t ra = 0, rb = 0;
        pair.RoundNear(mkm, ra, rb);
        ASSERT_EQ(ra, DivRoundHalfAway(ca * 16, da)) << ca << " / " << da;
        ASSERT_EQ(rb, DivRoundHalfAway(cb * 16, db)) << cb << " / " << db;
      }
    }
  }
}

}  // namespace
