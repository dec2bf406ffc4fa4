/*
 * Tests words that pack one divider code per axis, a nibble each with X lowest, then Y, Z and A;
 * codes 0 to 4 shift the step length right by that many bits. Board and drive ids select a limit
 * word, and a divider word is lowered axis by axis to fit it. Ramp lengths and the Z depth limit
 * are then counted in the shortened steps. Tests up to the ramp lengths use local data, while the
 * later ones write the shared XOptions and depend on whether a main frame exists.
 */
#include "common/motion/step_dividers.h"

#include <gtest/gtest.h>

#include <string>

#include "common/options/options_record.h"
#include "support/fake_main_frame.h"
#include "support/options_guard.h"

TEST(BoardIndex, IndexesNamesAndFamiliesAgree) {
  struct Case {
    int boardIC, driveIC, index;
    const char* name;
  };
  const Case listed[] = {{0, 0, 0, "K31"}, {0, 2, 1, "K32"}, {1, 0, 2, "M31"}, {1, 1, 3, "M32"}};
  for (const Case& c : listed) {
    EXPECT_EQ(GetBoardIndex(c.boardIC, c.driveIC), c.index);
    EXPECT_EQ(std::string(BoardNames[c.index]), c.name);
    // The odd start values show that both outputs are written, so the pair must come back from the
    // index it produced.
    int b = -5, d = -5;
    EXPECT_TRUE(BoardIndexToIc(c.index, b, d));
    EXPECT_EQ(b, c.boardIC);
    EXPECT_EQ(d, c.driveIC);
  }
  EXPECT_EQ(std::string(BoardNames[4]), "???");
}

TEST(BoardIndex, UnlistedPairsAndIndexesFallBackToTheFirstBoard) {
  struct Pair {
    int boardIC, driveIC, index;
  };
  for (Pair p : {Pair{0, 1, 0}, Pair{0, 7, 0}, Pair{1, 2, 0}, Pair{2, 0, 0}, Pair{-1, 0, 0}}) {
    EXPECT_EQ(GetBoardIndex(p.boardIC, p.driveIC), p.index) << p.boardIC << "," << p.driveIC;
  }
  for (int index : {-1, 4, 100}) {
    // A failed lookup still overwrites both outputs with 0, the first board's pair, so 9 must not
    // survive.
    int b = 9, d = 9;
    EXPECT_FALSE(BoardIndexToIc(index, b, d)) << index;
    EXPECT_EQ(b, 0);
    EXPECT_EQ(d, 0);
  }
}

TEST(StepDividers, BoardLimitsByFamilyAndDrive) {
  struct Case {
    int boardIC, driveIC, limits;
  };
  // Drive 2 matters only together with board 0, where it gives 0x1111. Board 1 gives 0x4344 with
  // each drive tried, and unlisted boards get 0x3233.
  for (Case c : {Case{0, 0, 0x3233}, Case{0, 1, 0x3233}, Case{0, 2, 0x1111}, Case{1, 0, 0x4344},
                 Case{1, 1, 0x4344}, Case{1, 2, 0x4344}, Case{2, 0, 0x3233}, Case{-1, 2, 0x3233}}) {
    EXPECT_EQ(GetBoardDividerLimits(c.boardIC, c.driveIC), c.limits)
        << c.boardIC << "," << c.driveIC;
  }
}

TEST(StepDividers, SetAxisNibbleStoresOnlyValidCodes) {
  struct Case {
    int word, axis, code, result;
  };
  // Codes 0 to 4 and 15 are stored; 5, 14, -1 and 16 leave the word as it was, as does an axis
  // outside 0 to 3. Storing 15 for Y turns 0x4241 into 0x42F1.
  const Case cases[] = {
      {0x4241, 0, 0, 0x4240},  {0x4241, 1, 15, 0x42F1}, {0x4241, 2, 4, 0x4441},
      {0x4241, 3, 1, 0x1241},  {0x4241, 1, 5, 0x4241},  {0x4241, 1, 14, 0x4241},
      {0x4241, 1, -1, 0x4241}, {0x4241, 1, 16, 0x4241}, {0x4241, 4, 1, 0x4241},
      {0x4241, -1, 1, 0x4241},
  };
  for (const Case& c : cases) {
    int w = c.word;
    SetAxisNibble(w, c.axis, c.code);
    EXPECT_EQ(w, c.result) << "axis " << c.axis << " code " << c.code;
  }
}

