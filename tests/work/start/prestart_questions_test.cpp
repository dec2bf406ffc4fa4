// The switchable questions before a start: when each is asked and what its answer means.

#include <gtest/gtest.h>

#include <functional>

#include "common/options/options_record.h"
#include "common/texts/string_table.h"
#include "work/start/prestart_questions.h"
#include "work/start/start_test_env.h"

namespace {

// Checks the yes-or-no questions put before a start, where 1 means go on and 0 means stop. A
// question appears when its own switch in XOptions is on and its condition holds; otherwise it
// answers 1 silently. A table drives the plain questions through the same rounds, and separate
// tests cover the scan grid's zero point shift and the offer of an unused surface profile.
// TScriptedUi supplies answers and records what was shown, so a silent question is proved by an
// empty record.
class PrestartQuestionsTest : public TStartTest {};

TEST_F(PrestartQuestionsTest, EachQuestionAsksOnlyWhenItsSwitchAndConditionHold) {
  const int slot = AddPictureLayer();
  TLayer& layer = gLayers->GetLyr(slot);
  struct TCase {
    const char* Name;
    std::function<void()> Set;  // makes the condition hold (the switches stay off)
    // Points into the global XOptions itself. The pointer stays valid when the options are
    // restored, because the restore assigns over the same object.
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
         // Unlike Q1, this question needs the level sensor off, and both probe offsets at 0; a
         // single non-zero offset would silence it.
         o.IsLaserEngrave = 1;
         o.LaserType = 0;
         o.IsLaserScan = 0;
         o.LaserScanOfsX_Mkm = o.LaserScanOfsY_Mkm = 0;
       },
       &o.IsShowWarnLaserScanOfs, [] { return AskSensorProbeOffsets(); }, 753},
      {"Q12", [&] { o.Mode = MD_MILL; }, &o.IsShowWarnMillScanOfs,
       [] { return AskScanProbeOffsets(0, 0); }, 682},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // All options are copied before the row changes them and put back at its end, so rows cannot
    // influence each other through XOptions. The layer is outside this copy: the NPasses of 2 set
    // for Q6 stays, which the rows after it do not read through their calls.
    const TOptions saved = XOptions;
    c.Set();
    {
      // Switched off: nothing is asked and the start goes on.
      TScriptedUi ui;
      EXPECT_EQ(c.Ask(), 1);
      EXPECT_TRUE(ui.Shown().empty());
    }
    *c.Switch = 1;
    // Escape is taken as No.
    for (const int answer : {IDYES, IDNO, IDCANCEL}) {
      TScriptedUi ui;
      ui.Answer(answer);
      EXPECT_EQ(c.Ask(), answer == IDYES ? 1 : 0);
      ASSERT_EQ(ui.Shown().size(), 1u);
      EXPECT_EQ(ui.Shown()[0].Text, LoadStr(c.TextId));
      EXPECT_EQ(ui.Shown()[0].Caption, LoadStr(811));
    }
    {
      // Ticking "Do not show this message again" switches the question off at once.
      TScriptedUi ui;
      ui.TickDoNotShowAgain();
      ui.Answer(IDYES);
      EXPECT_EQ(c.Ask(), 1);
      EXPECT_EQ(*c.Switch, 0);
      // With the switch now 0 the repeated call has to pass unasked, so one scripted answer serves
      // both calls and the count stays 1.
      EXPECT_EQ(c.Ask(), 1);
      EXPECT_EQ(ui.Shown().size(), 1u);
      *c.Switch = 1;
    }
    // A resumed task is not asked the questions of a fresh start again (Q10, Q11, Q12, Q6).
    gWorkThread.Command.IsResume_Continue = true;
    // The text number identifies the question here. A new row for a question that a resumed task
    // skips needs its number added to this condition, or the resume check is left out for it.
    if (c.TextId == 153 || c.TextId == 1335 || c.TextId == 753 || c.TextId == 259 ||
        c.TextId == 682) {
      TScriptedUi ui;
      EXPECT_EQ(c.Ask(), 1);
      EXPECT_TRUE(ui.Shown().empty());
    }
    // The resume flag lives outside XOptions, so restoring the options would not clear it and the
    // next row would run as a resumed task.
    gWorkThread.Command.IsResume_Continue = false;
    XOptions = saved;
  }
}

TEST_F(PrestartQuestionsTest, ConditionsThatDoNotHoldAskNothing) {
  // All these warnings are switched on first, so the silence below is owed to the conditions and
  // not to the switches.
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
  // One offset is enough to count as set; Y is not touched here.
  o.LaserScanOfsX_Mkm = 100;
  EXPECT_EQ(AskNoLevelControl(), 1);
  EXPECT_EQ(AskLaserCoolingSensor(), 1);
  EXPECT_EQ(AskSensorProbeOffsets(), 1);
  // The scanner's probe offsets are asked about in milling only, and only when both are 0.
  o.IsShowWarnMillScanOfs = 1;
  EXPECT_EQ(AskScanProbeOffsets(0, 0), 1);
  o.Mode = MD_MILL;
  // Either coordinate alone silences the question, and a negative offset counts as well as a
  // positive one.
  EXPECT_EQ(AskScanProbeOffsets(0, 5), 1);
  EXPECT_EQ(AskScanProbeOffsets(-5, 0), 1);
  // One check at the end covers all the calls above, since they share the fixture's Ui.
  EXPECT_TRUE(Ui.Shown().empty());
}

