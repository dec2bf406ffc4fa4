// The machine configuration page's choices on its copy of the edit copy: what each one does,
// the choices still owed that block OK, family K's refusals and the machine fields OK writes.

#include "options/config_page.h"

#include <gtest/gtest.h>

#include "common/motion/divider_shift_limit.h"
#include "common/motion/step_dividers.h"
#include "common/options/drive_kind_defaults.h"
#include "common/options/options_record.h"
#include "options/machine_models.h"

namespace {

// A page is built on a record of board defaults, takes choices that change its own copy, and is
// then asked for its model, its record and what is still owed. FirstOwedChoice returns the
// control's id, or 0 when nothing blocks OK. Passing true as the page's second argument makes the
// model itself owed from the start. Nothing reaches the caller's record until WriteMachineFields
// copies the machine fields out, so tests compare that output with the record they began with.
TOptions PageStart(int boardIC, int driveIC = 0) {
  TOptions o;
  o.SetDefaults(boardIC, driveIC);
  return o;
}

TEST(ConfigPage, TheImpactModelOwesBothStepsUntilEachIsChosen) {
  TConfigPage page(PageStart(1), true);
  EXPECT_EQ(page.FirstOwedChoice(), IDC_CFG_MODEL);
  page.ChooseModel(MM_Z9A);
  EXPECT_FALSE(page.MarkModel());
  EXPECT_EQ(page.FirstOwedChoice(), IDC_CFG_STEP_X);
  // Z is chosen first on purpose: the step for X is still the one named, and it alone keeps OK
  // blocked.
  page.ChooseStep(AXIS_Z, 200);
  EXPECT_EQ(page.FirstOwedChoice(), IDC_CFG_STEP_X);
  page.ChooseStep(AXIS_X, 800);
  EXPECT_EQ(page.FirstOwedChoice(), 0);
  // Choosing the owed steps completes the model and does not turn it into a special one, unlike a
  // step changed on MM_Z9B in the table further down.
  EXPECT_EQ(page.Model(), MM_Z9A);
  EXPECT_EQ(page.Rec().StepZ, 200);
  EXPECT_EQ(GetAxisNibble(page.Rec().HStep, AXIS_Z), GetMaxDividerShift(page.Rec(), AXIS_Z));
}

TEST(ConfigPage, AMillOnFamilyMOwesItsInverterUntilAnyChoiceEvenOff) {
  TOptions start = PageStart(1);
  start.NInvModel = 2;
  start.InvModels[0].Name = "E500";
  start.InvModels[1].Name = "PI130";
  // -1 is off and 1 is the second of the two models listed. Off counts as an answer, so it clears
  // the mark as well.
  for (int choice : {-1, 1}) {
    TConfigPage page(start, false);
    page.ChooseModel(MM_Z9C);
    EXPECT_TRUE(page.MarkInverter());
    EXPECT_EQ(page.FirstOwedChoice(), IDC_CFG_INVERTER);
    page.ChooseInverter(choice);
    EXPECT_EQ(page.FirstOwedChoice(), 0);
    EXPECT_EQ(page.Rec().IsSpndCtl, choice < 0 ? 0 : 1);
    if (choice >= 0) {
      EXPECT_EQ(page.Rec().CurInvModel, choice);
    }
    EXPECT_EQ(page.Model(), MM_Z9C);
  }
  // Family K cannot drive an inverter, so the same mill owes nothing there.
  TConfigPage k(PageStart(0), false);
  k.ChooseModel(MM_Z9C);
  EXPECT_FALSE(k.MarkInverter());
  EXPECT_EQ(k.FirstOwedChoice(), 0);
  // A model outside the list changes nothing.
  TConfigPage page(start, false);
  page.ChooseModel(MM_Z9E);
  // With two models the valid indexes are 0 and 1, so 2 is ignored and the inverter stays owed.
  page.ChooseInverter(2);
  EXPECT_TRUE(page.MarkInverter());
}

TEST(ConfigPage, AnotherModelOrBoardTakesBackWhatWasOwed) {
  TConfigPage page(PageStart(1), false);
  page.ChooseModel(MM_Z9A);
  // The second model replaces the first one's debts rather than adding to them: the steps are
  // released and the inverter takes their place.
  page.ChooseModel(MM_Z9C);
  EXPECT_FALSE(page.MarkStepX() || page.MarkStepZ());
  EXPECT_TRUE(page.MarkInverter());
  // The board alone takes the mark back, since board 0 belongs to family K.
  page.ChooseBoard(0);
  EXPECT_FALSE(page.MarkInverter());
  EXPECT_EQ(page.Rec().BoardIC, 0);
  page.ChooseModel(MM_Z9E);
  page.ChooseModel(MM_Z9B);
  EXPECT_FALSE(page.MarkInverter());
}

TEST(ConfigPage, ChoicesThatBreakTheModelMakeItSpecialButBoardAndDividerDoNot) {
  struct TCase {
    int Model;
    // The lambdas capture nothing, so they convert to plain function pointers and fit into the
    // table.
    void (*Choice)(TConfigPage&);
    int Want;
  };
  // The same kind of choice can keep or break a model: on MM_Z9B power 2 is allowed and power 0 is
  // not. A step of 800 breaks it because its own step for X is 1600.
  const TCase cases[] = {
      {MM_Z9B, [](TConfigPage& p) { p.ChoosePower(0); }, MM_SPECIAL},
      {MM_Z9B, [](TConfigPage& p) { p.ChoosePower(2); }, MM_Z9B},
      {MM_Z9B, [](TConfigPage& p) { p.ChooseStep(AXIS_X, 800); }, MM_SPECIAL},
      {MM_Z9B, [](TConfigPage& p) { p.ChooseDriveType(1); }, MM_SPECIAL},
      {MM_Z9B, [](TConfigPage& p) { p.ChooseToolSensor(1); }, MM_SPECIAL},
      {MM_Z9B, [](TConfigPage& p) { p.ChooseLaserType(1); }, MM_Z9B},
      {MM_Z9B, [](TConfigPage& p) { p.ChooseBoard(3); }, MM_Z9B},
      {MM_Z9B, [](TConfigPage& p) { p.ChooseDivider(AXIS_X, 1); }, MM_Z9B},
      {MM_Z9E, [](TConfigPage& p) { p.ChooseDriveA(false); }, MM_SPECIAL},
      {MM_Z9E, [](TConfigPage& p) { p.ChooseLaserSensor(true); }, MM_Z9E},
      {MM_Z9C, [](TConfigPage& p) { p.ChooseDriveType(2); }, MM_SPECIAL},
      {MM_Z9F, [](TConfigPage& p) { p.ChoosePower(2); }, MM_Z9F},
  };
  for (const TCase& c : cases) {
    TConfigPage page(PageStart(1), false);
    page.ChooseModel(c.Model);
    c.Choice(page);
    // The row number is the distance from the start of the array, which works because c is a
    // reference; a copy would have an address of its own.
    EXPECT_EQ(page.Model(), c.Want) << "case " << (&c - cases);
  }
}

TEST(ConfigPage, AStepTakesTheWidestDividerAndADividerStaysWithinIt) {
  TOptions start = PageStart(1);
  // Each hex digit is a shift and X is the lowest one, so X starts at 4, a division by 16.
  start.HStep = 0x4344;
  TConfigPage page(start, false);
  page.ChooseStep(AXIS_X, 400);
  EXPECT_EQ(GetAxisNibble(page.Rec().HStep, AXIS_X), 3);  // 400 >> 3 = 50 is the last >= 48
  // 400 >> 4 is 25, below the 48 needed, so the call is refused and the divider stays at 3. Zero
  // is refused too, which leaves 1 to 3 for this step.
  page.ChooseDivider(AXIS_X, 4);
  EXPECT_EQ(GetAxisNibble(page.Rec().HStep, AXIS_X), 3) << "beyond what the step allows";
  page.ChooseDivider(AXIS_X, 0);
  EXPECT_EQ(GetAxisNibble(page.Rec().HStep, AXIS_X), 3);
  page.ChooseDivider(AXIS_X, 1);
  EXPECT_EQ(GetAxisNibble(page.Rec().HStep, AXIS_X), 1);
  // A broken code is left for the board check to mend.
  TOptions broken = start;
  broken.HStep = 0x4347;
  TConfigPage b(broken, false);
  // A sound code would have gone to 4 here, as 800 >> 4 is 50. The 7 stays, so a step choice does
  // not hide a broken code.
  b.ChooseStep(AXIS_X, 800);
  EXPECT_EQ(GetAxisNibble(b.Rec().HStep, AXIS_X), 7);
}

TEST(ConfigPage, FamilyKRefusesSensorsInverterAndDriveChoices) {
  TOptions start = PageStart(0);
  start.IsLaserScan = 1;
  start.MillSwToolType = 2;
  start.IsSpndCtl = 1;
  TConfigPage page(start, false);
  // Power can be chosen on either family, so it is the one control asked about here that is not
  // refused.
  EXPECT_FALSE(page.RefusedOnBoardK(IDC_CFG_POWER));
  EXPECT_TRUE(page.RefusedOnBoardK(IDC_CFG_DRIVES));
  EXPECT_TRUE(page.RefusedOnBoardK(IDC_CFG_LASER_SENSOR));
  EXPECT_TRUE(page.RefusedOnBoardK(IDC_CFG_TOOL_SENSOR));
  EXPECT_TRUE(page.RefusedOnBoardK(IDC_CFG_INVERTER));
  // By now the record holds 0 for the three features, although the start record had them switched
  // on.
  EXPECT_EQ(page.Rec().IsLaserScan, 0);
  EXPECT_EQ(page.Rec().MillSwToolType, 0);
  EXPECT_EQ(page.Rec().IsSpndCtl, 0);
  TConfigPage m(PageStart(1), false);
  for (int id : {IDC_CFG_DRIVES, IDC_CFG_LASER_SENSOR, IDC_CFG_TOOL_SENSOR, IDC_CFG_INVERTER})
    EXPECT_FALSE(m.RefusedOnBoardK(id)) << id;
}

TEST(ConfigPage, OkWritesTheMachineFieldsAndNothingElse) {
  TOptions edit = PageStart(0);
  edit.Pwr = 0;
  edit.VxSlow += 7;
  edit.IsLdLevelLaser = 1;
  TConfigPage page(edit, false);
  // The argument is a place in the board list, not a BoardIC: place 2 gives BoardIC 1 below.
  page.ChooseBoard(2);
  page.ChooseModel(MM_Z9B);
  page.Rec().VxSlow += 100;  // not a machine field of the page
  // Starting from the same record as the page lets fields that OK must not touch be compared with
  // edit.
  TOptions out = edit;
  page.WriteMachineFields(out);
  const TOptions& r = page.Rec();
  EXPECT_EQ(out.BoardIC, 1);
  EXPECT_EQ(out.Pwr, 1);
  EXPECT_EQ(out.StepX, 1600);
  EXPECT_EQ(out.StepZ, 400);
  EXPECT_EQ(out.HStep, r.HStep);
  EXPECT_EQ(out.MDrive, r.MDrive);
  EXPECT_EQ(out.MillVMax_Z, r.MillVMax_Z);
  EXPECT_EQ(out.MillVFast, r.MillVFast);
  // The drive type is worked out from the record's values when writing, so it is compared with the
  // search result and not with a stored choice.
  EXPECT_EQ(out.MDriveType, r.FindDriveTypeDefaults());
  EXPECT_EQ(out.LaserType, 0);
  EXPECT_EQ(out.VxSlow, edit.VxSlow);
  EXPECT_EQ(out.IsLdLevelLaser, 1);
  // The engraving tools' dividers start again from their defaults within the machine's.
  int tools = 0x4241;
  // The expected value goes through the same limit as the real one, so the test holds whatever
  // dividers the model brought.
  LimitStepDividers(tools, out.HStep, out.StepZ);
  EXPECT_EQ(out.HStepImpact, tools);
  EXPECT_EQ(out.HStepLaser, tools);
  // Another power source brings its drive-type defaults.
  TOptions powered = edit;
  powered.Pwr = 1;
  // Power went from 0 to 1 with the model, so VMax and VxFast come from the new source. VxSlow,
  // checked above, is not among the values replaced.
  SetDriveTypeDefaults(1, powered);
  EXPECT_EQ(out.VMax, powered.VMax);
  EXPECT_EQ(out.VxFast, powered.VxFast);
}

TEST(ConfigPage, TheSameSourceKeepsItsSpeedsAndASetupReadReplacesTheRecord) {
  TOptions edit = PageStart(1);
  // An offset no default would give: it survives because the power source is unchanged, and a
  // reload of the defaults would wipe it out.
  edit.VMax += 11;
  TConfigPage page(edit, false);
  TOptions out = edit;
  page.WriteMachineFields(out);
  EXPECT_EQ(out.VMax, edit.VMax);

  TOptions machine = PageStart(1);
  machine.StepX = 1200;
  TSetupState s;
  LoadSetupFromOptions(s, machine);
  // The setup state carries the machine's record into the page, and its StepX replaces the one the
  // page was built with.
  page.TakeSetup(s);
  EXPECT_EQ(page.Rec().StepX, 1200);
  page.TakeMachineBoard(0, 0);
  EXPECT_EQ(page.Rec().BoardIC, 0);
}

}  // namespace
