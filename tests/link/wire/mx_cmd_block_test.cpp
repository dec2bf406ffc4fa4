/*
 * Checks the command block sent to the machine, first its byte layout and then the values a
 * worker's state puts into it. The builder reads the command, the options, the task and the
 * material of the layer being worked on. The meaning of F, AP and the Kind words depends on the
 * command, the mode and the task, so the same slot is checked for different things. Tests change
 * one setting at a time and build the block again, so later checks in a test rest on the settings
 * made before them.
 */
#include "link/wire/mx_cmd_block.h"

#include <gtest/gtest.h>

#include <climits>

#include "common/files/le_bytes.h"
#include "common/options/options_record.h"
#include "common/motion/step_dividers.h"
#include "link/exchange/mx_cmd_block_build.h"
#include "link/worker/work_thread.h"
#include "support/engraving_task.h"
#include "trace/trace_kinds.h"

namespace {

TEST(MCmdBlockTest, EveryWordSitsAtItsOffsetLittleEndian) {
  TMCmdBlock b;
  b.Flags = 0x11223344u;
  b.MCmd = 5;
  b.Date = 0x1234;
  b.WFrameStart = 7;
  b.RiBase = MC_NO_RIBASE;
  b.ZTchBase = INT_MAX;
  b.ZTchBasePScan = -2;
  b.AccRampWorkMkm = 3000;
  b.AccRampEmergMkm = 4000;
  b.HStep = 0x2233;
  b.Ovr = 40;
  b.F = 1234;
  // The M word goes into the low half and the time into the high half of the word at offset 48.
  b.SetSpindle(67, 2500);
  for (int i = 0; i < MCMD_BLOCK_KIND_WORDS; ++i) b.Kind[i] = 100 + i;
  const TMCmdBytes bytes = SerializeMCmdBlock(b);
  // Twelve words before AP, AP itself and six Kind words make 19 words of 4 bytes, thus 76. The
  // table below pins each of them, since moving one would shift what follows it.
  ASSERT_EQ(bytes.size(), 76u);

  const struct {
    size_t Offset;
    uint32_t Value;
  } words[] = {{0, 0x11223344u},
               {4, 5},
               {8, 0x1234},
               {12, 7},
               {16, static_cast<uint32_t>(-10000000)},
               {20, 0x7FFFFFFFu},
               {24, static_cast<uint32_t>(-2)},
               {28, 3000},
               {32, 4000},
               {36, 0x2233},
               {40, 40},
               {44, 1234},
               {48, 67u | (2500u << 16)},
               {52, 100},
               {56, 101},
               {60, 102},
               {64, 103},
               {68, 104},
               {72, 105}};
  for (const auto& w : words) EXPECT_EQ(GetLeU32(bytes.data() + w.Offset), w.Value) << w.Offset;
  EXPECT_EQ(bytes[0], 0x44);  // least significant byte first
  EXPECT_EQ(DeserializeMCmdBlock(bytes), b);
}

TEST(MCmdBlockTest, FlagNamesFollowTheBitsWithBitSixUnnamed) {
  EXPECT_STREQ(MCmdFlagNames[0], " MC_SECONDPASS");
  EXPECT_STREQ(MCmdFlagNames[6], " ");
  EXPECT_STREQ(MCmdFlagNames[7], " MC_RESERVED_00");
  EXPECT_STREQ(MCmdFlagNames[11], " MC_CONTOUR_SENSOR");
  EXPECT_STREQ(MCmdFlagNames[22], " MC_ESCAN");
}

// A worker holding an engraving task on a default dot material.
class MCmdBuildTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Besides running before a test, this is called between table rows, so it has to undo whatever
    // a row changed, including a layer it removed. The options and the command are set before the
    // engraving task is laid over them.
    W.Reset();
    W.Opt = TOptions();
    W.Opt.Mode = MD_ENGRAVE;
    W.Command.MCmd = MCMD_ENGRAVE;
    SetEngravingTask(W, W.Opt);
  }
  // Needs a layer being worked on; once WorkLyr is reset there is no material to refer to.
  TMaterial& Mat() { return W.WorkLyr->Material; }

  TWorkThread W;
};