TEST(StepDividers, LowerAxisNibble) {
  struct Case {
    const char* what;
    int word, limits, stepLen, axis;
    int result;
    bool lowered;
  };
  // Z depends on the step length as well as the limit: with step 400 and limit 3, 400 >> 3 = 50 is
  // under 80, so the code drops to 2, where the step is 100. The result reports that the old code
  // was above the wanted one, which is why the invalid limit 7 returns true although the word
  // keeps its 9.
  const Case cases[] = {
      {"Z lowered while a step would span under 80", 0x0400, 0x4344, 400, AXIS_Z, 0x0200, true},
      {"Z already at its wanted code", 0x0200, 0x4344, 400, AXIS_Z, 0x0200, false},
      {"Z stops at code 1", 0x0300, 0x0300, 100, AXIS_Z, 0x0100, true},
      {"Z limit 0 with a step wants 1", 0x0300, 0x0000, 400, AXIS_Z, 0x0100, true},
      {"Z limit 0 with a step leaves code 0", 0x0000, 0x0000, 400, AXIS_Z, 0x0000, false},
      {"Z without a step takes the limit", 0x0400, 0x0100, NO_STEP, AXIS_Z, 0x0100, true},
      {"X to its limit", 0x000F, 0x0003, NO_STEP, AXIS_X, 0x0003, true},
      {"X below its limit", 0x0001, 0x0003, NO_STEP, AXIS_X, 0x0001, false},
      {"Y also sets A", 0x0040, 0x0010, NO_STEP, AXIS_Y, 0x1010, true},
      {"an invalid limit code is not stored", 0x0009, 0x0007, NO_STEP, AXIS_X, 0x0009, true},
      {"no such axis", 0x4444, 0x0000, NO_STEP, 7, 0x4444, false},
  };
  for (const Case& c : cases) {
    int w = c.word;
    EXPECT_EQ(LowerAxisNibble(w, c.limits, c.stepLen, c.axis), c.lowered) << c.what;
    EXPECT_EQ(w, c.result) << c.what;
  }
}

TEST(StepDividers, LimitStepDividersLowersXYAndZ) {
  struct Case {
    int word, limits, stepZ, result;
    bool lowered;
  };
  // A takes Y's new code when Y is lowered. In the first case Y goes from 4 to 3 and A follows,
  // while X at 1 and Z at 2 already fit, giving 0x3231.
  const Case cases[] = {
      {0x4241, 0x3233, 400, 0x3231, true},
      {0x4241, 0x1111, 400, 0x1111, true},
      {0x4241, 0x4344, 400, 0x4241, false},
      {0xFFFF, 0x4344, NO_STEP, 0x4344, true},
      {0xFFFF, 0x3233, NO_STEP, 0x3233, true},
      {0x4241, 0x4344, 100, 0x4141, true},  // a short Z step needs a coarser divider
  };
  for (const Case& c : cases) {
    int w = c.word;
    EXPECT_EQ(LimitStepDividers(w, c.limits, c.stepZ), c.lowered)
        << std::hex << c.word << " " << c.limits;
    EXPECT_EQ(w, c.result) << std::hex << c.word << " " << c.limits;
  }
}

TEST(StepDividers, AxisShiftDiff) {
  struct Case {
    int a, b;
    std::array<int, 4> diff;
  };
  const Case cases[] = {
      {0x4241, 0x3231, {0, 1, 0, 1}},
      {0x0000, 0x4241, {0, 0, 0, 0}},  // a valid code below b's gives 0
      {0x000F, 0x0001, {14, 0, 0, 0}},
      {0x0005, 0x000F, {-10, 0, 0, 0}},  // an invalid code keeps its difference
  };
  for (const Case& c : cases) {
    // Starting from 9 shows that all four elements are written, zeros included.
    std::array<int, 4> d{9, 9, 9, 9};
    GetAxisShiftDiff(c.a, c.b, d);
    EXPECT_EQ(d, c.diff) << std::hex << c.a << " " << c.b;
  }
}

