// The questions that offer to change the options before laser work.

#include <gtest/gtest.h>

#include "common/options/options_record.h"
#include "common/texts/string_table.h"
#include "work/start/laser_option_questions.h"
#include "work/start/start_test_env.h"

namespace {

// Checks two questions that may rewrite the laser options: one about the default step and power
// source, the other about the level sensor. A return of 1 lets the start go on and 0 stops it;
// accepting a change also gives 0, since the operator is sent to an options page instead. Accepted
// changes are traced through XOptions, the difference bits in gWorkThread.Results.SetDifWords and
// the page recorded by Frame. The fixture starts from clear difference bits, the warning switched
// on, laser type 0 and a board that can scan.
class LaserOptionQuestionsTest : public TStartTest {
 protected:
  void SetUp() override {
    TStartTest::SetUp();
    gWorkThread.Results.SetDifWords = {};
    XOptions.IsShowWarnLaserOptions = 1;
    XOptions.LaserType = 0;
    XOptions.BoardIC = 1;
  }
};

TEST_F(LaserOptionQuestionsTest, TheLaserDefaultsAreAskedUnlessStepAndPowerSourceFit) {
  struct TCase {
    const char* Name;
    int StepX, Pwr, LaserType, Switch;
    bool Asks;
  } const cases[] = {
      {"0.1 mm step, no power source", 1600, 0, 0, 1, true},
      {"0.1 mm step on 48 V", 1600, 2, 0, 1, false},
      {"coarser step on 36 V", 3200, 1, 0, 1, true},
      {"diode laser", 3200, 0, 1, 1, false},
      {"switched off", 3200, 0, 0, 0, false},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    XOptions.StepX = c.StepX;
    XOptions.Pwr = c.Pwr;
    XOptions.LaserType = c.LaserType;
    XOptions.IsShowWarnLaserOptions = c.Switch;
    TScriptedUi ui;
    if (c.Asks) ui.Answer(IDNO);
    // The result is 1 in all rows, because No declines the change without stopping the work.
    EXPECT_EQ(AskLaserDefaultOptions(), 1);
    ASSERT_EQ(ui.Shown().size(), c.Asks ? 1u : 0u);
    if (c.Asks) {
      EXPECT_EQ(ui.Shown()[0].Text, LoadStr(1039));
      const TChangeOptionsWarning w = ui.ChangeOptionsWarnings().at(0);
      EXPECT_EQ(w.Caption, "Warning");
      EXPECT_TRUE(w.ShowCheckBox);
      EXPECT_FALSE(w.ExitButton);
    }
  }
}

TEST_F(LaserOptionQuestionsTest, ChangingTheLaserDefaultsSetsThemMarksThemAndOpensTheOptions) {
  XOptions.StepX = 3200;
  XOptions.Pwr = 0;
  // A bit set beforehand shows that new marks are added to the word and do not replace it: 0x100 |
  // 0x44001 = 0x44101.
  gWorkThread.Results.SetDifWords[0] = 0x100;
  {
    // Escape changes nothing and stops.
    TScriptedUi ui;
    ui.Answer(IDCANCEL);
    EXPECT_EQ(AskLaserDefaultOptions(), 0);
    EXPECT_EQ(XOptions.StepX, 3200);
    EXPECT_TRUE(Frame->OptionsPages.empty());
  }
  TScriptedUi ui;
  ui.Answer(IDYES);
  // Yes returns 0 just as Escape does; what tells them apart is the changed options, the marks and
  // the opened page.
  EXPECT_EQ(AskLaserDefaultOptions(), 0);
  EXPECT_EQ(XOptions.StepX, 1600);
  EXPECT_EQ(XOptions.Pwr, 1);
  EXPECT_EQ(gWorkThread.Results.SetDifWords[0], 0x44101);
  EXPECT_EQ(Frame->OptionsPages, std::vector<int>{13});
}

TEST_F(LaserOptionQuestionsTest, TickingTheLaserDefaultsBoxSwitchesThemOff) {
  XOptions.StepX = 3200;
  TScriptedUi ui;
  ui.TickDoNotShowAgain();
  ui.Answer(IDNO);
  EXPECT_EQ(AskLaserDefaultOptions(), 1);
  EXPECT_EQ(XOptions.IsShowWarnLaserOptions, 0);
  // The second call has no scripted answer left and must pass without a window, so the count of
  // shown questions stays at 1.
  EXPECT_EQ(AskLaserDefaultOptions(), 1);
  EXPECT_EQ(ui.Shown().size(), 1u);
}

TEST_F(LaserOptionQuestionsTest, TheLaserSensorMustBeOnAndTheKBoardCannotScan) {
  {
    // Board family K: an error, whatever the sensor.
    XOptions.BoardIC = 0;
    // The sensor is on here, so the refusal can come from the board alone. It is a plain message,
    // not an offer to change options.
    XOptions.IsLaserScan = 1;
    TScriptedUi ui;
    ui.Answer(IDOK);
    EXPECT_EQ(AskLaserSensorOn(), 0);
    ASSERT_EQ(ui.Shown().size(), 1u);
    EXPECT_EQ(ui.Shown()[0].Text, "Mode is not supported for K type control board");
    EXPECT_EQ(ui.Shown()[0].Caption, "Warning");
    EXPECT_TRUE(ui.ChangeOptionsWarnings().empty());
  }
  XOptions.BoardIC = 1;
  {
    TScriptedUi ui;
    EXPECT_EQ(AskLaserSensorOn(), 1);
    EXPECT_TRUE(ui.Shown().empty());
  }
  XOptions.IsLaserScan = 0;
  for (const int answer : {IDNO, IDCANCEL}) {
    // "Exit" and Escape stop and change nothing.
    TScriptedUi ui;
    ui.TickDoNotShowAgain();
    ui.Answer(answer);
    EXPECT_EQ(AskLaserSensorOn(), 0);
    const TChangeOptionsWarning w = ui.ChangeOptionsWarnings().at(0);
    EXPECT_EQ(w.Text, LoadStr(1040));
    EXPECT_FALSE(w.ShowCheckBox);
    EXPECT_TRUE(w.ExitButton);
    EXPECT_EQ(XOptions.IsLaserScan, 0);
    // Without its box the question has no switch to clear.
    EXPECT_EQ(XOptions.IsShowWarnLaserOptions, 1);
  }
  TScriptedUi ui;
  ui.Answer(IDYES);
  EXPECT_EQ(AskLaserSensorOn(), 0);
  EXPECT_EQ(XOptions.IsLaserScan, 1);
  // The exact value also shows that the two refused rounds above marked nothing, as the word was
  // clear at setup.
  EXPECT_EQ(gWorkThread.Results.SetDifWords[0], 0x10000);
  EXPECT_EQ(Frame->OptionsPages, std::vector<int>{21});
}

}  // namespace