TEST_F(MCmdBuildTest, FlagsOfTheMaterialAndTheTask) {
  const struct {
    const char* Case;
    // A plain function pointer, so the lambdas in the table cannot capture anything and work on
    // the worker passed in.
    void (*Set)(TWorkThread&);
    int MCmd;
    uint32_t Flags;
  } cases[] = {
      {"dot material, level control on", [](TWorkThread&) {}, MCMD_ENGRAVE, MC_DOT | MC_ZCTL},
      {"combined material", [](TWorkThread& w) { w.WorkLyr->Material.MtMode = MT_COMBINED; },
       MCMD_ENGRAVE, MC_COMB | MC_ZCTL},
      {"two passes", [](TWorkThread& w) { w.WorkLyr->Material.NPasses = 2; }, MCMD_ENGRAVE,
       MC_DOT | MC_EXTMODES | MC_ZCTL},
      {"prescan level control", [](TWorkThread& w) { w.Opt.ZCtlMode = 1; }, MCMD_ENGRAVE,
       MC_DOT | MC_ZPRESCAN},
      {"repeat pass, resumed", [](TWorkThread& w) {
         w.Task.IsSecondPass = true;
         w.Task.IsResumed = true;
       },
       MCMD_ENGRAVE, MC_SECONDPASS | MC_RESUMED | MC_DOT | MC_ZCTL},
      {"contour with sensor leaves level flags out", [](TWorkThread& w) {
         w.Command.TaskTraceId = TR_CONT;
         w.Task.IsContourSensor = true;
         w.Opt.IsLaserEngrave = 1;
         w.Opt.IsLaserPumpSensor = 1;
       },
       MCMD_VECTOR, MC_DOT | MC_VECTORSXY | MC_CONTOUR | MC_CONTOUR_SENSOR},
      {"surface-grid touch", [](TWorkThread& w) { w.Command.TaskTraceId = TR_SGRID; }, MCMD_TOUCH,
       MC_DOT | MC_SCANTOUCH | MC_MILLSCAN},
      {"laser with pump sensor and distance sensor", [](TWorkThread& w) {
         w.Opt.IsLaserEngrave = 1;
         w.Opt.IsLaserPumpSensor = 1;
         w.Opt.IsLaserScan = 1;
       },
       MCMD_ENGRAVE, MC_DOT | MC_ZCTL | MC_LPUMPCHECK_ON | MC_LASERSCAN},
      {"milling move starting the spindle", [](TWorkThread& w) {
         w.Opt.Mode = MD_MILL;
         w.WorkLyr.reset();
         w.MoveRec.Flags = MOVE_STARTSPND;
         w.Task.HasSpindleCmds = true;
         w.Opt.IsMillOvrFF = 1;
       },
       MCMD_MOVEPOS, MC_STARTSPND_MPOS | MC_HASSPNDMCODE | MC_MILLOVRFF},
  };
  for (const auto& c : cases) {
    // Starts every row from the same worker; otherwise the flags of earlier rows would add up.
    SetUp();
    c.Set(W);
    EXPECT_EQ(GetMCmdFlags(W, c.MCmd), c.Flags) << c.Case;
  }
}

TEST_F(MCmdBuildTest, VectorLayerWorkCarriesTheVectorPartOfItsMaterial) {
  W.Command.MCmd = MCMD_VECTOR;
  W.Command.TaskTraceId = TR_VEC;
  W.Command.IsVecLyrWork = true;
  W.Opt.MillMarkFMax = 5000;
  Mat().VecCpStep = 100;
  Mat().VecOverride = 80;
  Mat().VecFeed = 20000;
  Mat().VecA = 3000;
  Mat().VecP = 7000;
  W.Task.StartFeed = 1200;
  W.Task.NToolpathCmds = 345;
  TMCmdBlock b = BuildMCmdBlock(W, 0);
  EXPECT_EQ(b.Flags & (MC_MILLMARK | MC_VECTORSXY | MC_ZCTL), MC_MILLMARK | MC_VECTORSXY | MC_ZCTL);
  EXPECT_EQ(b.Kind[0], 1200);
  EXPECT_EQ(b.Kind[1], 345);
  EXPECT_EQ(b.Kind[2], 100);
  EXPECT_EQ(b.Ovr, 80);
  EXPECT_EQ(b.AP, 3000);
  // 20000 * 80 / 1000 = 1600, which lies below the maximum of 5000 and so passes unchanged.
  EXPECT_EQ(b.F, 20000 * 80 / (100 * 10));

  // The marking frequency stays within 4 and the machine's maximum; a zero step gives 4.
  W.Opt.MillMarkFMax = 1000;
  // The same 1600 is now cut to the maximum of 1000.
  EXPECT_EQ(BuildMCmdBlock(W, 0).F, 1000);
  // The step is a divisor, so zero has to be caught before the division.
  Mat().VecCpStep = 0;
  EXPECT_EQ(BuildMCmdBlock(W, 0).F, 4);
  // The laser takes VecP for this word in place of VecA.
  W.Opt.IsLaserEngrave = 1;
  EXPECT_EQ(BuildMCmdBlock(W, 0).AP, 7000);
}

