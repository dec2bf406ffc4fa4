/*
 * Checks what TToolpath::Reset leaves behind and the conversions that rest on it. Reset takes the
 * steps from XOptions when a main frame exists and from fixed defaults otherwise, so tests that
 * change options set them first and then call Reset again. Its two flags decide whether the open
 * file, the selection and the layer survive. Lengths are counted in units of 1/16000 mm, 16 to a
 * micrometre, and the conversion tests use the step sizes the last Reset left in the global
 * toolpath.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdio>
#include <fstream>

#include "support/fake_main_frame.h"
#include "tp_model_fixture.h"

namespace {

using TpModelReset = TTpModelTest;

// The fixture's SetUp has already reset the toolpath with no frame, so these are the defaults. The
// whole-micrometre steps are cut, not rounded: 200 / 16 = 12.5 gives 12 and 100 / 16 = 6.25 gives
// 6, while CurveTol keeps the fraction.
TEST_F(TpModelReset, StepsWithoutMainFrame) {
  TToolpath& t = gToolpath;
  EXPECT_EQ(t.Step[0], 200);
  EXPECT_EQ(t.Step[1], 100);
  EXPECT_EQ(t.Step[2], 100);
  EXPECT_EQ(t.StepMkmX, 12);
  EXPECT_EQ(t.StepMkmY, 6);
  EXPECT_DOUBLE_EQ(t.MinStepMkm, 6);
  EXPECT_DOUBLE_EQ(t.CurveTol, 12.5);
}

// The step is the configured one shifted right by its divider: 1600 >> 2 = 400 for X, 800 >> 0 =
// 800 for Y, 400 >> 1 = 200 for Z. MinStepMkm follows the finer of X and Y, 400 / 16 = 25, and
// CurveTol here equals the coarser, 800 / 16 = 50.
TEST_F(TpModelReset, StepsFromTheConfigurationShiftedByTheirDividers) {
  TFakeMainFrame frame;
  XOptions.StepX = 1600;
  XOptions.StepY = 800;
  XOptions.StepZ = 400;
  XOptions.HStep = 0x102;  // X by 2, Y by 0, Z by 1
  gToolpath.Reset(false, false);
  EXPECT_EQ(gToolpath.Step[0], 400);
  EXPECT_EQ(gToolpath.Step[1], 800);
  EXPECT_EQ(gToolpath.Step[2], 200);
  EXPECT_EQ(gToolpath.StepMkmX, 25);
  EXPECT_EQ(gToolpath.StepMkmY, 50);
  EXPECT_DOUBLE_EQ(gToolpath.MinStepMkm, 25);
  EXPECT_DOUBLE_EQ(gToolpath.CurveTol, 50);
  // A step below 16 units still counts as one micrometre.
  XOptions.StepX = 8;
  XOptions.HStep = 0;
  gToolpath.Reset(false, false);
  EXPECT_EQ(gToolpath.StepMkmX, 1);
}

// The gap is turned into units and snapped to whole Z steps. Without the switch, or in another
// mode, the level is INT_MAX. Reset computes it, so each change of an option needs a new Reset
// before the check.
TEST_F(TpModelReset, FastPlungeLevelOnlyInMillingWithTheSwitch) {
  TFakeMainFrame frame;
  XOptions.StepZ = 160;
  XOptions.HStep = 0;
  XOptions.MillFastZPlungeGapMkm = 2003;  // 32048 units: 200.3 steps, snapped to 200
  XOptions.IsMillFastZPlunge = 1;
  XOptions.Mode = MD_MILL;
  gToolpath.Reset(false, false);
  EXPECT_EQ(gToolpath.FastPlungeZ, 200 * 160);
  XOptions.IsMillFastZPlunge = 0;
  gToolpath.Reset(false, false);
  EXPECT_EQ(gToolpath.FastPlungeZ, INT_MAX);
  XOptions.IsMillFastZPlunge = 1;
  XOptions.Mode = MD_ENGRAVE;
  gToolpath.Reset(false, false);
  EXPECT_EQ(gToolpath.FastPlungeZ, INT_MAX);
}

// Fills fields of every kind with values a reset model would not have, then resets twice: first
// keeping the file and selection as a re-read needs, then dropping both.
TEST_F(TpModelReset, ClearsTheModelAndKeepsTheFileOnlyWhenAsked) {
  SetCmds({TpMove(1, 0, 0, 0), TpSpecial(VCMD_LINE, 0, 0, 1)});
  TToolpath& t = gToolpath;
  t.SelFirstLine = 0;
  t.SelLastLine = 1;
  t.Layer = 4;
  t.LineCount = 2;
  t.CurLine = 1;
  t.IsWordsLineParsed = true;
  t.NArcs = 3;
  t.Max[0] = 9;
  t.TimeMs = 100;
  t.FilePath = "a.tap";
  t.File.reset(tmpfile());
  // Init gives the cache a 64-byte text buffer and Block 0 marks it as holding a block. The first
  // Reset only unmarks it with -1; the second also empties the buffer.
  t.LineCache[0].Init(64);
  t.LineCache[0].Block = 0;
  t.Reset(false, true);
  EXPECT_EQ(t.CmdCount(), 0);
  EXPECT_EQ(t.FirstCmdLine, -1);
  EXPECT_EQ(t.LineCount, 0);
  EXPECT_EQ(t.CurLine, -1);
  EXPECT_FALSE(t.IsWordsLineParsed);
  EXPECT_EQ(t.NArcs, 0);
  EXPECT_EQ(t.Max[0], 0);
  EXPECT_EQ(t.TimeMs, 0);
  EXPECT_EQ(t.LineCache[0].Block, -1);
  EXPECT_EQ(t.LineCache[0].Text.size(), 64u);  // emptied, not freed
  // The file and the selection stay for the re-read.
  EXPECT_TRUE(t.File);
  EXPECT_EQ(t.FilePath, "a.tap");
  EXPECT_EQ(t.SelFirstLine, 0);
  EXPECT_EQ(t.Layer, 4);
  EXPECT_TRUE(std::ifstream(Folder.File("cmds")).good())
      << "the command file stays for the next read to write over";

  // The full reset also releases the file, forgets its path and returns the selection and layer to
  // -1, their value for none.
  t.Reset(true, false);
  EXPECT_FALSE(t.File);
  EXPECT_TRUE(t.FilePath.empty());
  EXPECT_EQ(t.SelFirstLine, -1);
  EXPECT_EQ(t.SelLastLine, -1);
  EXPECT_EQ(t.SelFirstCmd, -1);
  EXPECT_EQ(t.Layer, -1);
  EXPECT_TRUE(t.LineCache[0].Text.empty());
  EXPECT_TRUE(t.IsPrimaryListActive());
}

TEST_F(TpModelReset, LengthsToStepsRoundHalfAwayFromZero) {
  struct Case {
    int64_t len;
    int slot, steps;
  };
  // Slot 0 has a step of 200 and slots 1 and 2 a step of 100. So 99 rounds to 0, the tie at 100
  // goes out to 1, 299 (1.495 steps) stays 1 and 300 (1.5) becomes 2; negative lengths mirror
  // this. The last case gives a count beyond a signed 16-bit value.
  const Case cases[] = {{0, 0, 0},      {99, 0, 0},    {100, 0, 1},   {299, 0, 1},
                        {300, 0, 2},    {-99, 0, 0},   {-100, 0, -1}, {-300, 0, -2},
                        {50, 1, 1},     {49, 1, 0},    {-50, 2, -1},  {6553400, 1, 65534}};
  for (const Case& c : cases)
    EXPECT_EQ(gToolpath.LenToSteps(c.len, c.slot), c.steps) << c.len << " slot " << c.slot;
  // The snapped length in millimetres counts the machine's step (1600 units without a frame).
  EXPECT_DOUBLE_EQ(gToolpath.SnapUnitsToMm(300, 0), 2 * 1600 / 16000.0);
}

// With both flags false neither the reference nor the view offset counts, and the toolpath's own
// steps of 200 and 100 units apply: 80 steps of X make 1 mm.
TEST_F(TpModelReset, StepsToMillimetres) {
  const int32_t ref[2] = {100, 50};
  const int32_t view[2] = {10, 20};
  double x = 0, y = 0;
  gToolpath.StepsToMm(ref, view, 80, 40, x, y, false, false);
  EXPECT_DOUBLE_EQ(x, 80 * 200 / 16000.0);
  EXPECT_DOUBLE_EQ(y, 40 * 100 / 16000.0);
  // On the machine: from the reference, Y the other way, 1600 and 800 units a step.
  gToolpath.StepsToMm(ref, view, 80, 40, x, y, false, true);
  EXPECT_DOUBLE_EQ(x, (80 - 100) * 0.1);
  EXPECT_DOUBLE_EQ(y, (50 - 40) * 0.05);
  // The first flag adds the view offset before the reference is taken off: X becomes 80 + 10 = 90
  // and Y 40 + 20 = 60, hence -1 mm and -0.5 mm.
  gToolpath.StepsToMm(ref, view, 80, 40, x, y, true, true);
  EXPECT_DOUBLE_EQ(x, (90 - 100) * 0.1);
  EXPECT_DOUBLE_EQ(y, (50 - 60) * 0.05);
}

TEST_F(TpModelReset, StepsToMillimetresOnACylinder) {
  TFakeMainFrame frame;
  XOptions.StepX = 1600;
  XOptions.StepY = 800;
  XOptions.HStep = 0;
  XOptions.IsCylMode = 1;
  XOptions.YStepsRound = 3600;
  XOptions.CylDiam = 100.0;
  const int32_t ref[2] = {0, 0};
  const int32_t view[2] = {0, 0};
  double x = 0, y = 0;
  gToolpath.StepsToMm(ref, view, 0, -10, x, y, false, true);
  // One Y step turns the cylinder by a, an arc of a * r, about 0.0873 mm at radius 50. The ratio
  // g, about 0.573, scales that arc back to the 0.05 mm of an 800-unit step, so ten steps come to
  // 0.5 mm; the cap of 255 is not reached here. The sign is positive because Y runs the other way
  // on the machine.
  const double a = 2 * M_PI / 3600, r = 50.0;
  const double g = 0.05 / (a * r);
  EXPECT_NEAR(y, 10 * std::min(g, 255.0) * a * r, 1e-12);
}

// A point moves only the bounds it lies beyond: (-2, 7) lowers the X minimum and raises the Y
// maximum, and leaves the 5 and -3 of the first point.
TEST_F(TpModelReset, BoundsWidenToTakeAPoint) {
  gToolpath.ExtendBounds(5, -3);
  gToolpath.ExtendBounds(-2, 7);
  EXPECT_EQ(gToolpath.Min[0], -2);
  EXPECT_EQ(gToolpath.Max[0], 5);
  EXPECT_EQ(gToolpath.Min[1], -3);
  EXPECT_EQ(gToolpath.Max[1], 7);
}

}  // namespace
