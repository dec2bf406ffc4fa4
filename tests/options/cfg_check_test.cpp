// The speeds the controller's step timer can produce: a speed out of reach is corrected to the
// bound it broke, marked by its name, and reported by group; the engraving tools' dividers come
// down to the machine's.

#include "options/cfg_check.h"

#include <gtest/gtest.h>

#include "common/motion/step_dividers.h"
#include "common/options/options_record.h"

namespace {

TEST(CfgCheck, FeedPeriodCorrectsOnlySpeedsOutsideTheTimersRange) {
  struct TCase {
    int Board, Speed;
    int64_t Step;
    bool PerSecond;
    bool Corrected;
    int Want;
  };
  // Family M: K = 25000 / 16 = 1562, periods 250 .. 2000000; family K: 1500, 900 .. 1920000.
  const TCase cases[] = {
      {1, 0, 100, false, true, 1562 * 100 * 60 / 250},
      {1, -5, 100, false, true, 1562 * 100 * 60 / 250},
      {0, 0, 100, false, true, 1500 * 100 * 60 / 900},
      {1, 1000, 100, false, false, 1000},
      {1, 37488, 100, false, false, 37488},  // exactly the lower bound's speed
      {1, 37489, 100, false, true, 37488},
      // Too slow: rounded up, or the corrected speed would still be too slow.
      {1, 1, 100, false, true, (1562 * 100 * 60 + 2000000 - 1) / 2000000},
      {0, 1, 100, true, true, (1500 * 100 * 1000 + 1920000 - 1) / 1920000},
      {1, 1000, 100, true, false, 1000},
  };
  for (const TCase& c : cases) {
    int speed = c.Speed;
    EXPECT_EQ(CheckFeedPeriod(speed, c.Step, c.PerSecond, c.Board), c.Corrected) << c.Speed;
    EXPECT_EQ(speed, c.Want) << c.Speed << " on board " << c.Board;
    EXPECT_FALSE(CheckFeedPeriod(speed, c.Step, c.PerSecond, c.Board)) << "corrected for good";
  }
  EXPECT_EQ(FeedPeriodScale(1), 1562);
  EXPECT_EQ(FeedPeriodScale(0), 1500);
}

TEST(CfgCheck, DefaultsOfEveryBoardPassUnchanged) {
  for (int index = 0; index < 4; ++index) {
    int board = 0, drive = 0;
    ASSERT_TRUE(BoardIndexToIc(index, board, drive));
    TOptions o;
    o.SetDefaults(board, drive);
    const TOptions before = o;
    TCfgMarks marks{};
    EXPECT_EQ(CheckMachineCfg(o, OG_GROUPS, marks), 0) << index;
    EXPECT_EQ(marks, TCfgMarks{}) << index;
    EXPECT_TRUE(o == before) << index;
  }
}

TEST(CfgCheck, AnUnreachableSpeedIsCorrectedMarkedAndReported) {
  TOptions o;
  o.SetDefaults(1, 0);
  o.VxFast = 100000000;
  o.ScanOpt.VzSurf = 0;
  TCfgMarks marks{};
  EXPECT_EQ(CheckMachineCfg(o, OG_VELOCITY | OG_SCAN3D, marks), 1);
  EXPECT_LT(o.VxFast, 100000000);
  EXPECT_GT(o.ScanOpt.VzSurf, 0);
  // The corrected values pass the next check.
  TCfgMarks again{};
  EXPECT_EQ(CheckMachineCfg(o, OG_VELOCITY | OG_SCAN3D, again), 0);
  const std::array<std::string, N_CFG_CHECK_GROUPS> captions = {
      "Motor drives", "Velocities", "Impact engraving", "Laser, diode", "Milling", "3D scanner"};
  EXPECT_EQ(FormatCfgCorrections(marks, captions), "Velocities (VxFast)\n3D scanner (VzSurf)\n");

  // Never failing: corrected and marked all the same.
  o.VxSlow = 0;
  TCfgMarks kept{};
  EXPECT_EQ(CheckMachineCfg(o, OG_VELOCITY | OG_NEVER_FAILS, kept), 0);
  EXPECT_GT(o.VxSlow, 0);
  std::string line;
  JoinFlagNames(line, kept, OG_VELOCITY);
  EXPECT_EQ(line, " (VxSlow)\n");
  line.clear();
  JoinFlagNames(line, kept, OG_MILL);
  EXPECT_EQ(line, "\n");
}

TEST(CfgCheck, ToolDividersComeDownToTheMachinesWithTheANibbleFollowingY) {
  TOptions o;
  o.SetDefaults(1, 0);
  o.HStep = 0x1211;  // X/2, Y/2, Z/4, A/2
  o.StepZ = 400;     // Z/4 leaves 100 fine units per step
  o.HStepImpact = 0x4443;
  o.HStepLaser = 0x1111;
  TCfgMarks marks{};
  CheckMachineCfg(o, OG_IMPACT | OG_LASER | OG_NEVER_FAILS, marks);
  EXPECT_EQ(o.HStepImpact, 0x1211);
  EXPECT_EQ(o.HStepLaser, 0x1111);
  for (int position : {0, 1, 2}) EXPECT_TRUE(marks[static_cast<size_t>(position)] & OG_IMPACT);
  for (int position : {0, 1, 2}) EXPECT_FALSE(marks[static_cast<size_t>(position)] & OG_LASER);
}

}  // namespace