TEST_F(MCmdBuildTest, ContourMillingSurfaceTouchAndMoveWords) {
  W.Opt.VContour = 1000;
  W.Opt.VContourOvr = 70;
  W.Command.MCmd = MCMD_VECTOR;
  W.Command.TaskTraceId = TR_CONT;
  W.Task.ContourFrames = 12;
  TMCmdBlock b = BuildMCmdBlock(W, 0);
  // Whole-number division: 1000000 / 60 gives 16666.
  EXPECT_EQ(b.Kind[0], 1000 * 1000 / 60);
  EXPECT_EQ(b.Kind[1], 12);
  EXPECT_EQ(b.Ovr, 40);
  // For a contour F carries the override setting, while Ovr is 40 or, with the full-override flag,
  // 100.
  EXPECT_EQ(b.F, 70);
  W.Task.IsContourFullOvr = true;
  EXPECT_EQ(BuildMCmdBlock(W, 0).Ovr, 100);

  // Milling: the spindle record from the inverter, M04 when its word at byte 26 is set.
  W.Opt.Mode = MD_MILL;
  W.Command.TaskTraceId = TR_VEC;
  W.Opt.MillVOvrPercent = 90;
  W.Opt.MillSpindleAccelTimeMs = 3000;
  // Word 12 is the speed; word 13, at byte 26, picks the direction.
  W.Opt.InvModel.Word(12) = 18000;
  W.Opt.InvModel.Word(13) = 0;
  b = BuildMCmdBlock(W, 0);
  EXPECT_EQ(b.Ovr, 90);
  EXPECT_EQ(b.F, 18000);
  // The code is 64 plus the M number, so 67 is M03, 68 is M04 and 69 is M05. The acceleration time
  // sits in the upper 16 bits.
  EXPECT_EQ(b.AP, 67 | (3000 << 16));
  W.Opt.InvModel.Word(13) = 1;
  EXPECT_EQ(BuildMCmdBlock(W, 0).AP & 0xFFFF, 68);
  // Resuming from a frame takes the toolpath's spindle there, or the saved speed.
  W.Task.ResumeFrame = 5;
  W.Task.ResumeSpindleM = 64 + 5;
  W.Task.ResumeSpindleS = 12000;
  b = BuildMCmdBlock(W, 0);
  EXPECT_EQ(b.AP & 0xFFFF, 69);
  EXPECT_EQ(b.F, 12000);
  // The saved speed wins over the one found in the toolpath: 9000 replaces 12000.
  W.Task.SavedSpindleS = 9000;
  EXPECT_EQ(BuildMCmdBlock(W, 0).F, 9000);

  // Surface scanning.
  W.Opt.Mode = MD_SURF;
  W.Command.MCmd = MCMD_SURF;
  W.Opt.ScanOpt.VxSurf = 600;
  W.Opt.VySlow = 300;
  W.Opt.ScanOpt.SurfStepS = 0.25;
  b = BuildMCmdBlock(W, 0);
  EXPECT_EQ(b.AccRampWorkMkm, W.Opt.AccRampTurboMkm);
  EXPECT_EQ(b.Kind[0], 600);
  EXPECT_EQ(b.Kind[1], 300);
  // A step of 0.25 gives 4000, so this word counts 16000 to the unit.
  EXPECT_EQ(b.Kind[2], 4000);

  // Touch: the clearance of the material, or of its vector part on a vector layer.
  W.Opt.Mode = MD_ENGRAVE;
  W.Command.MCmd = MCMD_TOUCH;
  W.Command.TaskTraceId = TR_BMP;
  W.Opt.ZMillScanClrMkm = 2500;
  Mat().ZClrnce = 800;
  Mat().VecZClrnce = 1500;
  b = BuildMCmdBlock(W, 0);
  EXPECT_EQ(b.Kind[0], 800);
  EXPECT_EQ(b.Kind[1], 2500);
  W.WorkLyr->IsVector = true;
  EXPECT_EQ(BuildMCmdBlock(W, 0).Kind[0], 1500);

  // Move: the axis periods of the move record.
  W.Command.MCmd = MCMD_MOVEPOS;
  W.MoveRec.VelTi = {11, 22, 33};
  b = BuildMCmdBlock(W, 0);
  EXPECT_EQ(b.Kind[0], 11);
  EXPECT_EQ(b.Kind[1], 22);
  EXPECT_EQ(b.Kind[2], 33);
  EXPECT_EQ(b.Kind[3], 0);
}

