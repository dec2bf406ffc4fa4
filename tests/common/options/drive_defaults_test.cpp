/*
 * Pins the values that a board, a drive and a machine type put into an options record.
 * RecalcMachineCfg takes the board and type from the record itself and writes just the motion
 * values. SetDriveDefaultsByBoard takes board and drive as arguments and handles the divider words
 * and switches, adding the motion values when its last argument is true. The motion fields are
 * first filled with numbers found in no expected row, so a skipped write shows up.
 */
#include "common/options/drive_defaults.h"

#include <gtest/gtest.h>

#include "common/options/options_record.h"

namespace {

struct TMotion {
  uint8_t TvalHold, OcdTh;
  int VStartX, VStartY, VStartZ;
  int AMaxX, AMaxY, AMaxZ;
  int VMaxX, VMaxY, VMaxZ, VFast;
};

// MDrive is read as four pairs of bytes, the even index checked against TvalHold and the odd one
// against OcdTh; the one expected pair must hold for all four.
void ExpectMotion(const TOptions& o, const TMotion& m) {
  for (size_t p = 0; p < 4; ++p) {
    EXPECT_EQ(o.MDrive[2 * p], m.TvalHold) << "pair " << p;
    EXPECT_EQ(o.MDrive[2 * p + 1], m.OcdTh) << "pair " << p;
  }
  EXPECT_EQ(o.MillVStart_X, m.VStartX);
  EXPECT_EQ(o.MillVStart_Y, m.VStartY);
  EXPECT_EQ(o.MillVStart_Z, m.VStartZ);
  EXPECT_EQ(o.MillAMax_X, m.AMaxX);
  EXPECT_EQ(o.MillAMax_Y, m.AMaxY);
  EXPECT_EQ(o.MillAMax_Z, m.AMaxZ);
  EXPECT_EQ(o.MillVMax_X, m.VMaxX);
  EXPECT_EQ(o.MillVMax_Y, m.VMaxY);
  EXPECT_EQ(o.MillVMax_Z, m.VMaxZ);
  EXPECT_EQ(o.MillVFast, m.VFast);
}

const TMotion kBoardK = {0x0F, 25,   15000, 10000, 10000, 2000,
                         1000, 1500, 20000, 20000, 12000, 10000};
const TMotion kBoardM = {0x0F, 25,   15000, 10000, 10000, 2000,
                         1000, 1500, 50000, 50000, 25000, 50000};

// Values far from every default, so that each one a recalculation leaves alone shows.
void Scramble(TOptions& o) {
  o.MDrive.fill(0x55);
  o.MillVStart_X = o.MillVStart_Y = o.MillVStart_Z = 77;
  o.MillAMax_X = o.MillAMax_Y = o.MillAMax_Z = 77;
  o.MillVMax_X = o.MillVMax_Y = o.MillVMax_Z = 77;
  o.MillVFast = 77;
}

TEST(RecalcMachineCfg, SetsTheMotionValuesOfEachTypeOnEachBoard) {
  struct TCase {
    int Board, Drive, Type;
    TMotion Motion;
  };
  // Types 0 and 3 share their values, and types 1 and 2 differ in AMaxY alone, 800 against 500.
  // For a given type the board changes just the VMax values and VFast.
  const TCase cases[] = {
      {0, 0, 0, kBoardK},
      {0, 2, 3, kBoardK},
      {0, 0, 1, {20, 25, 8000, 5000, 8000, 800, 800, 800, 20000, 20000, 12000, 10000}},
      {0, 1, 2, {20, 25, 8000, 5000, 8000, 800, 500, 800, 20000, 20000, 12000, 10000}},
      {1, 0, 0, kBoardM},
      {1, 1, 3, kBoardM},
      {1, 0, 1, {20, 25, 8000, 5000, 8000, 800, 800, 800, 50000, 50000, 20000, 50000}},
      {1, 1, 2, {20, 25, 8000, 5000, 8000, 800, 500, 800, 50000, 50000, 20000, 50000}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "board " << c.Board << ", drive " << c.Drive << ", type "
                                    << c.Type);
    TOptions o;
    // Board and type must be in the record before the call, because RecalcMachineCfg has no other
    // argument that carries them.
    o.BoardIC = c.Board;
    o.DriveIC = c.Drive;
    o.MDriveType = c.Type;
    Scramble(o);
    // Copied after the scramble and before the call: once the motion fields are taken over from
    // the result, the whole-record comparison fails if any field outside that set was written.
    TOptions expected = o;
    RecalcMachineCfg(o, 1);
    ExpectMotion(o, c.Motion);
    // Nothing else moves.
    expected.MDrive = o.MDrive;
    expected.MillVStart_X = o.MillVStart_X;
    expected.MillVStart_Y = o.MillVStart_Y;
    expected.MillVStart_Z = o.MillVStart_Z;
    expected.MillAMax_X = o.MillAMax_X;
    expected.MillAMax_Y = o.MillAMax_Y;
    expected.MillAMax_Z = o.MillAMax_Z;
    expected.MillVMax_X = o.MillVMax_X;
    expected.MillVMax_Y = o.MillVMax_Y;
    expected.MillVMax_Z = o.MillVMax_Z;
    expected.MillVFast = o.MillVFast;
    EXPECT_TRUE(o == expected);
  }
}

struct TBoardPair {
  int Board, Drive;
  int HStep, ToolWord;
};
const TBoardPair kPairs[] = {
    {0, 0, 0x3233, 0x3231},
    {0, 1, 0x3233, 0x3231},
    {0, 2, 0x1111, 0x1111},
    {1, 0, 0x4344, 0x4241},
    {1, 1, 0x4344, 0x4241},
};

// A record that was set up for the other family: every board-dependent value is off.
TOptions RecordOfOtherBoard(int board) {
  TOptions o;
  // Board 0 starts from a (1, 0) record and board 1 from a (0, 2) record, so the dividers and
  // switches come from the opposite family.
  o.SetDefaults(board == 0 ? 1 : 0, board == 0 ? 0 : 2);
  o.IsLaserScan = o.IsSpndCtl = o.IsLdLevelImpact = o.IsLdLevelLaser = 1;
  o.MillSwToolType = 2;
  o.IsEnableXYZ = 0;
  o.MDriveType = 2;
  Scramble(o);
  return o;
}

TEST(SetDriveDefaultsByBoard, WithResetGivesTheBoardsDividersSwitchesAndMotion) {
  for (const TBoardPair& p : kPairs) {
    SCOPED_TRACE(testing::Message() << "board " << p.Board << ", drive " << p.Drive);
    TOptions o = RecordOfOtherBoard(p.Board);
    o.BoardIC = p.Board;
    o.DriveIC = p.Drive;
    SetDriveDefaultsByBoard(p.Board, p.Drive, o, true);
    EXPECT_EQ(o.HStep, p.HStep);
    EXPECT_EQ(o.HStepImpact, p.ToolWord);
    EXPECT_EQ(o.HStepLaser, p.ToolWord);
    EXPECT_EQ(o.IsEnableXYZ, p.Drive == 0 ? 1 : 0);
    const int familyM = p.Board == 1 ? 1 : 0;
    EXPECT_EQ(o.IsLaserScan, familyM);
    EXPECT_EQ(o.IsSpndCtl, familyM);
    EXPECT_EQ(o.IsLdLevelImpact, familyM);
    EXPECT_EQ(o.IsLdLevelLaser, familyM);
    EXPECT_EQ(o.MillSwToolType, familyM ? 2 : 0);
    // The motion values of the record's own machine type (2, the heavy mill) on this board.
    TOptions heavyMill;
    heavyMill.BoardIC = p.Board;
    heavyMill.DriveIC = p.Drive;
    heavyMill.MDriveType = 2;
    RecalcMachineCfg(heavyMill, 1);
    EXPECT_EQ(o.MDrive, heavyMill.MDrive);
    // Type 2 alone has 500 here (types 0 and 3 have 1000, type 1 has 800), so a recalculation with
    // the wrong type, or a skipped one that leaves 77, is caught.
    EXPECT_EQ(o.MillAMax_Y, 500);
    EXPECT_EQ(o.MillVMax_Z, heavyMill.MillVMax_Z);
    EXPECT_EQ(o.MillVFast, heavyMill.MillVFast);
  }
}

TEST(SetDriveDefaultsByBoard, WithoutResetOnlyLowersDividersAndClearsFamilyKSwitches) {
  for (const TBoardPair& p : kPairs) {
    SCOPED_TRACE(testing::Message() << "board " << p.Board << ", drive " << p.Drive);
    TOptions o = RecordOfOtherBoard(p.Board);
    // Each four-bit code is lowered to its own limit: 0x4344 against 0x3233 gives 0x3233, and
    // 0x2120 against 0x1111 gives 0x1110, because its last code, 0, is already below 1.
    o.HStep = 0x4344;
    o.HStepImpact = 0x4241;
    o.HStepLaser = 0x2120;  // already below every limit
    const TOptions before = o;
    SetDriveDefaultsByBoard(p.Board, p.Drive, o, false);
    EXPECT_EQ(o.HStep, p.HStep);
    EXPECT_EQ(o.HStepImpact, p.ToolWord);
    EXPECT_EQ(o.HStepLaser, p.Board == 0 && p.Drive == 2 ? 0x1110 : 0x2120);
    // The record starts with 0 here, so drive 0 turns this switch on even without a reset.
    EXPECT_EQ(o.IsEnableXYZ, p.Drive == 0 ? 1 : 0);
    EXPECT_EQ(o.IsLaserScan, p.Board == 1 ? 1 : 0);
    EXPECT_EQ(o.MillSwToolType, p.Board == 1 ? 2 : 0);
    // Motion values stay as they were.
    EXPECT_EQ(o.MDrive, before.MDrive);
    EXPECT_EQ(o.MillVFast, before.MillVFast);
    EXPECT_EQ(o.MillAMax_Y, before.MillAMax_Y);
  }
}

TEST(SetDriveDefaultsByBoard, ToolWordsFollowHStepAndTheZStep) {
  TOptions o;
  o.SetDefaults(1, 0);
  o.HStep = 0x3332;  // within the board's limits: kept
  o.StepZ = 200;     // 200 >> 2 = 50 is below 80: the tools' Z code falls to 1
  SetDriveDefaultsByBoard(1, 0, o, false);
  EXPECT_EQ(o.HStep, 0x3332);
  // Code by code, 0x3332 held to the board's tool limit 0x4241 gives 0x3231; the small Z step then
  // lowers the third code from the right from 2 to 1, which makes 0x3131.
  EXPECT_EQ(o.HStepImpact, 0x3131);
  EXPECT_EQ(o.HStepLaser, 0x3131);
}

}  // namespace
