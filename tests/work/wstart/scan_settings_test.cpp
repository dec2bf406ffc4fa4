// The scan settings as the surface-scan dialog shows, stores and resets them: the ranges and
// rounding of each field, a refused field with the ones before it kept, the press-down left out
// with a laser sensor, the probe offsets of the sensor that scans, the inch display and the
// scan step's arrow step.

#include "work/wstart/scan_settings.h"

#include <gtest/gtest.h>

#include <string>

#include "common/frame/ui_services.h"
#include "common/options/options_record.h"
#include "support/fake_main_frame.h"
#include "support/options_guard.h"
#include "support/scripted_ui.h"

namespace {

// Takes the scan settings on a round trip without a window: XOptions gets known values,
// ScanFieldsFromOptions turns them into texts, a test edits a text, and StoreScanSettings parses
// them back. That call returns 1 or 0 and names the field to blame through its second argument,
// which is 0 when no field is at fault. Message boxes are answered through Ui, so the answer has
// to be queued before the call that opens the box. The remaining tests read the same global
// options for the probe offsets, the reset question and the arrow step.
constexpr const char* kWrongValue = "Wrong value, please correct";

class ScanSettings : public ::testing::Test {
 protected:
  // Lengths are in micrometres, so 15000 reads as 15.0 mm. The touch and laser speeds differ,
  // which exposes a mix-up between the two. The zero-offset warning is off, so a store does not
  // open that question unless a test turns it on.
  void SetUp() override {
    XOptions.Mode = MD_MILL;
    XOptions.IsInches = 0;
    XOptions.IsLaserScan = 0;
    XOptions.IsShowWarnMillScanOfs = 0;
    XOptions.StepY = 1600;
    XOptions.HStep = 0;
    XOptions.MillScanStepMkm = 15000;
    XOptions.ScanWpEdgeMkm = 4000;
    XOptions.MillScanVxTch = 3600;
    XOptions.MillScanVxLaser = 4800;
    XOptions.ZMillScanClrMkm = 1500;
    XOptions.MillScanOfsX_Mkm = 12000;
    XOptions.MillScanOfsY_Mkm = -3000;
    XOptions.IsMillScanDir2 = 1;
  }

  // The fields as the options show them, with one changed.
  static TScanFields With(std::string TScanFields::* field, const std::string& text) {
    // Starting from the current options keeps the other fields valid, so a refusal can be put down
    // to the changed one.
    TScanFields f = ScanFieldsFromOptions();
    f.*field = text;
    return f;
  }

