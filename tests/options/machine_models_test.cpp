// The machine models of the configuration page: what each writes into a record on either
// board family, and when a changed record no longer fits its model.

#include "options/machine_models.h"

#include <gtest/gtest.h>

#include "common/motion/divider_shift_limit.h"
#include "common/motion/step_dividers.h"
#include "common/options/drive_defaults.h"
#include "common/options/options_record.h"
#include "common/texts/string_table.h"

namespace {

// Marks a table cell whose field the model must leave alone: the check then compares with the
// starting record instead of a number. It works because -1 is not an expected value in any row.
constexpr int kKept = -1;

// Builds a record whose steps of 700 and 300 and drive type 3 are values that no model in the
// table writes, so both a write and a missing write show up. The sensors and the spindle control
// start switched on for the same reason: a model that clears them has something to clear.
TOptions ModelStart(int boardIC) {
  TOptions o;
  o.SetDefaults(boardIC, 0);
  o.StepX = 700;
  o.StepZ = 300;
  o.LaserType = 1;
  o.Pwr = 2;
  o.IsLaserScan = 1;
  o.IsDriveA = 1;
  o.MillSwToolType = 2;
  o.IsSpndCtl = 1;
  o.MDriveType = 3;
  return o;
}

// Applies each model to a fresh record and checks three things: the equipment fields, the returned
// marks for what is still owed, and the values derived from them (divider codes and drive
// settings).
TEST(MachineModels, EachModelWritesItsEquipmentAndOwesWhatItLeavesOpen) {
  struct TCase {
    int Model;
    int Board;
    int Pwr, LaserType, StepX, StepZ, DriveType;
    int DriveA;   // kKept: the record's
    bool Cleared;  // laser sensor, tool sensor and spindle control off
    // OwesSteps stands for the X and Z marks together. They are expected exactly in the rows whose
    // X and Z steps stay as they were.
    bool OwesSteps, OwesInverter;
  };
  // MM_Z9C and MM_Z9E appear once per board because the board alone decides the inverter mark:
  // board 1 owes it, board 0 does not, and all other columns are equal.
  const TCase cases[] = {
      {MM_Z9A, 1, 0, kKept, kKept, kKept, 0, 0, true, true, false},
      {MM_Z9, 0, 0, kKept, kKept, kKept, 0, 0, true, true, false},
      {MM_Z9B, 1, 1, 0, 1600, 400, 0, 0, true, false, false},
      {MM_Z9F, 0, 0, 1, 1600, 400, 0, 0, true, false, false},
      {MM_Z9C, 1, 1, kKept, 800, 400, 1, 0, false, false, true},
      {MM_Z9C, 0, 1, kKept, 800, 400, 1, 0, false, false, false},
      {MM_Z9E, 1, 2, kKept, 800, 400, 2, 1, false, false, true},
      {MM_Z9E, 0, 2, kKept, 800, 400, 2, 1, false, false, false},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "model " << c.Model << " board " << c.Board);
    // The untouched copy supplies the expected value for each field the model keeps, so it must be
    // taken before ApplyMachineModel changes o.
    const TOptions start = ModelStart(c.Board);
    TOptions o = start;
    const TModelMarks marks = ApplyMachineModel(o, c.Model);
    EXPECT_EQ(o.Pwr, c.Pwr);
    EXPECT_EQ(o.LaserType, c.LaserType == kKept ? start.LaserType : c.LaserType);
    EXPECT_EQ(o.StepX, c.StepX == kKept ? start.StepX : c.StepX);
    // Y has no column because 800 is expected in every row, even where X and Z are left open.
    EXPECT_EQ(o.StepY, 800);
    EXPECT_EQ(o.StepZ, c.StepZ == kKept ? start.StepZ : c.StepZ);
    EXPECT_EQ(o.MDriveType, c.DriveType);
    EXPECT_EQ(o.IsDriveA, c.DriveA);
    EXPECT_EQ(o.IsLaserScan, c.Cleared ? 0 : start.IsLaserScan);
    EXPECT_EQ(o.MillSwToolType, c.Cleared ? 0 : start.MillSwToolType);
    EXPECT_EQ(o.IsSpndCtl, c.Cleared ? 0 : start.IsSpndCtl);
    EXPECT_EQ(marks.StepX, c.OwesSteps);
    EXPECT_EQ(marks.StepZ, c.OwesSteps);
    EXPECT_EQ(marks.Inverter, c.OwesInverter);
    // Each step the model sets takes the widest divider it allows; the others keep theirs.
    for (int axis = AXIS_X; axis <= AXIS_Z; ++axis) {
      // Y always counts as set. X and Z count only when the model owes no steps: for MM_Z9A only Y
      // is checked against the widest divider, while X and Z must still hold the codes from start.
      const bool set = axis == AXIS_Y || !c.OwesSteps;
      EXPECT_EQ(GetAxisNibble(o.HStep, axis),
                set ? GetMaxDividerShift(o, axis) : GetAxisNibble(start.HStep, axis))
          << axis;
    }
    // The drives take the drive type's defaults.
    TOptions drives = o;
    // Recalculating a copy must change nothing: if ApplyMachineModel had set the drive type
    // without refreshing the values that depend on it, the copy would differ from o here.
    RecalcMachineCfg(drives, 1);
    EXPECT_EQ(o.MDrive, drives.MDrive);
    EXPECT_EQ(o.MillVMax_X, drives.MillVMax_X);
    EXPECT_EQ(o.MillVFast, drives.MillVFast);
  }
}

