/*
 * Exercises CompareSetup, which sets the program's options against a controller's setup and
 * reports differences as bits in an array of words. The fixture builds the setup from the same
 * options, so the two sides start equal; a test then alters a field and checks the return value,
 * the words or both. Laser type, tool sensor type, board family and the level control argument
 * decide which fields take part.
 */
#include "link/wire/setup_compare.h"

#include <gtest/gtest.h>

#include <functional>

#include "common/options/inverter_models.h"

namespace {

class SetupCompareTest : public ::testing::Test {
 protected:
  // The order matters: InitInvModels prepares the options that the next two calls read. The
  // inverter record is parsed from the model that CurInvModel selects, so it matches as well once
  // BoardIC 1 brings it into the comparison.
  void SetUp() override {
    InitInvModels(Opt, true);
    LoadSetupFromOptions(Setup, Opt);
    ParseInvModelData(Opt.InvModels[static_cast<size_t>(Opt.CurInvModel)], Setup.InvModel);
  }
  // The defaults include level control and let the laser type in the options decide which laser
  // fields count.
  int Compare(bool zctl = true, bool fromMx = false) {
    return CompareSetup(Opt, Setup, zctl, fromMx, Words);
  }

  TOptions Opt;
  TSetupState Setup;
  TSetDifWords Words{};
};

}  // namespace

TEST_F(SetupCompareTest, EqualSetupsShowNoDifference) {
  // The words start as -1 to show that a comparison without differences clears old results instead
  // of leaving them.
  Words.fill(-1);
  Opt.BoardIC = 1;
  EXPECT_EQ(Compare(), 0);
  EXPECT_EQ(Words, TSetDifWords{});
}

TEST_F(SetupCompareTest, EachSettingHasItsBit) {
  // Each entry makes one change and names the word and bit it must raise. A Bit of 0 marks a
  // change that must go unreported, as with the A axis parts of HStep and MDrive. HStep packs one
  // axis per hex digit: 0x100 touches Z and raises 0x400, while 0x1000 touches A and raises
  // nothing. Entries may share a bit, so a bit alone doesn't always tell which field differs:
  // IsDriveA and IsLdLevelLaser both raise 0x8000 in word 0.
  struct {
    const char* What;
    std::function<void(TSetupState&)> Change;
    size_t Word;
    int32_t Bit;
  } cases[] = {
      {"StepY", [](TSetupState& s) { s.StepY += 1; }, 0, 0x2},
      {"IsRussian", [](TSetupState& s) { s.Flags ^= M_RUS; }, 0, 0x8},
      {"IsInches", [](TSetupState& s) { s.Flags ^= M_INCHES; }, 0, 0x80},
      {"HStep Z", [](TSetupState& s) { s.HStep ^= 0x100; }, 0, 0x400},
      {"HStep A", [](TSetupState& s) { s.HStep ^= 0x1000; }, 0, 0},
      {"IsLdLevelImpact", [](TSetupState& s) { s.Flags ^= M_LDLEVEL_IMPACT; }, 0, 0x200},
      {"IsDirPlusZ", [](TSetupState& s) { s.Flags ^= M_DIR_Z; }, 0, 0x2000},
      {"IsDriveA", [](TSetupState& s) { s.Flags ^= M_MOTOR_A; }, 0, 0x8000},
      {"IsLdLevelLaser", [](TSetupState& s) { s.Flags ^= M_LDLEVEL_LASER; }, 0, 0x8000},
      {"Pwr", [](TSetupState& s) { s.Pwr += 1; }, 0, 0x40000},
      {"M_SURF", [](TSetupState& s) { s.Flags ^= M_SURF | M_MILL; }, 0, 0},
      {"VySlow", [](TSetupState& s) { s.VySlow += 1; }, 1, 0x8},
      {"AccV0_Z", [](TSetupState& s) { s.AccV0_Z += 1; }, 1, 0x800},
      {"level field 26", [](TSetupState& s) { s.ZCtl.Val[26] += 1; }, 2, 0x4000000},
      {"level kind", [](TSetupState& s) { s.ZCtl.Val[ZCTL_KIND_FIELD] ^= 0x1; }, 2, 0x2000},
      {"level kind high bits", [](TSetupState& s) { s.ZCtl.Val[ZCTL_KIND_FIELD] ^= 0x100; }, 2,
       0},
      {"level field 30", [](TSetupState& s) { s.ZCtl.Val[30] += 1; }, 2, 0},
      {"MDrive Z hold", [](TSetupState& s) { s.MDrive[4] += 1; }, 3, 0x10},
      {"MDrive A", [](TSetupState& s) { s.MDrive[6] += 1; }, 3, 0},
      {"MillVStart_Z", [](TSetupState& s) { s.MillVStart_Z += 1; }, 3, 0x100},
      {"MillAMax_Y", [](TSetupState& s) { s.MillAMax_Y += 1; }, 3, 0x200},
      {"MillAMax_Z", [](TSetupState& s) { s.MillAMax_Z += 1; }, 3, 0x400},
      {"MillVMax_Y", [](TSetupState& s) { s.MillVMax_Y += 1; }, 3, 0x400},
      {"MillVMax_Z", [](TSetupState& s) { s.MillVMax_Z += 1; }, 3, 0x1000},
      {"MillVFast", [](TSetupState& s) { s.MillVFast += 1; }, 3, 0x100000},
      {"VecTimeMoveDelayMs", [](TSetupState& s) { s.VecTimeMoveDelayMs += 1; }, 4, 0x100},
      {"VzSwTool", [](TSetupState& s) { s.VzSwTool += 1; }, 4, 0x200},
      {"HStepImpact Y", [](TSetupState& s) { s.HStepImpact ^= 0x10; }, 5, 0x2},
      {"IsMgCheck", [](TSetupState& s) { s.Flags ^= M_MGCHECK; }, 5, 0x100},
      {"AccRampTurboMkm", [](TSetupState& s) { s.AccRampTurboMkm += 1; }, 5, 0x80},
      {"HStepLaser X", [](TSetupState& s) { s.HStepLaser ^= 0x1; }, 6, 0x1},
      {"LaserLScanOfsY_Mkm", [](TSetupState& s) { s.LaserLScanOfsY_Mkm += 1; }, 6, 0x40000},
      {"ZLaserGapMkm", [](TSetupState& s) { s.ZLaserGapMkm += 1; }, 0, 0},
      {"ZMillScanClrMkm", [](TSetupState& s) { s.ZMillScanClrMkm += 1; }, 0, 0},
      {"K_ld_mkm", [](TSetupState& s) { s.K_ld_mkm += 1; }, 7, 0x1},
      {"IsSpndCtl", [](TSetupState& s) { s.Flags ^= M_SPND_CTL; }, 8, 0x2000000},
  };
  const TSetupState base = Setup;
  for (const auto& c : cases) {
    // Without this reset the changes would pile up from case to case, and the check of the whole
    // array would see the bits of earlier entries.
    Setup = base;
    c.Change(Setup);
    TSetDifWords expected{};
    expected[c.Word] = c.Bit;
    // An ignored change must leave the return value at 0 too, not just the words.
    EXPECT_EQ(Compare(), c.Bit ? 1 : 0) << c.What;
    EXPECT_EQ(Words, expected) << c.What;
  }
}

