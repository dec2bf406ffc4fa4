// What the continue dialogs show and accept: the tool's place from the zero point in the
// display unit (Y on a cylinder counted on its surface, capped), the milling resume point and
// the plunge speed's limits and reading.

#include "work/resume/continue_texts.h"

#include <gtest/gtest.h>

#include <string>

#include "common/options/options_record.h"
#include "link/work_state/work_state.h"
#include "support/fake_main_frame.h"
#include "support/options_guard.h"

namespace {

constexpr const char* kEngrFormat = "Frame: %d, coords: x = %.1lf, y = %.1lf %s";

class ContinueTexts : public ::testing::Test {
 protected:
  ContinueTexts() {
    // One motor step is 0.1 mm on X and Y (1600 / 16000 mm), 0.025 mm on Z.
    XOptions.StepX = 1600;
    XOptions.StepY = 1600;
    XOptions.StepZ = 400;
    XOptions.HStep = 0;
    XOptions.IsInches = 0;
    XOptions.IsCylMode = 0;
    XOptions.BoardIC = 0;
    XOptions.MillVMax_Z = 12000;
  }
  TOptionsGuard Options;
  TFakeMainFrame Main;
};

TEST_F(ContinueTexts, TheEngravingLineGivesTheToolsPlaceFromTheZeroPoint) {
  struct TCase {
    int Inches, Cyl, StepsRound;
    double Diam;
    std::string Text;
  };
  const TCase cases[] = {
      {0, 0, 0, 0, "Frame: 12, coords: x = 10.0, y = 5.0 mm"},
      {1, 0, 0, 0, "Frame: 12, coords: x = 0.4, y = 0.2 inch"},
      // A cylinder whose Y step covers less than 255 rotary steps: the surface length is the
      // step's.
      {0, 1, 30000, 100.0, "Frame: 12, coords: x = 10.0, y = 5.0 mm"},
      // A thin cylinder: each step counts for 255 rotary steps at most,
      // 0.5 × 255 × 2π / 40000 mm each.
      {0, 1, 40000, 1.0, "Frame: 12, coords: x = 10.0, y = 1.0 mm"},
  };
  for (const TCase& c : cases) {
    XOptions.IsInches = c.Inches;
    XOptions.IsCylMode = c.Cyl;
    XOptions.YStepsRound = c.StepsRound;
    XOptions.CylDiam = c.Diam;
    TMxState pos;
    pos.X = 1000 + 100;
    pos.Y = -200 + 50;
    EXPECT_EQ(FormatContinueEngrText(kEngrFormat, 12, pos, TWpz{1000, -200, 0}), c.Text)
        << c.Inches << " " << c.Cyl << " " << c.StepsRound;
  }
}

TEST_F(ContinueTexts, TheMillingResumePointIsShownWithYReversed) {
  TWorkState ws;
  ws.WZero[0] = 100;
  ws.WZero[1] = 200;
  ws.WZero[2] = -40;
  ws.StartPos[0] = 100 + 254;
  ws.StartPos[1] = 200 + 10;
  ws.StartPos[2] = -40 - 8;
  EXPECT_EQ(FormatMillResumePoint(ws), " X = 25.400, Y = -1.000, Z = -0.2000 mm");
  XOptions.IsInches = 1;
  EXPECT_EQ(FormatMillResumePoint(ws), " X = 1.0000, Y = -0.0394, Z = -0.00787 \"");
}

TEST_F(ContinueTexts, ThePlungeSpeedIsReadInTheUnitShownAndKeptWithinTheMachinesLimits) {
  // Z step 400 / 16000 mm on a 24000-tick board: 312 µm/s at the longest period, the
  // Z axis's 12000 µm/s above.
  const TMillZDownLimits l = MillZDownLimits();
  EXPECT_EQ(l.Lo, 312);
  EXPECT_EQ(l.Hi, 12000);
  struct TCase {
    int Inches;
    std::string Text;
    bool Ok;
    int32_t Speed;
  };
  const TCase cases[] = {
      {0, "0.04", false, 0},      // 40 µm/s: below every machine's 50
      {1, "0.04", true, 1016},    // the same text in inch/s
      {0, "0.3", false, 0},       // below this Z step's slowest
      {0, "0.35", true, 350},
      {0, "12", true, 12000},
      {0, "12.1", false, 0},      // above the Z axis's fastest
      {0, "abc", false, 0},
      {0, "", false, 0},
      {0, "1.5 mm", false, 0},
      {0, "1e300", false, 0},
      {0, " 2.5 ", true, 2500},
  };
  for (const TCase& c : cases) {
    XOptions.IsInches = c.Inches;
    int32_t speed = -1;
    EXPECT_EQ(ReadMillZDown(c.Text, speed), c.Ok) << c.Inches << " '" << c.Text << "'";
    if (c.Ok) {
      EXPECT_EQ(speed, c.Speed) << c.Text;
    }
  }
  // A fine Z step: the shortest period limits the speed (0.0375 ms, 0.01 ms on family M), and
  // the longest one's speed is below 50.
  XOptions.StepZ = 16;
  XOptions.MillVMax_Z = 500000;
  EXPECT_EQ(MillZDownLimits().Lo, 50);
  EXPECT_EQ(MillZDownLimits().Hi, 26666);
  XOptions.BoardIC = 1;
  EXPECT_EQ(MillZDownLimits().Hi, 100000);
}

TEST_F(ContinueTexts, ThePlungeSpeedEditStepsInTheUnitShown) {
  XOptions.MillVMax_Z = 12000;
  TMillZDownEdit mm = MillZDownEdit();
  EXPECT_DOUBLE_EQ(mm.Min, 0.05);
  EXPECT_DOUBLE_EQ(mm.Max, 12.0);
  EXPECT_DOUBLE_EQ(mm.Step, 0.1);
  EXPECT_EQ(FormatMillZDown(300), "0.3");
  EXPECT_EQ(MillZDownUnitText(), "mm/s");
  XOptions.IsInches = 1;
  TMillZDownEdit inch = MillZDownEdit();
  EXPECT_DOUBLE_EQ(inch.Max, 12.0 / 25.4);
  EXPECT_DOUBLE_EQ(inch.Step, 0.01);
  EXPECT_EQ(FormatMillZDown(2540), "0.10");
  EXPECT_EQ(MillZDownUnitText(), "inch/s");
}

}  // namespace