// Covers the two entries that are no real machine and the values just outside the range, -1 and
// N_MACHINE_MODELS. The whole record is compared, so a write to any field that takes part in the
// comparison fails the test.
TEST(MachineModels, NoModelAndSpecialWriteNothing) {
  // int{} turns the enumerators into plain ints, because a braced list in a range-for needs a
  // single element type.
  for (int model : {int{MM_NONE}, int{MM_SPECIAL}, -1, N_MACHINE_MODELS}) {
    TOptions o = ModelStart(1);
    const TOptions start = o;
    const TModelMarks marks = ApplyMachineModel(o, model);
    EXPECT_TRUE(o == start) << model;
    EXPECT_FALSE(marks.StepX || marks.StepZ || marks.Inverter);
  }
}

// Each row applies a model, makes one change and asks FitMachineModel for the verdict: the same
// model when the record still fits, otherwise MM_SPECIAL.
TEST(MachineModels, ARecordThatNoLongerFitsItsModelMakesItSpecial) {
  struct TCase {
    int Model;
    int Board;
    // Lambdas without captures convert to a function pointer, so a row can carry its own edit. An
    // empty body checks the model as applied.
    void (*Change)(TOptions&);
    bool Fits;
  };
  // The same edit can give different verdicts. Drive type 3 breaks MM_Z9C on board 1 but not on
  // board 0, and IsDriveA = 1 breaks MM_Z9A but not MM_Z9B.
  const TCase cases[] = {
      {MM_Z9A, 1, [](TOptions&) {}, true},
      {MM_Z9A, 1, [](TOptions& o) { o.Pwr = 1; }, false},
      {MM_Z9A, 1, [](TOptions& o) { o.StepX = 799; }, false},
      {MM_Z9A, 1, [](TOptions& o) { o.IsDriveA = 1; }, false},
      {MM_Z9, 1, [](TOptions& o) { o.MDriveType = 3; }, false},
      {MM_Z9, 0, [](TOptions& o) { o.MDriveType = 3; }, true},
      {MM_Z9, 0, [](TOptions& o) { o.IsSpndCtl = 1; }, false},
      {MM_Z9A, 0, [](TOptions& o) { o.MillSwToolType = 1; }, false},
      {MM_Z9B, 1, [](TOptions&) {}, true},
      {MM_Z9B, 1, [](TOptions& o) { o.Pwr = 0; }, false},
      {MM_Z9B, 1, [](TOptions& o) { o.StepX = 800; }, false},
      {MM_Z9B, 1, [](TOptions& o) { o.IsDriveA = 1; }, true},
      {MM_Z9F, 1, [](TOptions& o) { o.Pwr = 2; }, true},
      {MM_Z9C, 1, [](TOptions&) {}, true},
      {MM_Z9C, 1, [](TOptions& o) { o.Pwr = 0; }, false},
      {MM_Z9C, 1, [](TOptions& o) { o.StepX = 1600; }, false},
      {MM_Z9C, 1, [](TOptions& o) { o.MDriveType = 3; }, false},
      {MM_Z9C, 0, [](TOptions& o) { o.MDriveType = 3; }, true},
      {MM_Z9C, 1, [](TOptions& o) { o.IsSpndCtl = 1; }, true},
      {MM_Z9E, 1, [](TOptions&) {}, true},
      {MM_Z9E, 1, [](TOptions& o) { o.Pwr = 1; }, false},
      {MM_Z9E, 1, [](TOptions& o) { o.IsDriveA = 0; }, false},
      {MM_Z9E, 1, [](TOptions& o) { o.MDriveType = 1; }, false},
      {MM_Z9E, 0, [](TOptions& o) { o.MDriveType = 1; }, true},
  };
  for (const TCase& c : cases) {
    TOptions o = ModelStart(c.Board);
    ApplyMachineModel(o, c.Model);
    // The models up to MM_Z9 leave X at the 700 of ModelStart, so the step they owe is filled in
    // here. This relies on the enumerator order. It must come before Change, or the row that sets
    // 799 would be overwritten with 800.
    o.StepX = c.Model <= MM_Z9 ? 800 : o.StepX;
    c.Change(o);
    // The loop variable is a reference into the array, so the pointer difference gives the index
    // of the failing row.
    EXPECT_EQ(FitMachineModel(o, c.Model), c.Fits ? c.Model : MM_SPECIAL)
        << "model " << c.Model << " board " << c.Board << " case " << (&c - cases);
  }
  TOptions o = ModelStart(1);
  // Neither value describes equipment to compare with, so both come back unchanged and MM_NONE
  // does not turn into MM_SPECIAL.
  for (int model : {MM_NONE, MM_SPECIAL}) EXPECT_EQ(FitMachineModel(o, model), model);
}

