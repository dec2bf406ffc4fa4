#include "raster/halftone/thread_chooser.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace {

// Runs stretches of a million pixels where each count reaches the given speed (Mpx a second,
// by count from 1), the counts the chooser picks in order.
std::vector<int> Picks(int most, const std::array<double, 5>& speed, int stretches) {
  TThreadChooser chooser(most);
  std::vector<int> picks;
  for (int i = 0; i < stretches; ++i) {
    const int k = chooser.Next();
    picks.push_back(k);
    chooser.Done(k, 1e6, 1 / speed[k - 1]);
  }
  return picks;
}

int Count(const std::vector<int>& picks, int k, size_t from) {
  int n = 0;
  for (size_t i = from; i < picks.size(); ++i) n += picks[i] == k;
  return n;
}

TEST(ThreadChooser, StartsWithTheMostAndStaysWithinOneToTheMost) {
  for (int most : {1, 2, 4}) {
    const std::vector<int> picks = Picks(most, {5, 5, 5, 5, 5}, 40);
    EXPECT_EQ(picks.front(), most);
    for (int k : picks) {
      EXPECT_GE(k, 1);
      EXPECT_LE(k, most);
    }
  }
  // A count out of range or a stretch without time changes nothing.
  TThreadChooser chooser(4);
  chooser.Done(9, 1e6, 1);
  chooser.Done(0, 1e6, 1);
  EXPECT_EQ(chooser.Next(), 4);
  chooser.Done(4, 1e6, 0);
  EXPECT_GE(chooser.Next(), 1);
  EXPECT_LE(chooser.Next(), 4);
}

// Whatever the speeds, the fastest count takes most stretches once each is measured, the others
// tried now and then; one thread alone is found even where every count between is slower than
// the most.
TEST(ThreadChooser, SettlesOnTheFastestCount) {
  struct TCase {
    std::array<double, 5> Speed;
    int Fastest;
  };
  const TCase cases[] = {
      {{10, 18, 25, 30, 0}, 4},  // free processors: the more the faster
      {{30, 7, 6, 7, 0}, 1},     // processors held by others: threads that wait lose
      {{10, 25, 20, 15, 0}, 2},
  };
  for (const TCase& c : cases) {
    const std::vector<int> picks = Picks(4, c.Speed, 80);
    EXPECT_GE(Count(picks, c.Fastest, 8), 55) << "fastest " << c.Fastest;
  }
  // Tries that lose come ever more seldom: each costs a stretch at a slower speed.
  const std::vector<int> picks = Picks(4, {10, 18, 25, 30, 0}, 80);
  EXPECT_LE(80 - Count(picks, 4, 0), 6);
}

// When the speeds change (another program starts or ends), the choice follows.
TEST(ThreadChooser, FollowsSpeedsThatChange) {
  TThreadChooser chooser(4);
  // The counts picked in the last 16 of the stretches.
  auto run = [&](const std::array<double, 4>& speed, int stretches) {
    std::vector<int> picks;
    for (int i = 0; i < stretches; ++i) {
      const int k = chooser.Next();
      if (i >= stretches - 16) picks.push_back(k);
      chooser.Done(k, 1e6, 1 / speed[k - 1]);
    }
    return picks;
  };
  const std::array<double, 4> free = {10, 18, 25, 30}, held = {30, 7, 6, 7};
  EXPECT_GE(Count(run(free, 40), 4, 0), 13);
  EXPECT_GE(Count(run(held, 40), 1, 0), 13);
  EXPECT_GE(Count(run(free, 40), 4, 0), 13);
}

}  // namespace