TEST_F(PrestartQuestionsTest, TheScanGridQuestionAllowsHalfAMillimetreOfZeroPointShift) {
  TOptions& o = XOptions;
  o.IsShowWarnPrescanWZero = 1;
  o.IsMillScanGridOn = 1;
  o.Mode = MD_MILL;
  Work.ScanGrid = true;
  // The current zero point, against which the grid's own is compared. The height 7 has no
  // counterpart in the rows and must not cause a question.
  Window.SetWPZ({100, 200, 7});
  const std::string shifted =
      "Current workiece zero point is differ than for surface scaning. The distance is:\n"
      " x = %s, y = %s mm\n\nContinue work anyway?";
  auto shiftText = [&](const char* x, const char* y) {
    std::string t = shifted;
    // Each replacement removes the first remaining placeholder, so x has to be filled in before y.
    t.replace(t.find("%s"), 2, x);
    t.replace(t.find("%s"), 2, y);
    return t;
  };
  struct TCase {
    const char* Name;
    int StepX, StepY;  // 1/16000 mm: 4000 is 250 um, 4008 is 250.5 um
    TScanGridWpz Scan;
    std::string Text;  // empty: nothing asked
  } const cases[] = {
      {"500 um in x", 4000, 1600, {102, 200}, ""},
      {"500 um back in x", 4000, 1600, {98, 200}, ""},
      {"501 um in x", 4008, 1600, {102, 200}, shiftText("0.501", "0.000")},
      {"501 um back in y", 1600, 4008, {100, 198}, shiftText("0.000", "-0.501")},
      {"no zero point with the grid", 1600, 1600, {},
       "Workpiece zero point for surface scan profile is not defined."},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    o.StepX = c.StepX;
    o.StepY = c.StepY;
    Work.ScanGridWpz = c.Scan;
    TScriptedUi ui;
    if (!c.Text.empty()) ui.Answer(IDNO);
    EXPECT_EQ(AskScanGridWpzShift(), c.Text.empty() ? 1 : 0);
    const auto shown = ui.Shown();
    ASSERT_EQ(shown.size(), c.Text.empty() ? 0u : 1u);
    if (!shown.empty()) {
      EXPECT_EQ(shown[0].Text, c.Text);
      EXPECT_EQ(shown[0].Caption, "Warning");
    }
  }
  // Far off, nothing is asked without the switch, without the applied grid, or in engraving
  // with another level mode than the prescanned surface; that mode asks.
  Work.ScanGridWpz = {};
  TScriptedUi ui;
  o.IsShowWarnPrescanWZero = 0;
  EXPECT_EQ(AskScanGridWpzShift(), 1);
  o.IsShowWarnPrescanWZero = 1;
  o.IsMillScanGridOn = 0;
  EXPECT_EQ(AskScanGridWpzShift(), 1);
  o.IsMillScanGridOn = 1;
  o.Mode = MD_ENGRAVE;
  o.ZCtlMode = 0;
  EXPECT_EQ(AskScanGridWpzShift(), 1);
  EXPECT_TRUE(ui.Shown().empty());
  o.ZCtlMode = 1;
  ui.Answer(IDYES);
  EXPECT_EQ(AskScanGridWpzShift(), 1);
  EXPECT_EQ(ui.Shown().size(), 1u);
}

TEST_F(PrestartQuestionsTest, AnInactiveSurfaceProfileIsOfferedAndCancelStops) {
  XOptions.IsMillScanGridOn = 0;
  Work.ScanGrid = true;
  for (const int answer : {IDYES, IDNO, IDCANCEL}) {
    SCOPED_TRACE(answer);
    // The list of applied profiles belongs to the fixture and outlives the round, so it is emptied
    // to show what this answer did.
    Work.SurfaceShown.clear();
    TScriptedUi ui;
    ui.Answer(answer);
    // Yes applies the profile and goes on, No goes on without it, and Cancel alone stops. The
    // recorded request leaves IsMillScanGridOn at 0, which is why the next round asks again.
    EXPECT_EQ(AskUseScanSurface(), answer == IDCANCEL ? 0 : 1);
    ASSERT_EQ(ui.Shown().size(), 1u);
    EXPECT_EQ(ui.Shown()[0].Text, LoadStr(589));
    // The mask leaves just the button set, so icon or default-button flags do not matter to the
    // comparison.
    EXPECT_EQ(ui.Shown()[0].Flags & MB_TYPEMASK, MB_YESNOCANCEL);
    EXPECT_EQ(Work.SurfaceShown, answer == IDYES ? std::vector<int>{1} : std::vector<int>{});
  }
  // An applied profile, or none at all, asks nothing.
  TScriptedUi ui;
  XOptions.IsMillScanGridOn = 1;
  EXPECT_EQ(AskUseScanSurface(), 1);
  XOptions.IsMillScanGridOn = 0;
  Work.ScanGrid = false;
  EXPECT_EQ(AskUseScanSurface(), 1);
  EXPECT_TRUE(ui.Shown().empty());
}

}  // namespace
