#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "common/frame/ui_services.h"
#include "support/scripted_ui.h"
#include "toolpath/time/vec_planner.h"
#include "vec_time_fixture.h"

namespace {

class PlanTime : public TVecTimeTest {
 protected:
  void SetUp() override {
    TVecTimeTest::SetUp();
    XOptions.BoardIC = 1;
  }
  // The planner's estimate of the whole list: 1 on success.
  int Estimate(const std::vector<TVecCmd>& cmds) {
    SetCmds(cmds);
    return DoVectorsTime(0, gToolpath.CmdCount() - 1, nullptr);
  }
  TScriptedUi Ui;
};

// The list ends, however long it is, before a stop code: the estimate fails at once and says
// why, and GetVectorsTime fails with it.
TEST_F(PlanTime, CommandsEndingWithoutAStopFailWithCode26) {
  for (const int n : {1, 19, 20, 40, 45, 250}) {
    for (const int last : {-1, int{VCMD_M0}, int{VCMD_M1}, int{VCMD_DWELL}}) {
      SCOPED_TRACE(testing::Message() << n << " moves, then " << last);
      std::vector<TVecCmd> cmds = {TpFeed(20000)};
      for (int i = 0; i < n; ++i) cmds.push_back(TpMove(i % 2 ? 500 : 0, 300, 0, 0));
      if (last >= 0) cmds.push_back(TpSpecial(last, 1, 0, 0));
      SetCmds(cmds);
      int64_t ms = 7;
      double mm = 7;
      const size_t shown = Ui.Shown().size();
      Ui.Answer(IDOK);
      EXPECT_EQ(gToolpath.GetVectorsTime(0, -1, ms, &mm), 0);
      EXPECT_EQ(ms, 0);
      EXPECT_EQ(gVecPlanner.ErrCode, PLAN_ERR_NO_STOP);
      ASSERT_EQ(Ui.Shown().size(), shown + 1);
      EXPECT_EQ(Ui.Shown().back().Text, "Tool trajectory calculation error, code 26");
      EXPECT_EQ(Ui.Shown().back().Caption, "Error");
      EXPECT_EQ(gVecTime.Source, nullptr);
    }
  }
}

// A programmed pause stops the machine and restarts the planner: it adds no time, and the two
// parts take what each takes alone.
TEST_F(PlanTime, PauseAddsNoTimeAndBothPartsAreSummed) {
  const std::vector<TVecCmd> a = {TpFeed(20000), TpMove(3000, 0, 0, 0), TpMove(2000, 2000, 0, 0),
                                  TpMove(100, 0, 0, 0)};
  const std::vector<TVecCmd> b = {TpFeed(20000), TpMove(-1000, 0, 0, 0), TpFeed(8000),
                                  TpMove(-4000, -2000, 0, 0)};
  const TVecCmd end = TpSpecial(VCMD_M30, 0, 0, 0);
  std::vector<TVecCmd> first = a, second = b;
  first.push_back(end);
  second.push_back(end);
  ASSERT_EQ(Estimate(first), 1);
  const double t1 = gVecTime.TimeSec, l1 = gVecTime.LengthMkm;
  ASSERT_EQ(Estimate(second), 1);
  const double t2 = gVecTime.TimeSec, l2 = gVecTime.LengthMkm;
  for (const int pause : {VCMD_M0, VCMD_M1}) {
    std::vector<TVecCmd> both = a;
    both.push_back(TpSpecial(pause, 0, 0, 0));
    both.insert(both.end(), b.begin(), b.end());
    both.push_back(end);
    ASSERT_EQ(Estimate(both), 1) << pause;
    EXPECT_NEAR(gVecTime.TimeSec, t1 + t2, 1e-9) << pause;
    EXPECT_NEAR(gVecTime.LengthMkm, l1 + l2, 1e-6) << pause;
  }
  EXPECT_TRUE(Ui.Shown().empty());
}

// A programme of moves at one feed takes at least its length over the feed, and more for the
// ramps; a dwell or a spindle command adds no time.
TEST_F(PlanTime, TimeIsAtLeastTheLengthOverTheFeed) {
  ASSERT_EQ(Estimate({TpFeed(10000), TpMove(2000, 0, 0, 0), TpSpecial(VCMD_DWELL, 4, 0, 0),
                      TpMove(0, 2000, 0, 0), TpSpecial(VCMD_SPINDLE_CW, 0, 1000, 0),
                      TpMove(-2000, 0, 0, 0), TpSpecial(VCMD_M2, 0, 0, 0)}),
            1);
  EXPECT_NEAR(gVecTime.LengthMkm, 60000, 1e-6);
  EXPECT_GT(gVecTime.TimeSec, 6.0);
  EXPECT_LT(gVecTime.TimeSec, 6.5);
  EXPECT_NEAR(gVecTime.MaxFeed, 10000, 1e-3);
}

// Random programmes: the planner finishes without an error, its length covers every move
// (phases are cut at whole steps) and no speed goes above the feeds.
TEST_F(PlanTime, RandomToolpathsAreTimedWholly) {
  std::mt19937 rng(26);
  std::uniform_int_distribution<int> delta(-3000, 3000), pick(0, 99), feed(50, 6000);
  for (const int mode : {MD_MILL, MD_ENGRAVE}) {
    XOptions.Mode = mode;
    const int axes = mode == MD_MILL ? 3 : 2;
    for (int run = 0; run < 12; ++run) {
      SCOPED_TRACE(testing::Message() << "mode " << mode << ", run " << run);
      std::vector<TVecCmd> cmds = {TpFeed(feed(rng) * 10)};
      double length = 0;
      int topFeed = cmds[0].Value() * 10;
      for (int i = 0; i < 400; ++i) {
        const int p = pick(rng);
        if (p < 6) {
          cmds.push_back(TpFeed(feed(rng) * 10));
          topFeed = std::max(topFeed, cmds.back().Value() * 10);
          continue;
        }
        if (p < 8) {
          cmds.push_back(TpSpecial(p == 6 ? VCMD_M0 : VCMD_COOLANT_ON, 0, 0, 0));
          continue;
        }
        int d[3];
        for (int& v : d) v = pick(rng) < 30 ? 0 : (pick(rng) < 40 ? delta(rng) / 50 : delta(rng));
        cmds.push_back(TpMove(d[0], d[1], d[2], 0));
        double sum = 0;
        for (int k = 0; k < axes; ++k) sum += static_cast<double>(d[k]) * d[k];
        length += std::sqrt(sum) * kStep * 0.0625;
      }
      cmds.push_back(TpSpecial(VCMD_M30, 0, 0, 0));
      // Without a main frame a vector layer's feed commands all carry 10 mm/s.
      if (mode == MD_ENGRAVE) topFeed = 10000;
      ASSERT_EQ(Estimate(cmds), 1) << "code " << gVecPlanner.ErrCode;
      EXPECT_GE(gVecTime.LengthMkm, length * (1 - 1e-12));
      EXPECT_LE(gVecTime.LengthMkm, length * 1.02);
      EXPECT_LE(gVecTime.MaxFeed, topFeed + 0.5);
      EXPECT_GE(gVecTime.TimeSec, length / topFeed);
    }
  }
  EXPECT_TRUE(Ui.Shown().empty());
}

// A spindle or coolant command between cuts: the machine does not stop for it, so a long cut
// before it and a short one after it still make a delayed start, which must find its room.
// Wandering cuts of 0.1 to 5 mm with reversals, plunges, feed changes, rapid moves and such a
// command every 1000 commands, with slow axis starts; the window of such a programme where
// this happens.
TEST_F(PlanTime, SpecialsBetweenCutsLeaveRoomForADelayedStart) {
  XOptions.MillVMax_X = XOptions.MillVMax_Y = 50000;
  XOptions.MillVMax_Z = 20000;
  XOptions.MillVStart_X = XOptions.MillVStart_Z = 8000;
  XOptions.MillVStart_Y = 5000;
  gToolpath.Step[0] = 200;
  gToolpath.Step[1] = gToolpath.Step[2] = 100;
  const int from = 1678990, to = 1679110;
  std::vector<TVecCmd> cmds;
  TVecCmd feed = TpFeed(20000);
  uint32_t seed = 2026;
  int dirX = 1, dirY = 1;
  auto add = [&](int i, const TVecCmd& c) {
    if (i < from) {
      if (c.Dz == VEC_SPECIAL && (c.Dx & 0xFF) == VCMD_FEED) feed = c;
    } else {
      if (cmds.empty()) cmds.push_back(feed);
      cmds.push_back(c);
    }
  };
  for (int i = 0; i < to; ++i) {
    seed = seed * 1103515245u + 12345u;
    const int r = static_cast<int>((seed >> 8) % 1000);
    if (i % 1000 == 999) {
      add(i, TpSpecial(r < 500 ? VCMD_COOLANT_ON : VCMD_SPINDLE_CW, 0, 1200, 0));
    } else if (i % 200 == 199) {
      add(i, TpSpecial(VCMD_FEED, 1, 2000, 0));
      add(i, TpMove(dirX * 20000, dirY * 5000, 0, 0));
      ++i;
    } else if (i % 50 == 0) {
      add(i, TpFeed(5000 + r * 50));
    } else if (r < 20) {
      add(i, TpMove(0, 0, r < 10 ? -500 : 500, 0));
    } else {
      if (r < 60) dirX = -dirX;
      if (r > 960) dirY = -dirY;
      const int len = 10 + static_cast<int>((seed >> 4) % 490);
      add(i, TpMove(dirX * len, dirY * (len * (r % 7)) / 6, 0, 0));
    }
  }
  cmds.push_back(TpSpecial(VCMD_M30, 0, 0, 0));
  ASSERT_EQ(Estimate(cmds), 1) << "code " << gVecPlanner.ErrCode << " at " << gVecPlanner.NextRead;
  EXPECT_TRUE(Ui.Shown().empty());
}

// The steps of a segment's phases add up to its deltas, whatever the phase distances.
TEST_F(PlanTime, PhaseStepsAddUpToTheDeltas) {
  std::mt19937 rng(2026);
  std::uniform_int_distribution<int> delta(-32766, 32766), zero(0, 3);
  std::uniform_real_distribution<double> share(0, 1);
  gVecPlanner.NAxes = 3;
  const int steps[3] = {160, 200, 80};
  for (int k = 0; k < 3; ++k) gVecPlanner.Step[k] = steps[k];
  for (int run = 0; run < 2000; ++run) {
    TPlanSeg s;
    for (int k = 0; k < 3; ++k) {
      s.Delta[k] = zero(rng) == 0 ? 0 : delta(rng) >> (run % 12);
      s.Len[k] = s.Delta[k] * steps[k];
    }
    s.L = VecLength(s.Len);
    if (s.L == 0) continue;
    double dist[PHASE_COUNT];
    double left = s.L;
    for (int ph = 0; ph < PHASE_COUNT - 1; ++ph) {
      dist[ph] = share(rng) < 0.3 ? 0 : left * share(rng);
      left -= dist[ph];
    }
    dist[PHASE_COUNT - 1] = left;
    int32_t got[PHASE_COUNT][3];
    const int n = SplitPhaseSteps(s, dist, got);
    if (!n) continue;
    for (int k = 0; k < 3; ++k) {
      int64_t sum = 0;
      for (int ph = 0; ph < PHASE_COUNT; ++ph) sum += got[ph][k];
      EXPECT_EQ(sum, s.Delta[k]) << "run " << run << ", axis " << k;
    }
  }
}

}  // namespace