TEST(StepDividers, QuantizeRampLength) {
  struct Case {
    const char* what;
    int stepX, stepY, hStep, length;
    bool useX;
    int result;
    bool changed;
  };
  // Step lengths are in sixteenths of the length's unit, so 1600 is 100 and 1050 is cut to 1000. A
  // ramp may have at most 25000 steps: 2000000 in Y steps of 50 would need 40000, hence 1250000.
  // With useX false the axis needing more steps sets that cap, but the length is cut to whole Y
  // steps. A missing step on an axis that is needed leaves the length alone.
  const Case cases[] = {
      {"whole Y steps", 1600, 800, 0, 1000, false, 1000, false},
      {"cut to Y steps", 1600, 800, 0, 1001, false, 1000, true},
      {"cut to X steps", 1600, 800, 0, 1001, true, 1000, true},
      {"whole Y steps are not whole X steps", 1600, 800, 0, 1050, false, 1050, false},
      {"X steps", 1600, 800, 0, 1050, true, 1000, true},
      {"divider code shortens the step", 1600, 800, 0x0002, 1010, true, 1000, true},
      {"Y needs the most steps", 1600, 800, 0, 2000000, false, 1250000, true},
      {"X alone stays within the limit", 1600, 800, 0, 2000000, true, 2000000, false},
      {"X alone over the limit", 1600, 800, 0, 3000000, true, 2500000, true},
      {"X governs, Y rounds", 400, 1600, 0, 1000000, false, 625000, true},
      {"half rounds away, then whole steps", 1602, 1602, 0x0011, 2000000, false, 1251562, true},
      {"steps that do not divide 16", 1601, 800, 0, 1000, true, 900, true},
      {"no X step", 0, 800, 0, 1001, false, 1001, false},
      {"no Y step", 1600, 0, 0, 1001, false, 1001, false},
      {"no Y step, X alone", 1600, 0, 0, 1001, true, 1000, true},
  };
  for (const Case& c : cases) {
    TOptions o;
    o.StepX = c.stepX;
    o.StepY = c.stepY;
    o.HStep = c.hStep;
    int length = c.length;
    EXPECT_EQ(QuantizeRampLength(length, o, c.useX), c.changed) << c.what;
    EXPECT_EQ(length, c.result) << c.what;
  }
}

namespace {

// Tests that set fields of XOptions get them back afterwards.
class StepDividersOptions : public testing::Test {
 protected:
  TOptionsGuard Options;
};

}  // namespace

TEST_F(StepDividersOptions, ZLimitWithoutMainFrameUsesTheDefaultZStep) {
  XOptions.ZCtl.Val[ZCTL_Z_LIMIT_FIELD] = 350000;  // 350 mm: 14000 steps of 400
  XOptions.StepZ = 1600;                           // not used without a main frame
  struct Case {
    int z;
    bool allow, below;
  };
  // The allow flag decides only for Z_NO_LIMIT. Other positions must be negative and no deeper
  // than the limit, which itself still counts as within.
  for (Case c : {Case{Z_NO_LIMIT, true, true}, Case{Z_NO_LIMIT, false, false}, Case{0, true, false},
                 Case{0, false, false}, Case{5, true, false}, Case{-1, false, true},
                 Case{-14000, false, true}, Case{-14001, true, false}}) {
    EXPECT_EQ(IsZBelowLimit(c.z, c.allow), c.below) << c.z << " " << c.allow;
  }
}

TEST_F(StepDividersOptions, ZLimitWithMainFrameUsesTheOptionsZStep) {
  TFakeMainFrame frame;
  struct Case {
    int depthMkm, stepZ, hStep, z;
    bool below;
  };
  // The depth is divided by the Z step after its divider code: 1600 >> 1 = 800 is 50 um, and
  // 350000 / 50 = 7000 steps.
  const Case cases[] = {
      {350000, 1600, 0x0100, -7000, true},  // Z step 800: 7000 steps
      {350000, 1600, 0x0100, -7001, false},
      {25, 800, 0, -1, true},     // 0.5 step rounds away from zero
      {1001, 400, 0, -40, true},  // 40.04 steps
      {1001, 400, 0, -41, false},
      {350000, 0, 0, -1, false},  // no Z step: no depth to be within
  };
  for (const Case& c : cases) {
    XOptions.ZCtl.Val[ZCTL_Z_LIMIT_FIELD] = c.depthMkm;
    XOptions.StepZ = c.stepZ;
    XOptions.HStep = c.hStep;
    EXPECT_EQ(IsZBelowLimit(c.z, false), c.below) << c.depthMkm << " " << c.stepZ << " " << c.z;
  }
}

TEST_F(StepDividersOptions, ImpactDefaultIsZeroOnlyForALaserMainFrame) {
  XOptions.IsLaserEngrave = 1;
  EXPECT_EQ(GetImpactDefaultValue(), 1500);
  // The frame is created only after the first check, because the laser flag alone must still give
  // 1500. It lives to the end of the test, so the last check isolates the flag.
  TFakeMainFrame frame;
  EXPECT_EQ(GetImpactDefaultValue(), 0);
  XOptions.IsLaserEngrave = 0;
  EXPECT_EQ(GetImpactDefaultValue(), 1500);
}
