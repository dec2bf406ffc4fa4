/*
 * Pins the generator's sequence for one seed, the range of its results, and a jump formula that
 * must reach the same state as single draws.
 */
#include "common/math/rand15.h"

#include <gtest/gtest.h>

#include <vector>

TEST(Rand15, SeedOneGivesTheKnownSequence) {
  TRand15 r(1);
  const std::vector<int> expected = {41, 18467, 6334, 26500, 19169, 15724, 11478, 29358, 26962};
  for (int want : expected) EXPECT_EQ(r.Next(), want);

  r.Seed(1);
  EXPECT_EQ(r.Next(), 41);  // reseeding starts the sequence again
}

TEST(Rand15, ResultsStayWithinFifteenBits) {
  TRand15 r(0xFFFFFFFFu);
  int most = 0;
  for (int i = 0; i < 100000; ++i) {
    const int v = r.Next();
    ASSERT_GE(v, 0);
    most = std::max(most, v);
  }
  // Equality proves two things: no draw exceeds MAX, and MAX itself does occur.
  EXPECT_EQ(most, TRand15::MAX);
}

TEST(Rand15, JumpEqualsThatManyDraws) {
  for (uint64_t n : {0ull, 1ull, 2ull, 3ull, 11ull, 1000ull, 5000003ull}) {
    TRand15 r(77);
    for (uint64_t i = 0; i < n; ++i) r.Next();
    EXPECT_EQ(TRand15::JumpBy(n).Apply(77), r.GetState()) << n;
  }
}