  TOptionsGuard Options;
  TFakeMainFrame Frame;
  TScriptedUi Ui;
};

TEST_F(ScanSettings, TheFieldsShowTheOptionsInMillimetresOrInches) {
  TScanFields f = ScanFieldsFromOptions();
  EXPECT_EQ(f.Step, "15.0");
  EXPECT_EQ(f.Edge, "4.0");
  EXPECT_EQ(f.Speed, "3600");
  EXPECT_EQ(f.PressDown, "1.5");
  EXPECT_EQ(f.OfsX, "12.0");
  EXPECT_EQ(f.OfsY, "-3.0");
  EXPECT_TRUE(f.Dir2);
  XOptions.IsLaserScan = 1;
  EXPECT_EQ(ScanFieldsFromOptions().Speed, "4800");
  XOptions.IsInches = 1;
  f = ScanFieldsFromOptions();
  // 15000 / 25400 is 0.5906 and shows as 0.59. The laser speed 4800 / 25.4 is 188.98 and shows as
  // 189.0, with a decimal that the millimetre display does not have.
  EXPECT_EQ(f.Step, "0.59");
  EXPECT_EQ(f.Speed, "189.0");
  EXPECT_EQ(f.OfsX, "0.47");
}

TEST_F(ScanSettings, EachFieldTakesItsRangeRoundedHalfAwayFromZero) {
  struct TCase {
    std::string TScanFields::* Field;
    const char* Text;
    int* Option;
    int Stored;  // 0 with Refused
    bool Refused;
    int Id;
  };
  TOptions& o = XOptions;
  // Speeds are rounded before the range check: 99.5 becomes 100 and passes, 7200.5 becomes 7201
  // and is refused. The offset -0.0005 mm is half a micrometre and goes to -1. Text after a number
  // is ignored, while a field without a number is refused.
  const TCase cases[] = {
      {&TScanFields::Step, "0.9", &o.MillScanStepMkm, 0, true, SCAN_EDIT_STEP},
      {&TScanFields::Step, "1", &o.MillScanStepMkm, 1000, false, 0},
      {&TScanFields::Step, "100", &o.MillScanStepMkm, 100000, false, 0},
      {&TScanFields::Step, "100.1", &o.MillScanStepMkm, 0, true, SCAN_EDIT_STEP},
      {&TScanFields::Step, " 20.5 mm", &o.MillScanStepMkm, 20500, false, 0},
      {&TScanFields::Step, "x", &o.MillScanStepMkm, 0, true, SCAN_EDIT_STEP},
      {&TScanFields::Step, "", &o.MillScanStepMkm, 0, true, SCAN_EDIT_STEP},
      {&TScanFields::Edge, "0", &o.ScanWpEdgeMkm, 0, false, 0},
      {&TScanFields::Edge, "30.1", &o.ScanWpEdgeMkm, 0, true, SCAN_EDIT_EDGE},
      {&TScanFields::Speed, "7200.4", &o.MillScanVxTch, 7200, false, 0},
      {&TScanFields::Speed, "7200.5", &o.MillScanVxTch, 0, true, SCAN_EDIT_SPEED},
      {&TScanFields::Speed, "99.5", &o.MillScanVxTch, 100, false, 0},
      {&TScanFields::Speed, "99.4", &o.MillScanVxTch, 0, true, SCAN_EDIT_SPEED},
      {&TScanFields::PressDown, "5", &o.ZMillScanClrMkm, 5000, false, 0},
      {&TScanFields::PressDown, "0.9", &o.ZMillScanClrMkm, 0, true, SCAN_EDIT_PRESS_DOWN},
      {&TScanFields::OfsX, "-1000", &o.MillScanOfsX_Mkm, -1000000, false, 0},
      {&TScanFields::OfsX, "1000.1", &o.MillScanOfsX_Mkm, 0, true, SCAN_EDIT_OFS_X},
      {&TScanFields::OfsY, "-0.0005", &o.MillScanOfsY_Mkm, -1, false, 0},
      {&TScanFields::OfsY, "-1000.1", &o.MillScanOfsY_Mkm, 0, true, SCAN_EDIT_OFS_Y},
  };
  for (const TCase& c : cases) {
    const TOptions before = XOptions;
    const int was = *c.Option;
    if (c.Refused) Ui.Answer(IDOK);
    // Starting at -1 shows that the 0 expected after a good store was written by the call.
    int bad = -1;
    const int stored = StoreScanSettings(With(c.Field, c.Text), bad);
    EXPECT_EQ(stored, c.Refused ? 0 : 1) << c.Text;
    EXPECT_EQ(bad, c.Id) << c.Text;
    EXPECT_EQ(*c.Option, c.Refused ? was : c.Stored) << c.Text;
    XOptions = before;
  }
  int refusals = 0;
  for (const auto& shown : Ui.Shown()) {
    EXPECT_EQ(shown.Text, kWrongValue);
    ++refusals;
  }
  // Ten rows are marked refused, one box each. A box opened by an accepted row would also break
  // this count, and a new refused row has to raise it.
  EXPECT_EQ(refusals, 10);
}

TEST_F(ScanSettings, AFieldRefusedKeepsTheOnesBeforeItStoredAndLeavesTheRest) {
  TScanFields f = ScanFieldsFromOptions();
  f.Step = "20";
  // 31 mm is over the limit of 30. Fields are stored one by one, so the step is already 20000 when
  // the store stops here, while speed and direction come later and keep their old values. A return
  // of 0 therefore does not mean that nothing changed.
  f.Edge = "31";
  f.Speed = "5000";
  f.Dir2 = false;
  Ui.Answer(IDOK);
  int bad = 0;
  EXPECT_EQ(StoreScanSettings(f, bad), 0);
  EXPECT_EQ(bad, SCAN_EDIT_EDGE);
  EXPECT_EQ(XOptions.MillScanStepMkm, 20000);
  EXPECT_EQ(XOptions.ScanWpEdgeMkm, 4000);
  EXPECT_EQ(XOptions.MillScanVxTch, 3600);
  EXPECT_EQ(XOptions.IsMillScanDir2, 1);
}

TEST_F(ScanSettings, ALaserSensorTakesItsOwnSpeedAndNoPressDown) {
  XOptions.IsLaserScan = 1;
  TScanFields f = ScanFieldsFromOptions();
  f.Speed = "2000";
  // The press-down text is not parsed with a laser sensor, so even this neither stops the store
  // nor touches the 1500 already held.
  f.PressDown = "not a number";
  f.Dir2 = false;
  int bad = -1;
  EXPECT_EQ(StoreScanSettings(f, bad), 1);
  EXPECT_EQ(bad, 0);
  EXPECT_EQ(XOptions.MillScanVxLaser, 2000);
  EXPECT_EQ(XOptions.MillScanVxTch, 3600);
  EXPECT_EQ(XOptions.ZMillScanClrMkm, 1500);
  EXPECT_EQ(XOptions.IsMillScanDir2, 0);
  EXPECT_TRUE(Ui.Shown().empty());
}

TEST_F(ScanSettings, InchesAreStoredAsMicrometres) {
  XOptions.IsInches = 1;
  TScanFields f = ScanFieldsFromOptions();
  f.Step = "1";
  // 39.37 * 25400 gives 999998 micrometres, just inside the 1000 mm limit; 39.38 would give
  // 1000252 and is refused below.
  f.OfsX = "39.37";
  f.OfsY = "-0.5";
  f.Speed = "100";
  int bad = -1;
  EXPECT_EQ(StoreScanSettings(f, bad), 1);
  EXPECT_EQ(XOptions.MillScanStepMkm, 25400);
  EXPECT_EQ(XOptions.MillScanOfsX_Mkm, 999998);
  EXPECT_EQ(XOptions.MillScanOfsY_Mkm, -12700);
  EXPECT_EQ(XOptions.MillScanVxTch, 2540);
  f.OfsX = "39.38";
  Ui.Answer(IDOK);
  EXPECT_EQ(StoreScanSettings(f, bad), 0);
  EXPECT_EQ(bad, SCAN_EDIT_OFS_X);
}

TEST_F(ScanSettings, BothMillingOffsetsAtZeroAreConfirmed) {
  XOptions.IsShowWarnMillScanOfs = 1;
  TScanFields f = ScanFieldsFromOptions();
  f.OfsX = f.OfsY = "0";
  int bad = -1;
  Ui.Answer(IDNO);
  EXPECT_EQ(StoreScanSettings(f, bad), 0);
  // Declining returns 0 like a refused field but leaves the id at 0, so a caller needs both values
  // to tell the two apart.
  EXPECT_EQ(bad, 0);
  ASSERT_EQ(Ui.Shown().size(), 1u);
  Ui.Answer(IDYES);
  EXPECT_EQ(StoreScanSettings(f, bad), 1);
  EXPECT_EQ(XOptions.MillScanOfsX_Mkm, 0);
}

TEST_F(ScanSettings, TheProbeOffsetsAreThoseOfTheSensorThatScans) {
  struct TCase {
    const char* Name;
    int Mode, LaserEngrave, LaserScan, LdLaser, LdImpact, LaserType;
    int TOptions::* X;
    int TOptions::* Y;
  };
  // The milling row also has the laser flags set, so the work mode must win over them. In the
  // fourth row IsLdLevelImpact is set, yet a laser tool does not get the levelling offsets from
  // it.
  const TCase cases[] = {
      {"milling", MD_MILL, 1, 1, 1, 1, 0, &TOptions::MillScanOfsX_Mkm,
       &TOptions::MillScanOfsY_Mkm},
      {"laser levelled by its sensor", MD_ENGRAVE, 1, 1, 1, 0, 0, &TOptions::LaserLScanOfsX_Mkm,
       &TOptions::LaserLScanOfsY_Mkm},
      {"needle levelled by the laser sensor", MD_ENGRAVE, 0, 1, 0, 1, 0,
       &TOptions::LaserLScanOfsX_Mkm, &TOptions::LaserLScanOfsY_Mkm},
      {"sensor fitted, not levelling", MD_ENGRAVE, 1, 1, 0, 1, 1,
       &TOptions::LaserScanOfsDiodeX_Mkm, &TOptions::LaserScanOfsDiodeY_Mkm},
      {"CO2 tube", MD_ENGRAVE, 1, 0, 1, 1, 0, &TOptions::LaserScanOfsX_Mkm,
       &TOptions::LaserScanOfsY_Mkm},
  };
  for (const TCase& c : cases) {
    TOptions& o = XOptions;
    o.Mode = c.Mode;
    o.IsLaserEngrave = c.LaserEngrave;
    o.IsLaserScan = c.LaserScan;
    o.IsLdLevelLaser = c.LdLaser;
    o.IsLdLevelImpact = c.LdImpact;
    o.LaserType = c.LaserType;
    // Addresses are compared, so the test shows which pair was picked even where two pairs hold
    // equal numbers.
    const TScanProbeOfsRefs refs = ScanProbeOffsets();
    EXPECT_EQ(refs.X, &(o.*c.X)) << c.Name;
    EXPECT_EQ(refs.Y, &(o.*c.Y)) << c.Name;
  }
}

TEST_F(ScanSettings, ResetAsksWithNoPreselectedAndKeepsEdgeAndLaserOffsets) {
  TOptions& o = XOptions;
  o.MillScanStepMkm = 5000;
  o.MillScanVxTch = 1000;
  o.MillScanVxLaser = 1000;
  o.IsMillScanDir2 = 0;
  o.ZMillScanClrMkm = 4000;
  o.ScanWpEdgeMkm = 7000;
  o.LaserLScanOfsX_Mkm = 333;
  Ui.Answer(IDNO);
  EXPECT_FALSE(AskResetScanSettings());
  EXPECT_EQ(o.MillScanStepMkm, 5000);
  Ui.Answer(IDYES);
  EXPECT_TRUE(AskResetScanSettings());
  const auto shown = Ui.Shown();
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0].Text, "Reset mill scanner settings?");
  EXPECT_EQ(shown[0].Caption, "Warning");
  EXPECT_EQ(shown[0].Flags & MB_DEFMASK, MB_DEFBUTTON2);
  EXPECT_EQ(DefaultMessageBoxAnswer(shown[0].Flags), IDNO);
  TOptions board;
  // The expected press-down and offsets are taken from a second record set up for the same board
  // and drive, so they hold whichever board the options name.
  board.SetBoardDefaults(o.BoardIC, o.DriveIC);
  EXPECT_EQ(o.MillScanStepMkm, 15000);
  EXPECT_EQ(o.MillScanVxTch, 3600);
  EXPECT_EQ(o.MillScanVxLaser, 4800);
  EXPECT_EQ(o.IsMillScanDir2, 1);
  EXPECT_EQ(o.ZMillScanClrMkm, board.ZMillScanClrMkm);
  EXPECT_EQ(o.MillScanOfsX_Mkm, board.MillScanOfsX_Mkm);
  EXPECT_EQ(o.ScanWpEdgeMkm, 7000);
  EXPECT_EQ(o.LaserLScanOfsX_Mkm, 333);
}

