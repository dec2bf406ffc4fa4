// The work-state capture's questions to the main frame, answered by their owners: the spindle
// speed a milling start falls back to is the inverter model's, and the work display a job's
// record keeps is the work region, the second pass and the workpiece. Read back from the
// record's bytes.

#include <gtest/gtest.h>

#include <string>

#include "common/files/le_bytes.h"
#include "common/options/options_record.h"
#include "document/doc/kwelt_doc.h"
#include "link/work_state/work_state_capture.h"
#include "link/worker/work_thread.h"
#include "toolpath/model/tp_read_fixture.h"
#include "views/selection/selection.h"
#include "work/exec/work_exec.h"
#include "work/prescan/prescan_services.h"

namespace {

// The inverter model's speed at its highest frequency (its word 12).
constexpr uint16_t kModelRpm = 15000;

class CaptureMainFrame : public TTpReadTest {
 protected:
  void SetUp() override {
    TTpReadTest::SetUp();
    gWorkThread.Reset();
    ResetWorkExec();
    ResetSelection();
    XOptions.InvModel.Word(12) = kModelRpm;
  }
  void TearDown() override {
    gDoc = nullptr;
    ResetSelection();
    ResetWorkExec();
    gWorkThread.Reset();
    TTpReadTest::TearDown();
  }
  static int32_t I32(const TWorkState& ws, size_t at) { return GetLe32(ws.Raw.data() + at); }
  static double F64(const TWorkState& ws, size_t at) { return GetLeDouble(ws.Raw.data() + at); }
  static std::string Str(const TWorkState& ws, size_t at) {
    return reinterpret_cast<const char*>(ws.Raw.data() + at);
  }
};

TEST_F(CaptureMainFrame, TheDefaultSpindleSpeedIsTheInverterModelsTopSpeed) {
  TPrescanCaptureServices capture;
  EXPECT_EQ(capture.GetDefaultSpindleSpeed(), kModelRpm);
  XOptions.InvModel.SetDefaults();
  EXPECT_EQ(capture.GetDefaultSpindleSpeed(), 9000);
}

// A milling start inside the toolpath, at the last line, after the spindle command.
TEST_F(CaptureMainFrame, AMillingStartWithoutAUsableSpindleKeepsClockwiseAtTheModelsSpeed) {
  const struct {
    const char* Spindle;
    int32_t M, S;
    int Result;
  } cases[] = {
      {"M3 S59", 'C', kModelRpm, 0},
      {"M3 S60001", 'C', kModelRpm, 0},
      {"M3 S60", 'C', 60, 1},
      {"M4 S24000", 'D', 24000, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Spindle);
    gToolpath.Reset(true, false);
    ASSERT_EQ(Read(std::string("G90 G1 F600\n") + c.Spindle + "\nX10 Y5 Z-1\nX20\n"), 0);
    XOptions.Mode = MD_MILL;
    const int start = gToolpath.FirstCmdOfLine(3, true);
    ASSERT_GT(start, 0);
    TWorkState ws;
    EXPECT_EQ(PrepareWorkCtl(WS_START_MILL, ws, start), c.Result);
    EXPECT_EQ(I32(ws, 1304), c.M);
    EXPECT_EQ(I32(ws, 1308), c.S);
  }
}

TEST_F(CaptureMainFrame, AnEngravingStartKeepsTheWorkRegionTheSecondPassAndTheWorkpiece) {
  XOptions.Mode = MD_ENGRAVE;
  CKweltDoc doc;
  gDoc = &doc;
  doc.Stone.Shape = STONE_CONTOUR;
  doc.Stone.ZeroKind = ZP_CB;
  doc.Stone.ZeroX = 16000;
  doc.Stone.ZeroY = -8000;
  doc.Stone.Width = 4800000;
  doc.Stone.Height = 3200000;
  doc.Stone.ContourPath = Home.File("plate.dxf");
  gSelection.Rect = {160, 320, 48000, 64000};
  gSelection.Layer = SEL_WORK_UNITS;
  SetProportionLock(true, 3.0, 4.0);
  gWorkExec.IsSecondPass = true;

  TWorkState ws;
  ASSERT_EQ(PrepareWorkCtl(WS_START_TASK, ws, 0), 1);
  const std::pair<size_t, int32_t> ints[] = {
      {356, 160},    {360, 320},    {364, 48000},    {368, 64000},    {372, SEL_WORK_UNITS},
      {376, 1},      {1208, 1},     {3528, 4800000}, {3532, 3200000}, {3536, STONE_CONTOUR},
      {3540, ZP_CB}, {3544, 16000}, {3548, -8000},
  };
  for (const auto& [at, value] : ints) EXPECT_EQ(I32(ws, at), value) << "@" << at;
  EXPECT_DOUBLE_EQ(F64(ws, 380), 3.0);
  EXPECT_DOUBLE_EQ(F64(ws, 388), 4.0);
  EXPECT_EQ(Str(ws, 3552), Home.File("plate.dxf"));

  // Without a document the workpiece is the one a new document starts with.
  gDoc = nullptr;
  ASSERT_EQ(PrepareWorkCtl(WS_START_TASK, ws, 0), 1);
  EXPECT_EQ(I32(ws, 3528), TStoneInfo{}.Width);
  EXPECT_EQ(I32(ws, 3532), TStoneInfo{}.Height);
  EXPECT_EQ(Str(ws, 3552), "");
}

}  // namespace