TEST_F(MCmdBuildTest, DividerWordFollowsTheToolInARasterTask) {
  // Each source has its own digit pattern, so the result tells which of the three words was taken.
  W.Opt.HStep = 0x2222;
  W.Opt.HStepImpact = 0x1111;
  W.Opt.HStepLaser = 0x3333;
  EXPECT_EQ(GetMCmdHStep(W, MCMD_ENGRAVE), 0x1111);
  // The command counts as well as the task: a vector command inside a raster task keeps the
  // general word, and so does the reference move below.
  EXPECT_EQ(GetMCmdHStep(W, MCMD_VECTOR), 0x2222);
  W.MoveRec.Flags = MOVE_REF;
  EXPECT_EQ(GetMCmdHStep(W, MCMD_MOVEPOS), 0x2222);
  W.Opt.IsLaserEngrave = 1;
  EXPECT_EQ(GetMCmdHStep(W, MCMD_TOUCH), 0x3333);
  // Outside a raster task the laser's own word is not used, though the laser is still on.
  W.Command.TaskTraceId = TR_VEC;
  EXPECT_EQ(GetMCmdHStep(W, MCMD_ENGRAVE), 0x2222);
  W.Opt.Mode = MD_MILL;
  W.Command.TaskTraceId = TR_BMP;
  EXPECT_EQ(GetMCmdHStep(W, MCMD_ENGRAVE), 0x2222);

  // An edge scan sets X from its first divider, Y and A from its second.
  W.Opt.Mode = MD_ENGRAVE;
  W.Task.EScan = TEScanParams{1, 3, {1, 2, 3, 4, 5}};
  // Read from the lowest digit up: 1 for X, 3 for Y, 2 kept from the general word 0x2222, and 3
  // for A.
  EXPECT_EQ(GetMCmdHStep(W, MCMD_ICONT), 0x3231);
  W.Command.MCmd = MCMD_ICONT;
  const TMCmdBlock b = BuildMCmdBlock(W, 0);
  EXPECT_TRUE(b.Flags & MC_ESCAN);
  EXPECT_EQ(b.Kind[4], 5);
}

TEST_F(MCmdBuildTest, ResumedEngravingTakesTheSavedRBase) {
  // The saved base is used only when the work is resumed and ZCtlMode is not 1. Each step here
  // changes one of these conditions, and MC_NO_RIBASE stands whenever one is missing.
  EXPECT_EQ(BuildMCmdBlock(W, 0).RiBase, MC_NO_RIBASE);
  W.Task.SavedRiBase = 4321;
  EXPECT_EQ(BuildMCmdBlock(W, 0).RiBase, MC_NO_RIBASE);
  W.Task.IsResumed = true;
  EXPECT_EQ(BuildMCmdBlock(W, 0).RiBase, 4321);
  W.Opt.ZCtlMode = 1;
  EXPECT_EQ(BuildMCmdBlock(W, 0).RiBase, MC_NO_RIBASE);
}

TEST_F(MCmdBuildTest, LaserEngravingRampsAndSurfaceGridScan) {
  W.Opt.IsLaserEngrave = 1;
  W.Opt.AccLaserMmSec2 = 1000;
  W.Opt.AccLaserEmergMmSec2 = 4000;
  // The ramp is the speed squared over the acceleration: 12000 / 60 = 200, 200 * 200 / 1000 = 40
  // mm, and a fourth of that at 4000.
  Mat().V = 12000;  // 200 mm/s: 40000 um at 1000 mm/s2, 10000 um at 4000
  const TMCmdBlock b = BuildMCmdBlock(W, 0);
  EXPECT_EQ(b.AccRampWorkMkm, 40000);
  EXPECT_EQ(b.AccRampEmergMkm, 10000);
  EXPECT_EQ(b.Kind[1], 0);  // no lead-in while lasering

  // A surface-grid scan by engraving: the scan feed and the step of at least 0.2 mm.
  W.Opt.IsLaserEngrave = 0;
  W.Command.TaskTraceId = TR_SGRID;
  W.Opt.MillScanVxTch = 700;
  W.Opt.VyFast = 2000;
  W.Opt.StepX = 1600;
  W.Opt.StepY = 1000;
  W.Opt.HStep = 0;
  const TMCmdBlock s = BuildMCmdBlock(W, 0);
  EXPECT_TRUE(s.Flags & MC_MILLSCAN);
  EXPECT_EQ(s.AccRampWorkMkm, W.Opt.AccRampTurboMkm);
  EXPECT_EQ(s.Kind[0], 700);
  EXPECT_EQ(s.Kind[1], 2000);
  // The larger of the two steps is taken as often as needed to reach 0.2 mm, which is 3200 here: 2
  // * 1600 meets it exactly.
  EXPECT_EQ(s.Kind[2], 3200);
  W.Opt.StepX = 1000;
  W.Opt.StepY = 1500;
  // The larger step is now 1500. Twice that is 3000 and falls short of 3200, so three steps are
  // taken, giving 4500.
  EXPECT_EQ(BuildMCmdBlock(W, 0).Kind[2], 4500);
}

}  // namespace
