/*
 * Puts a running job into the shared globals, saves it with BuildWorkState and checks what reaches
 * the disk. The files are mostly read back as raw bytes through TWsFile, which checks the layout
 * apart from the decoder. Saves take turns between file 1 and file 0, and several tests rely on
 * that order to know which file to look at. A job that cannot be recorded must leave no file and a
 * save count of 0.
 */
#include "work/wstate/work_state_build.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "common/math/checksums.h"
#include "link/work_state/work_state_check.h"
#include "raster/pictures/img_buf.h"
#include "support/log_sink_recorder.h"
#include "surface/relief/relief.h"
#include "work/wstate/work_state_test_env.h"

namespace {

using WorkStateBuild = TWorkStateTest;

bool WsExists(int n) { return access(GetWorkStateFileName(n).c_str(), F_OK) == 0; }

TEST_F(WorkStateBuild, ARasterRecordHoldsItsFieldsAtTheirOffsetsInA4608ByteFile) {
  RunRaster(12);
  // The trace was built at another speed than the material's now, and the layer shows its
  // mask inverted.
  {
    std::lock_guard lock(gFrameSet.Lock);
    // Two speeds end up in the record: the 2400 set here is expected at 3820 and 2500 at 3824, so
    // swapped fields would be noticed.
    gFrameSet.V = 2400;
  }
  gLayers->GetLyr(kWsSlot).MaskState = TMaskState{1, 1};
  BuildWorkState(0);
  ASSERT_TRUE(WsExists(1)) << "the first save of a task goes to file 1";
  EXPECT_FALSE(WsExists(0));
  const TWsFile f(1);
  ASSERT_EQ(f.Bytes.size(), 4608u);
  struct TCase {
    size_t At;
    int32_t Value;
  };
  // Offsets are byte positions from the start of the file. The block at 1188 depends on the kind
  // of job: it opens with the layer slot here, with the line count for milling and with two
  // heights for a relief scan.
  const TCase cases[] = {
      {0, 0},
      {4, MCMD_ENGRAVE},
      {8, TR_BMP},
      {12, 12},
      {16, 0},
      {20, 0},
      {24, 0},
      {28, 0},
      {300, 60000},
      {304, -10000000},
      {324, 1000},
      {328, -2000},
      {332, 30},
      {336, 11},
      {340, 22},
      {344, -33},
      {1188, kWsSlot},
      {1192, kWsFrames},
      {1196, 1600},
      {1200, 3200},
      {1204, 0},
      {3812, kWsPictureW},
      {3816, kWsPictureH},
      {3820, 2400},
      {3824, 2500},
      {3828, 123456},
      {3832, 1},
      {3836, 1},
  };
  for (const TCase& c : cases) EXPECT_EQ(f.I32(c.At), c.Value) << "@" << c.At;
  EXPECT_EQ(f.Str(36), Picture);
  EXPECT_EQ(f.Str(3840), "") << "no mask";
  // The checksum is stored at 4100 and read as a signed value, hence the cast before comparing.
  EXPECT_EQ(static_cast<uint32_t>(f.I32(4100)), CalcWorkStateCrc(f.Bytes.data()));
  // The record ends at 4104 with its checksum; the 504 bytes up to 4608 are padding and must be
  // zero. ASSERT stops at the first bad byte instead of reporting each one.
  for (size_t i = 4104; i < f.Bytes.size(); ++i) ASSERT_EQ(f.Bytes[i], 0) << i;
}

TEST_F(WorkStateBuild, AMillingRecordHoldsItsToolpathBlockAndSpindle) {
  RunMilling(77);
  // The spindle in force is the command block's; an earlier pause's copy is not.
  gWorkThread.VecCtl.SpindleM = 'D';
  // The record must show 'C' and 18000 at 1304 and 1308; finding 'D' or 9000 there would mean the
  // wrong copy was saved.
  gWorkThread.VecCtl.SpindleS = 9000;
  XOptions.MillVOvrPercent = 120;
  XOptions.IsMillOvrFF = 1;
  BuildWorkState(0);
  const TWsFile f(1);
  ASSERT_EQ(f.Bytes.size(), 4608u);
  struct TCase {
    size_t At;
    int32_t Value;
  };
  // Offsets written as 1188 + n are n bytes into the toolpath block, while 1304 and 1308 are
  // counted from the start of the file.
  const TCase cases[] = {
      {0, 2},          {4, MCMD_VECTOR}, {12, 77},          {324, -5},          {1188, 5000},
      {1188 + 4, 4900}, {1188 + 8, 4321}, {1188 + 24, 100}, {1188 + 32, 50},    {1188 + 44, -1},
      {1188 + 52, 120}, {1188 + 56, 1},   {1304, 'C'},       {1308, 18000},
  };
  for (const TCase& c : cases) EXPECT_EQ(f.I32(c.At), c.Value) << "@" << c.At;
  // The length is a 64-bit value right behind the block's three 32-bit fields, at 1200.
  EXPECT_DOUBLE_EQ(f.F64(1188 + 12), 812.5);
  EXPECT_EQ(f.Str(36), Toolpathfile);
}

TEST_F(WorkStateBuild, TheFrameIsRaisedToTheRunsFirstLine) {
  RunMilling(1);
  BuildWorkState(0);
  EXPECT_EQ(TWsFile(1).I32(12), 3);
}

TEST_F(WorkStateBuild, SavesAlternateBetweenTheFilesStartingWithFileOne) {
  RunRaster(5);
  BuildWorkState(0);
  RunRaster(6);
  BuildWorkState(0);
  EXPECT_EQ(TWsFile(1).I32(12), 5);
  EXPECT_EQ(TWsFile(0).I32(12), 6);
  RunRaster(7);
  BuildWorkState(0);
  // The third save returns to file 1 and replaces frame 5, while file 0 still holds frame 6. The
  // record of the previous save thus survives while the next one is written.
  EXPECT_EQ(TWsFile(1).I32(12), 7);
  EXPECT_EQ(TWsFile(0).I32(12), 6);
}

TEST_F(WorkStateBuild, ASaveAndExitRecordCountsTheRunningCommandsTime) {
  RunRaster(9);
  BuildWorkState(1);
  const TWsFile f(1);
  EXPECT_EQ(f.I32(16), 1);
  // A save with argument 0 stores 60000 at this offset; the 700 on top is the time of the command
  // still running, counted because the argument is 1.
  EXPECT_EQ(f.I32(300), 60700);
}

// A relief scan in its second window pass, the relief's statistics as the scan counts them.
class WorkStateBuildRelief : public TWorkStateTest {
 protected:
  void SetUp() override {
    TWorkStateTest::SetUp();
    // The relief is a global shared by the tests, so it is emptied before being filled and again
    // in TearDown, before the base class takes its own set-up down.
    gRelief.Reset();
    XOptions.Mode = MD_SURF;
    gWorkThread.Command.MCmd = MCMD_SURF;
    gWorkThread.Command.TaskTraceId = -1;
    TRelief& g = gRelief;
    g.FileName = Home.File("lion.kwx");
    g.ZLow = -1500;
    g.ZHigh = -12;
    g.ZTravel = 64000;
    g.IsDiagPass = 1;
    g.IsActive = 1;
    g.WinStep = 4;
    g.StepX = -2;
    g.StepY = 2;
    g.CurCol = 7;
    g.CurRow = 9;
    g.PrevCol = 3;
    g.PrevRow = 9;
    g.NUnmasked = 4800;
    g.NMeasured = 310;
    g.NInterp = 25;
    // What the record does not carry.
    g.SearchCol = 5;
    // As both values are not zero, a scanner block that ran on past its last field at 1240 could
    // show them; 1244 is checked for 0.
    g.NTouches = 4;
  }
  void TearDown() override {
    gRelief.Reset();
    TWorkStateTest::TearDown();
  }
};

TEST_F(WorkStateBuildRelief, ARunningScanSavesItsReliefFileAndScannerState) {
  BuildWorkState(0);
  const TWsFile f(1);
  ASSERT_EQ(f.Bytes.size(), 4608u);
  EXPECT_EQ(f.Str(36), Home.File("lion.kwx"));
  // The two heights are 16-bit fields sharing the block's first four bytes, so the sign has to be
  // recovered by the cast: -1500 is stored as 64036. The 32-bit fields start after them at 1192.
  EXPECT_EQ(static_cast<int16_t>(GetLeU16(f.Bytes.data() + 1188)), -1500);
  EXPECT_EQ(static_cast<int16_t>(GetLeU16(f.Bytes.data() + 1190)), -12);
  const std::pair<size_t, int32_t> cases[] = {
      {0, MD_SURF}, {4, MCMD_SURF}, {1192, 64000}, {1196, 1},    {1200, 1},
      {1204, 4},    {1208, -2},     {1212, 2},     {1216, 7},    {1220, 9},
      {1224, 3},    {1228, 9},      {1232, 4800},  {1236, 310},  {1240, 25},
      {1244, 0},    {1304, 0},
  };
  for (const auto& [at, value] : cases) EXPECT_EQ(f.I32(at), value) << "@" << at;
  // The record the file gives back is one a resume takes.
  const TWorkStateRead r = ReadWorkStateFile(GetWorkStateFileName(1));
  EXPECT_EQ(r.ErrId, 862) << "the relief file itself is not there in this test";
  // The file only has to exist for the record to be accepted here; its content is plain text and
  // no relief.
  WriteText(Home.File("lion.kwx"), "relief");
  const TWorkStateRead again = ReadWorkStateFile(GetWorkStateFileName(1));
  ASSERT_TRUE(again.Ws);
  EXPECT_EQ(again.Ws->Relief.NMeasured, 310);
}

TEST_F(WorkStateBuildRelief, AReliefWithoutAFileSavesNothing) {
  gRelief.FileName.clear();
  BuildWorkState(0);
  EXPECT_FALSE(WsExists(0) || WsExists(1));
  EXPECT_EQ(gWorkExec.WorkStateSaveCount, 0u);
}

TEST_F(WorkStateBuild, AnEngravingWithoutALayerOrOnAnotherTraceSavesNothing) {
  RunRaster(9);
  gWorkThread.Command.WorkTraceId = TR_CONT;
  BuildWorkState(0);
  // The run is set up again before the layer is dropped, so that the two causes are tried one
  // after the other.
  RunRaster(9);
  gWorkThread.WorkLyr.reset();
  BuildWorkState(0);
  EXPECT_FALSE(WsExists(0) || WsExists(1));
  EXPECT_EQ(gWorkExec.WorkStateSaveCount, 0u);
}

TEST_F(WorkStateBuild, AFailedSaveKeepsTheOtherFileAndIsToldOnce) {
  RunRaster(5);
  BuildWorkState(0);  // file 1
  // A folder where file 0 should be: the save cannot take its name.
  ASSERT_EQ(mkdir(GetWorkStateFileName(0).c_str(), 0700), 0);
  TLogSinkRecorder log;
  RunRaster(6);
  BuildWorkState(0);  // file 0 fails
  RunRaster(7);
  // A failed save still uses up its turn: this one goes to file 1 and replaces frame 5, and the
  // next aims at file 0 again.
  BuildWorkState(0);  // file 1
  RunRaster(8);
  BuildWorkState(0);  // file 0 fails again, untold
  EXPECT_EQ(TWsFile(1).I32(12), 7);
  // Two saves failed, but one status text and one log line are expected for both.
  ASSERT_EQ(Ui.StatusTexts().size(), 1u);
  EXPECT_NE(Ui.StatusTexts()[0].find("ws0"), std::string::npos);
  int logged = 0;
  for (const std::string& t : log.Texts()) logged += t.find("could not be saved") != std::string::npos;
  EXPECT_EQ(logged, 1);
  rmdir(GetWorkStateFileName(0).c_str());
}

TEST_F(WorkStateBuild, APathTooLongForItsFieldIsRefusedWithAMessageAndTheFileStays) {
  RunRaster(5);
  BuildWorkState(0);  // file 1
  RunRaster(6);
  BuildWorkState(0);  // file 0
  const std::vector<uint8_t> before = TWsFile(1).Bytes;
  RunRaster(7);
  // The path is 310 bytes long (1 + 300 + 9) against the 259 the message names. Two saves came
  // before, so this one is due for file 1, whose bytes are compared with the copy taken above.
  gLayers->GetLyr(kWsSlot).SrcPath = "/" + std::string(300, 'p') + "/rose.bmp";
  Ui.Answer(IDOK);
  BuildWorkState(0);
  EXPECT_EQ(TWsFile(1).Bytes, before) << "a path too long for its field is refused, never cut";
  ASSERT_EQ(Ui.Shown().size(), 1u);
  EXPECT_NE(Ui.Shown()[0].Text.find("259 bytes"), std::string::npos);
}

}  // namespace