TEST_F(SetupCompareTest, LaserFieldsFollowTheLaserType) {
  Setup.LaserVMaxDiode += 1;
  Setup.LTempLim += 1;
  Opt.LaserType = 0;
  // Both altered fields belong to the diode laser, type 1, so they are skipped while the two sides
  // say type 0.
  Setup.LaserType = 0;
  EXPECT_EQ(Compare(), 0) << "CO2 compares its own fields";
  Opt.LaserType = 1;
  EXPECT_EQ(Compare(), 1);
  EXPECT_EQ(Words[6], 0x8 | 0x4000);
  // After taking the controller's settings its laser type decides.
  EXPECT_EQ(Compare(true, true), 0);
  Setup.LaserType = 1;
  Opt.LaserType = 0;
  EXPECT_EQ(Compare(true, true), 1);
  EXPECT_EQ(Words[6], 0x8 | 0x4000);
}

TEST_F(SetupCompareTest, LevelControlOnlyWhenAsked) {
  Setup.ZCtl.Val[0] += 1;
  EXPECT_EQ(Compare(false), 0);
  EXPECT_EQ(Compare(true), 1);
  EXPECT_EQ(Words[2], 0x1);
}

TEST_F(SetupCompareTest, ToolSensorValuesByToolType) {
  Setup.MillSwToolOfsX_Mkm += 1;
  Setup.MillSwToolZThk_Mkm += 1;
  // Both sensor values differ all the way through, yet type 0 reports neither, type 1 only 0x20
  // and type 2 only 0x80.
  for (int type : {0, 1, 2}) {
    Opt.MillSwToolType = type;
    Setup.MillSwToolType = type;
    Compare();
    EXPECT_EQ(Words[4], type == 1 ? 0x20 : type == 2 ? 0x80 : 0) << type;
  }
  Setup.MillSwToolType = 1;
  Opt.MillSwToolType = 2;
  Compare();
  EXPECT_EQ(Words[4], 0x10) << "types differ: only the type's bit";
}

TEST_F(SetupCompareTest, InverterOnlyOnBoardFamilyOne) {
  // These three inverter words show up as bits 2, 16 and 24 of Words[8], so a word's number is not
  // its bit number.
  Setup.InvModel.Word(5) ^= 1;
  Setup.InvModel.Word(21) ^= 1;
  Setup.InvModel.Word(55) ^= 1;
  Opt.BoardIC = 0;
  EXPECT_EQ(Compare(), 0);
  Opt.BoardIC = 1;
  EXPECT_EQ(Compare(), 1);
  EXPECT_EQ(Words[8], 0x4 | 0x10000 | 0x1000000);
  Setup.InvModel.Name[0] ^= 1;
  Compare();
  EXPECT_EQ(Words[8], 0x1) << "a different model: nothing else is examined";
}