TEST(MachineModels, NamesAndMenuOrder) {
  std::vector<std::string> names;
  // The list follows the menu's own order, so moving an entry in MenuMachineModels fails here even
  // when every name is right.
  for (int m : MenuMachineModels()) names.push_back(LoadStr(MachineModelNameId(m)));
  EXPECT_EQ(names, (std::vector<std::string>{"Morvell-Z9A, impact", "Morvell-Z9, impact",
                                             "Morvell-Z9B, CO2 laser+impact",
                                             "Morvell-Z9F, diode laser+impact",
                                             "Morvell-Z9C, milling", "Morvell-Z9E, milling"}));
  EXPECT_EQ(LoadStr(MachineModelNameId(MM_NONE)), "Select model...");
  EXPECT_EQ(LoadStr(MachineModelNameId(MM_SPECIAL)), "Special");
  std::vector<std::string> shortNames;
  // Starts at MM_SPECIAL because MM_NONE has no short name: its id is 0, as checked below.
  for (int m = MM_SPECIAL; m < N_MACHINE_MODELS; ++m)
    shortNames.push_back(LoadStr(MachineModelShortNameId(m)));
  EXPECT_EQ(shortNames,
            (std::vector<std::string>{"spec", "Z9A", "Z9", "Z9B", "Z9F", "Z9C", "Z9E"}));
  EXPECT_EQ(MachineModelShortNameId(MM_NONE), 0);
  // The name id must lead back to its model for every value, MM_NONE and MM_SPECIAL included, so
  // no two models may share a name id.
  for (int m = 0; m < N_MACHINE_MODELS; ++m)
    EXPECT_EQ(MachineModelOfNameId(MachineModelNameId(m)), m);
  // 838 is a string id that belongs to no model, and the lookup answers -1 rather than some
  // default model.
  EXPECT_EQ(MachineModelOfNameId(838), -1);
}

}  // namespace
