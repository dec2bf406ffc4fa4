// The switchable questions before a start: when each is asked and what its answer means.

#include <gtest/gtest.h>

#include <functional>

#include "common/options/options_record.h"
#include "common/texts/string_table.h"
#include "work/start/prestart_questions.h"
#include "work/start/start_test_env.h"

namespace {

class PrestartQuestionsTest : public TStartTest {};

TEST_F(PrestartQuestionsTest, EachQuestionAsksOnlyWhenItsSwitchAndConditionHold) {
  const int slot = AddPictureLayer();
  TLayer& layer = gLayers->GetLyr(slot);
  struct TCase {
    const char* Name;
    std::function<void()> Set;  // makes the condition hold (the switches stay off)
    int* Switch;
    std::function<int()> Ask;
    int TextId;
  };
  TOptions& o = XOptions;
  const TCase cases[] = {
      {"Q1 engraving", [&] { o.IsLaserEngrave = o.IsLaserScan = 1; },
       &o.IsShowWarnLaserSensorVert, [] { return AskLaserSensorWarn(false); }, 1306},
      {"Q1 contour", [&] { o.IsLaserEngrave = o.IsLaserScan = 1; },
       &o.IsShowWarnLaserSensorVert, [] { return AskLaserSensorWarn(true); }, 718},
      {"Q2", [&] { o.IsZCtl = 0; }, &o.IsShowWarnNoLevelCtl, [] { return AskNoLevelControl(); },
       504},
      {"Q3", [&] { o.IsSetAutoClrn = 0; }, &o.IsShowWarnNoAutoClrnce,
       [] { return AskNoAutoClearance(); }, 196},
      {"Q6", [&] { o.IsRepeatPass = 1; layer.Material.NPasses = 2; }, &o.IsShowWarnManyPasses,
       [&] { return AskManyPasses(layer); }, 259},
      {"Q10 tube", [&] { o.IsLaserEngrave = 1; o.LaserType = 0; o.IsLaserPumpSensor = 0; },
       &o.IsShowWarnLaserPressureSensorOff, [] { return AskLaserCoolingSensor(); }, 153},
      {"Q10 diode", [&] { o.IsLaserEngrave = 1; o.LaserType = 1; o.IsLaserPumpSensor = 0; },
       &o.IsShowWarnLaserPressureSensorOff, [] { return AskLaserCoolingSensor(); }, 1335},
      {"Q11", [&] {
         o.IsLaserEngrave = 1;
         o.LaserType = 0;
         o.IsLaserScan = 0;
         o.LaserScanOfsX_Mkm = o.LaserScanOfsY_Mkm = 0;
       },
       &o.IsShowWarnLaserScanOfs, [] { return AskSensorProbeOffsets(); }, 753},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    const TOptions saved = XOptions;
    c.Set();
    {
      // Switched off: nothing is asked and the start goes on.
      TScriptedUi ui;
      EXPECT_EQ(c.Ask(), 1);
      EXPECT_TRUE(ui.Shown().empty());
    }
    *c.Switch = 1;
    for (const int answer : {IDYES, IDNO}) {
      TScriptedUi ui;
      ui.Answer(answer);
      EXPECT_EQ(c.Ask(), answer == IDYES ? 1 : 0);
      ASSERT_EQ(ui.Shown().size(), 1u);
      EXPECT_EQ(ui.Shown()[0].Text, LoadStr(c.TextId));
      EXPECT_EQ(ui.Shown()[0].Caption, LoadStr(811));
    }
    // A resumed task is not asked the questions of a fresh start again (Q10, Q11, Q6).
    gWorkThread.Command.IsResume_Continue = true;
    if (c.TextId == 153 || c.TextId == 1335 || c.TextId == 753 || c.TextId == 259) {
      TScriptedUi ui;
      EXPECT_EQ(c.Ask(), 1);
      EXPECT_TRUE(ui.Shown().empty());
    }
    gWorkThread.Command.IsResume_Continue = false;
    XOptions = saved;
  }
}

TEST_F(PrestartQuestionsTest, ConditionsThatDoNotHoldAskNothing) {
  SwitchWarnings(1);
  const int slot = AddPictureLayer();
  TLayer& layer = gLayers->GetLyr(slot);
  TOptions& o = XOptions;
  o.IsLaserEngrave = 0;
  o.IsZCtl = 1;
  o.IsSetAutoClrn = 1;
  o.IsRepeatPass = 0;
  layer.CellMode = 0;
  EXPECT_EQ(AskLaserSensorWarn(false), 1);
  EXPECT_EQ(AskNoLevelControl(), 1);
  EXPECT_EQ(AskNoAutoClearance(), 1);
  EXPECT_EQ(AskManyPasses(layer), 1);
  EXPECT_EQ(AskCellMode(layer), 1);
  EXPECT_EQ(AskLaserCoolingSensor(), 1);
  EXPECT_EQ(AskSensorProbeOffsets(), 1);
  EXPECT_EQ(AskScanGridWpzShift(), 1);
  EXPECT_EQ(AskUseScanSurface(), 1);
  // Laser engraving never asks about the level sensor; a probe offset set asks nothing.
  o.IsLaserEngrave = 1;
  o.IsZCtl = 0;
  o.IsLaserPumpSensor = 1;
  o.LaserType = 0;
  o.LaserScanOfsX_Mkm = 100;
  EXPECT_EQ(AskNoLevelControl(), 1);
  EXPECT_EQ(AskLaserCoolingSensor(), 1);
  EXPECT_EQ(AskSensorProbeOffsets(), 1);
  EXPECT_TRUE(Ui.Shown().empty());
}

}  // namespace
