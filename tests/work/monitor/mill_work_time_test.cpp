#include "work/monitor/mill_work_time.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/options/options_record.h"
#include "document/layers/layer.h"
#include "document/layers/layer_table.h"
#include "link/worker/work_thread.h"
#include "support/fake_main_frame.h"
#include "toolpath/model/tp_model_fixture.h"
#include "work/exec/work_exec.h"
#include "work/frame/null_work_frame.h"
#include "work/frame/work_frame.h"

namespace {

// An information bar that keeps what was written to it.
class TInfoBarFrame final : public TNullWorkFrame {
 public:
  bool HasInfoBar() const override { return true; }
  void SetInfoText(int, const std::string& text) override { Texts.push_back(text); }
  std::vector<std::string> Texts;
};

// Line 0 sets the feed of 1 mm/s, lines 1..100 move 1000 steps (12.5 mm) of X each: 101
// commands in all.
constexpr int64_t kLineMs = 12500;

class MillWorkTime : public TTpModelTest {
 protected:
  void SetUp() override {
    TTpModelTest::SetUp();
    gWorkThread.Reset();
    ResetWorkExec();
    XOptions.Mode = MD_MILL;
    SetWorkFrame(&Bar);
  }
  void TearDown() override {
    delete gLayers;
    gLayers = nullptr;
    SetWorkFrame(nullptr);
    gWorkThread.Reset();
    ResetWorkExec();
    TTpModelTest::TearDown();
  }
  void MakeProgram() {
    SetStates({Snap(0, 0, G_NONE, 1000, 1000)});
    std::vector<TVecCmd> cmds{TpSpecial(VCMD_FEED, 0, 100, 0)};
    for (int line = 1; line <= 100; ++line) cmds.push_back(TpMove(1000, 0, 0, line));
    SetCmds(cmds);
    gToolpath.LineCount = 101;
  }
  // Work runs with the machine at the frame; lastCmd: the selected end, -1 none.
  static void RunAt(int frame, int lastCmd) {
    TWorkThread& w = gWorkThread;
    w.Flags.StartPending = true;
    w.Command.MCmd = MCMD_VECTOR;
    w.WorkStatus.WFrame = frame;
    w.Loop.MillEndFrame_Sel = lastCmd;
  }

  TFakeMainFrame Frame;
  TInfoBarFrame Bar;
};

TEST_F(MillWorkTime, AnEmptyListGivesNoTimeAndShowsNothing) {
  gToolpath.TimeMs = 5000;
  FindMillWorkTime(false);
  EXPECT_EQ(gToolpath.TimeMs, 0);
  EXPECT_TRUE(Bar.Texts.empty());
  RunAt(0, -1);
  gToolpath.TimeMs = 5000;
  FindMillWorkTime(false);
  EXPECT_EQ(gToolpath.TimeMs, 0);
  EXPECT_TRUE(Bar.Texts.empty());
}

TEST_F(MillWorkTime, WithoutWorkTheWholeProgramOrTheSelectedLinesAreTimed) {
  MakeProgram();
  FindMillWorkTime(false);
  EXPECT_EQ(gToolpath.TimeMs, 100 * kLineMs);
  EXPECT_FALSE(Bar.Texts.empty()) << "the time is shown";
  ASSERT_EQ(gToolpath.SetSelRange(10, 20, false, false, false), 1);
  FindMillWorkTime(false);
  EXPECT_EQ(gToolpath.TimeMs, 11 * kLineMs) << "lines 10..20 only";
  gToolpath.SetSelRange(-1, -1, false, false, false);
  FindMillWorkTime(true);
  EXPECT_EQ(gToolpath.TimeMs, 100 * kLineMs);
}

TEST_F(MillWorkTime, WhileWorkRunsTheRestFromTheMachinesFrameIsTimed) {
  MakeProgram();
  struct TCase {
    int Frame, LastCmd;
    bool FromCurrent;
    int64_t Want;
  };
  const TCase cases[] = {
      {100, -1, false, kLineMs},      // the last frame: nothing after it to start from
      {100, -1, true, kLineMs},
      {50, -1, true, 51 * kLineMs},   // 50..100
      {50, -1, false, 50 * kLineMs},  // 51..100
      {50, 60, false, 10 * kLineMs},  // 51..60, the selected end
      {50, 51, false, 2 * kLineMs},   // one frame on would leave one: it stays at 50
      {50, 500, true, 51 * kLineMs},  // an end past the list is its last command
      {101, -1, false, 0},         // outside the list
  };
  for (const TCase& c : cases) {
    RunAt(c.Frame, c.LastCmd);
    FindMillWorkTime(c.FromCurrent);
    EXPECT_EQ(gToolpath.TimeMs, c.Want) << c.Frame << " " << c.LastCmd << " " << c.FromCurrent;
  }
}

TEST_F(MillWorkTime, TheCountersRestartFromTheNewEstimate) {
  MakeProgram();
  RunAt(50, -1);
  gWorkThread.WorkStatus.WorkTimeMs = 7000;
  gWorkExec.WorkTimeAccumMs = 1000;
  FindMillWorkTime(false);
  EXPECT_EQ(gWorkExec.WorkTimeAccumMs, 8000);
  EXPECT_EQ(gWorkThread.WorkStatus.WorkTimeMs, 0);
  EXPECT_FALSE(Bar.Texts.empty());
}

TEST_F(MillWorkTime, AHigherOverrideShortensTheRest) {
  MakeProgram();
  RunAt(50, -1);
  XOptions.MillVOvrPercent = 100;
  FindMillWorkTime(false);
  const int64_t before = gToolpath.TimeMs;
  XOptions.MillVOvrPercent = 200;
  FindMillWorkTime(false);
  EXPECT_EQ(gToolpath.TimeMs, before / 2);
}

// Engraving: the toolpath is a vector layer's; its time is that layer's work time, and only
// while the layer is the current one.
TEST_F(MillWorkTime, InEngravingTheCurrentLoadedLayerTakesTheTime) {
  MakeProgram();
  XOptions.Mode = MD_ENGRAVE;
  ResetLayers();
  const int loaded = gLayers->NewLyr(gLayers->Count, LF_VECTOR);
  const int other = gLayers->NewLyr(gLayers->Count, LF_VECTOR);
  for (const int slot : {loaded, other}) {
    TMaterial& m = gLayers->GetLyr(slot).Material;
    m.MtMode = MT_VECTOR;
    m.SetDefaultVecParams();
  }
  gToolpath.Layer = loaded;
  gLayers->SetCurLyr(gLayers->GetLyrPos(other), false);
  FindMillWorkTime(false);
  EXPECT_EQ(gLayers->GetLyr(loaded).WorkTime, -1) << "another layer is current: nothing changes";
  EXPECT_EQ(gLayers->GetLyr(other).WorkTime, -1);
  gLayers->SetCurLyr(gLayers->GetLyrPos(loaded), false);
  FindMillWorkTime(false);
  int64_t want = 0;
  ASSERT_EQ(gToolpath.GetVectorsTime(0, -1, want), 1);
  EXPECT_GT(want, 0);
  EXPECT_EQ(gLayers->GetLyr(loaded).WorkTime, want);
  EXPECT_EQ(gToolpath.Layer, loaded);
}

}  // namespace