TEST_F(ScanSettings, OutsideMillingResetKeepsTheMillingOffsets) {
  XOptions.Mode = MD_ENGRAVE;
  Ui.Answer(IDYES);
  EXPECT_TRUE(AskResetScanSettings());
  EXPECT_EQ(XOptions.MillScanOfsX_Mkm, 12000);
  EXPECT_EQ(XOptions.MillScanOfsY_Mkm, -3000);
}

TEST_F(ScanSettings, TheStepsArrowStepIsWholeYStepsWithin04Mm) {
  struct TCase {
    int StepY, HStep, Quantum;
  };
  // StepY in 1/16000 mm; the Y divider code is HStep's second nibble.
  const TCase cases[] = {{1600, 0, 400}, {2400, 0, 300}, {1600, 0x10, 400},
                         {8000, 0, 500}, {48, 0, 399}};
  // 1600 is 0.1 mm, so four steps make 400 micrometres. 2400 is 0.15 mm: two steps give 300 and a
  // third would reach 450. 48 is 3 micrometres and fits 133 times, giving 399. 8000 is 0.5 mm,
  // already over the limit, and still yields one whole step instead of 0.
  for (const TCase& c : cases) {
    XOptions.StepY = c.StepY;
    XOptions.HStep = c.HStep;
    EXPECT_EQ(ScanStepQuantumMkm(), c.Quantum) << c.StepY;
  }
  XOptions.StepY = 2400;
  EXPECT_DOUBLE_EQ(GetScanEditParams(SCAN_EDIT_STEP).Step, 0.3);
  XOptions.IsInches = 1;
  EXPECT_DOUBLE_EQ(GetScanEditParams(SCAN_EDIT_STEP).Step, 0.3 / 25.4);
  // The inch limit is the two-decimal 39.37, slightly under 1000 / 25.4, so the largest entry
  // stays within 1000 mm once stored.
  EXPECT_DOUBLE_EQ(GetScanEditParams(SCAN_EDIT_OFS_X).Max, 39.37);
}

}  // namespace
