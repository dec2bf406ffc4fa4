#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "common/options/options_record.h"
#include "random_cmds.h"
#include "toolpath/time/q4_split.h"
#include "vec_time_fixture.h"

namespace {

// The simple model timed in blocks side by side against the plain pass over the same
// commands: every figure the same to the bit, whatever the block size, the number of threads,
// the mapped window and the range.
class VecTimeSplit : public TVecTimeTest {
 protected:
  // gVecTime as the simple model prepares it for a range starting at first.
  static void Prepare(int first) {
    TVecTime& v = gVecTime;
    v.Reset();
    v.Feed = v.StartFeed = gToolpath.GetFeedAtCmd(first, false);
    v.Source = nullptr;
    v.NCmds = VecTimeSourceCount(nullptr);
    v.SpeedPercent = VecTimeOverride();
  }
  static void ExpectSame(const TVecTime& a, const TVecTime& b) {
    EXPECT_EQ(std::memcmp(&a.LengthMkm, &b.LengthMkm, sizeof(double)), 0)
        << a.LengthMkm << " " << b.LengthMkm;
    EXPECT_EQ(a.TimeMs, b.TimeMs);
    EXPECT_EQ(a.PauseMs, b.PauseMs);
    EXPECT_EQ(a.NPauses, b.NPauses);
    EXPECT_EQ(a.NZeroMoves, b.NZeroMoves);
    EXPECT_EQ(a.LastZeroMove, b.LastZeroMove);
    EXPECT_EQ(a.MaxFeed, b.MaxFeed);
    EXPECT_EQ(a.Feed, b.Feed);
  }
};

struct TSplitSetting {
  int delayMs;
  int percent;
  int vmax[3];
};

TEST_F(VecTimeSplit, BlocksGiveThePlainPassFigures) {
  const TSplitSetting settings[] = {
      {0, 100, {400000, 400000, 400000}},
      {20, 100, {50000, 50000, 20000}},
      {100, 73, {30000, 0, 7000}},
      {-5, 250, {50000, 50000, 20000}},
  };
  gToolpath.Step[0] = 200;
  // A window of a few pages, so that the blocks of a range span several windows.
  gToolpath.Cmds.Raw().SetWindowSize(16 * 4096);
  SetCmds(RandomCmds(11, 10000, true));
  const int n = gToolpath.CmdCount();
  const int ranges[][2] = {{0, n - 1}, {1234, 7500}, {n - 3, n - 1}, {5, 5}};
  for (const TSplitSetting& s : settings) {
    XOptions.VecTimeMoveDelayMs = s.delayMs;
    XOptions.MillVOvrPercent = s.percent;
    XOptions.MillVMax_X = s.vmax[0];
    XOptions.MillVMax_Y = s.vmax[1];
    XOptions.MillVMax_Z = s.vmax[2];
    for (const auto& r : ranges) {
      Prepare(r[0]);
      TimeQ4Loop(r[0], r[1]);
      const TVecTime plain = gVecTime;
      for (const int block : {1, 7, 300, 5000}) {
        for (const int threads : {1, 2, 5}) {
          // Side by side, one-command blocks hand each command's feed from thread to thread, a
          // wait for a processor each on a busy machine: over the long ranges they run on one
          // thread, and the thousand blocks of 7 chain across the windows side by side.
          if (block == 1 && threads > 1 && r[1] - r[0] > 1000) continue;
          SCOPED_TRACE(testing::Message() << "delay " << s.delayMs << " range " << r[0] << ".."
                                          << r[1] << " block " << block << " threads "
                                          << threads);
          Prepare(r[0]);
          ASSERT_TRUE(TimeQ4Split(r[0], r[1], block, threads));
          ExpectSame(gVecTime, plain);
        }
      }
    }
  }
}

// Moves whose time is a whole number of milliseconds, at the feed or at an axis's limit, where
// a product with the reciprocal of the divisor lands a hair below the quotient: the blocks
// truncate them as the plain pass's divisions do.
TEST_F(VecTimeSplit, WholeMillisecondsAreThoseOfTheDivisions) {
  gToolpath.Step[0] = 200;
  const double len = 200;  // one step of slot 0, in length units
  struct TCase {
    int vmax;
    bool byLimit;
  };
  for (const TCase& tc : {TCase{400000, false}, TCase{1525, true}, TCase{12200, true}}) {
    XOptions.MillVMax_X = tc.vmax;
    std::vector<TVecCmd> cmds;
    int below = 0;
    for (int value = 1; value < 400 && below < 200; ++value) {
      const int feed = tc.byLimit ? 655350 : value * 10;
      const double divisor = 100.0 * feed * 16;
      cmds.push_back(TpFeed(feed));
      for (int dx = 1; dx < 4000; ++dx) {
        const double l = dx * len;
        bool hairBelow = false;
        if (tc.byLimit) {
          const double ms = l / tc.vmax * 62.5;
          hairBelow = ms == std::floor(ms) && l * (62.5 / tc.vmax) < ms;
        } else {
          const double num = l * 100 * 1000;
          hairBelow =
              num / divisor == std::floor(num / divisor) && num * (1 / divisor) < num / divisor;
        }
        if (!hairBelow) continue;
        cmds.push_back(TpMove(dx, 0, 0, static_cast<int>(cmds.size())));
        ++below;
      }
      if (tc.byLimit) break;
    }
    SCOPED_TRACE(testing::Message() << "axis limit " << tc.vmax);
    ASSERT_GT(below, 3);
    SetCmds(cmds);
    const int n = gToolpath.CmdCount();
    Prepare(0);
    TimeQ4Loop(0, n - 1);
    const TVecTime plain = gVecTime;
    Prepare(0);
    ASSERT_TRUE(TimeQ4Split(0, n - 1, 64, 2));
    ExpectSame(gVecTime, plain);
  }
}

// Moves whose products with the reciprocals land on a whole millisecond: at the feed, the
// blocks keep it without the divisions when the time at the feed is not below it; they divide
// where a slow axis's limit gives the millisecond and the time at the feed is below it, and
// where the product of the millisecond and the divisor is no longer exact, as when such an
// axis makes a long move take hours at a high feed.
TEST_F(VecTimeSplit, ProductsOnAWholeMillisecondAreThoseOfTheDivisions) {
  gToolpath.Step[0] = 200;
  const double len = 200;  // one step of slot 0, in length units
  struct TCase {
    const char* name;
    int vmax, percent, feedFrom, feedStep, nFeeds;
    bool byLimit;  // the limit gives the millisecond, the time at the feed is below it
  };
  const TCase cases[] = {
      {"at the feed", 400000, 100, 10, 10, 300, false},
      {"at the feed, an odd override", 400000, 73, 30, 70, 200, false},
      {"at a slow axis's limit, the feed high", 1, 250, 655350, 0, 1, true},
  };
  for (const TCase& tc : cases) {
    SCOPED_TRACE(tc.name);
    XOptions.MillVMax_X = tc.vmax;
    XOptions.MillVOvrPercent = tc.percent;
    std::vector<TVecCmd> cmds;
    int atFeed = 0, belowFeed = 0, beyondExact = 0;
    for (int i = 0; i < tc.nFeeds && cmds.size() < 3000; ++i) {
      const int feed = tc.feedFrom + i * tc.feedStep;
      const double divisor = static_cast<double>(tc.percent) * feed * 16;
      cmds.push_back(TpFeed(feed));
      for (int dx = 1; dx < 30000; dx += 1 + dx / 64) {
        const double l = dx * len;
        const double num = l * 100 * 1000;
        const double ms = std::max(num * (1 / divisor), l * (62.5 / tc.vmax));
        if (ms != std::floor(ms) || ms >= 1 << 29) continue;
        cmds.push_back(TpMove(dx, 0, 0, static_cast<int>(cmds.size())));
        ++(num >= ms * divisor ? atFeed : belowFeed);
        if (ms * divisor >= 9007199254740992.0) ++beyondExact;
      }
    }
    EXPECT_GT(tc.byLimit ? belowFeed : atFeed, 10);
    EXPECT_EQ(tc.byLimit ? atFeed : belowFeed, 0);
    EXPECT_EQ(beyondExact > 0, tc.byLimit);
    SetCmds(cmds);
    const int n = gToolpath.CmdCount();
    Prepare(0);
    TimeQ4Loop(0, n - 1);
    const TVecTime plain = gVecTime;
    Prepare(0);
    ASSERT_TRUE(TimeQ4Split(0, n - 1, 64, 2));
    ExpectSame(gVecTime, plain);
  }
}

// A move longer than the blocks' integer sums allow, or a rest that could overflow them, is
// left to the plain pass.
TEST_F(VecTimeSplit, ExtremesAreLeftToThePlainPass) {
  SetCmds({TpFeed(10), TpMove(30000, 30000, 30000, 0), TpSpecial(VCMD_M30, 0, 0, 1)});
  XOptions.MillVOvrPercent = 1;
  Prepare(0);
  EXPECT_FALSE(TimeQ4Split(0, 2, 16, 2));
  XOptions.MillVOvrPercent = 100;
  XOptions.VecTimeMoveDelayMs = 1 << 25;
  Prepare(0);
  EXPECT_FALSE(TimeQ4Split(0, 2, 16, 2));
  // The estimate itself still gives the plain pass's figures.
  int64_t ms = 0;
  double mm = 0;
  ASSERT_EQ(TimeAll(ms, mm), 1);
  Prepare(0);
  TimeQ4Loop(0, 2);
  EXPECT_EQ(ms, static_cast<int64_t>(gVecTime.TimeMs / 1000 * 1000));
}

}  // namespace
