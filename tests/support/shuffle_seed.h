#pragma once
// The seed of a shuffled run, printed before its first test: the shards run with the brief
// output, which leaves it out, and an order that failed is repeated with --gtest_random_seed.

#include <gtest/gtest.h>

#include <cstdio>

class TShuffleSeedPrinter : public ::testing::EmptyTestEventListener {
 public:
  void OnTestIterationStart(const ::testing::UnitTest& unit, int) override {
    if (!GTEST_FLAG_GET(shuffle)) return;
    std::printf("Shuffled with --gtest_random_seed=%d\n", unit.random_seed());
    std::fflush(stdout);
  }
};

inline void PrintShuffleSeed() {
  ::testing::UnitTest::GetInstance()->listeners().Append(new TShuffleSeedPrinter);
}
