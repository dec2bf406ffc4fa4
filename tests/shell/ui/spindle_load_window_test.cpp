// The spindle-load record as the operator meets it on Qt's offscreen platform, with the port on
// the simulated controller: a milling job on a spindle with current control leaves
// "<toolpath>.adat" in the data folder, the toolpath brings it back when it is opened again,
// "Show spindle load" switches its display and closing the toolpath drops it.

#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>
#include <array>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <deque>
#include <filesystem>
#include <string>
#include <vector>

#include "common/files/data_folder.h"
#include "common/frame/ui_services.h"
#include "common/options/options_record.h"
#include "document/doc/kwelt_doc.h"
#include "link/wire/mx_codes.h"
#include "link/worker/start_work.h"
#include "link/worker/work_queries.h"
#include "link/worker/work_thread.h"
#include "shell/command_ids.h"
#include "shell/ui/idle_hook.h"
#include "shell/ui/machine_window_fixture.h"
#include "shell/ui/main_frame.h"
#include "sim/sim_work_controller.h"
#include "support/file_contents.h"
#include "support/relief_raster.h"
#include "support/scripted_ui.h"
#include "toolpath/model/toolpath.h"
#include "toolpath/spindle_load/spindle_load.h"
#include "work/moves/move_trace.h"
#include "work/trace_rows_check.h"

namespace {

constexpr int kSpndAPort = 11;

// The file as this test reads it.
struct TAdatSeen {
  int32_t Magic = 0, HeaderSize = 0, Count = 0, CmdCount = 0, Base = 0, Ref = 0;
  int32_t Steps[3] = {};
  double LengthMm = 0;
  std::vector<TSpndA> Samples;
};

int32_t SpndAI32(const std::vector<uint8_t>& b, size_t at) {
  uint32_t v = 0;
  for (size_t i = 0; i < 4; ++i) v |= static_cast<uint32_t>(b[at + i]) << (8 * i);
  return static_cast<int32_t>(v);
}

bool ReadAdat(const std::string& path, TAdatSeen& a) {
  const std::vector<uint8_t> b = ReadBytes(path);
  if (b.size() < 64) return false;
  a.Magic = SpndAI32(b, 0);
  a.HeaderSize = SpndAI32(b, 4);
  a.Count = SpndAI32(b, 8);
  a.CmdCount = SpndAI32(b, 12);
  a.Base = SpndAI32(b, 16);
  a.Ref = SpndAI32(b, 20);
  for (size_t i = 0; i < 3; ++i) a.Steps[i] = SpndAI32(b, 24 + 4 * i);
  std::memcpy(&a.LengthMm, b.data() + 40, 8);
  if (b.size() != 64 + 12 * static_cast<size_t>(a.Count)) return false;
  for (size_t at = 64; at < b.size(); at += 12)
    a.Samples.push_back(
        {SpndAI32(b, at), SpndAI32(b, at + 4), static_cast<uint32_t>(SpndAI32(b, at + 8))});
  return true;
}

class SpindleLoadWindow : public TMachineWindowTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(ConnectMachine(kSpndAPort));
    ASSERT_NO_FATAL_FAILURE(ShowFrameIn(MD_MILL));
    TReliefRaster relief;
    relief.Lines = 40;
    relief.Width = 4000;
    relief.PointStep = 1000;
    relief.FeedXY = 600;
    ASSERT_TRUE(WriteReliefRasterFile(relief, Path));
    SetMachineOptions(kSpndAPort);
    XOptions.IsMillRetWZero = 0;
    XOptions.MillVOvrPercent = 100;
    XOptions.IsSpndCtl = 1;
    XOptions.IsSpndACtlWriteFile = 1;
    XOptions.InvModel.Word(INV_WORD_SPNDA_CTL) = 1;
    XOptions.InvModel.Word(INV_WORD_SPNDA_REF) = 300;
    ASSERT_NE(gDoc->OpenFile(Path, 0), 0);
    StartMachine();
  }

  // Mills the toolpath with the loads the controller reads, to its end.
  void Mill(int32_t base, std::deque<int32_t> loads) {
    Sim.WithWork([&](TSimWorkModel& m) {
      m.SpindleLoadBase = base;
      m.SpindleLoads = std::move(loads);
    });
    PressStart();
    QTimer::singleShot(0, [this] { Frame->OnCommand(ID_WORK_START); });
    ASSERT_TRUE(RunLoopUntil([] { return TaskBusy(); }, std::chrono::seconds(30)))
        << "the job did not start";
    ASSERT_TRUE(RunLoopUntil([] { return !TaskBusy(); }, std::chrono::seconds(60)))
        << "the run did not end";
    JoinWorkThread();
    EXPECT_EQ(gWorkThread.Results.MCmdExitCode, EXIT_DONE);
    EXPECT_TRUE(Sim.WithWork([](TSimWorkModel& m) { return m.SpindleLoads.empty(); }))
        << "the job ended before every load was reported";
  }

  const std::string Path = Home.Path + "/relief.tap";
};

TEST_F(SpindleLoadWindow, AMillingJobsLoadIsSavedBesideItsToolpathInTheDataFolderAndComesBack) {
  TScriptedUi ui;
  CIdleHook idle([this] { Frame->OnIdleStep(); });
  EXPECT_FALSE(Frame->CommandUi(ID_SHOW_SPINDLE_LOAD, Frame->CommandState()).Enabled);
  Mill(40, {60, 60, 116, 30});

  TAdatSeen a;
  ASSERT_TRUE(ReadAdat(GetDataPath("relief.adat"), a));
  EXPECT_EQ(a.Magic, 25153);
  EXPECT_EQ(a.HeaderSize, 64);
  EXPECT_EQ(a.CmdCount, gToolpath.CmdCount());
  EXPECT_EQ(a.Base, 40);
  EXPECT_EQ(a.Ref, 300);
  // The drive steps after their dividers, in 1/16000 mm.
  const std::array<int32_t, 3> steps = TSpindleLoad::OptionStepLens();
  for (size_t i = 0; i < 3; ++i) EXPECT_EQ(a.Steps[i], steps[i]) << i;
  EXPECT_DOUBLE_EQ(a.LengthMm, gToolpath.LengthMm);
  // The base state, then every change of the load on a move; the repeated 60 gives none.
  std::vector<int> loads;
  for (const TSpndA& s : a.Samples) loads.push_back(s.Load());
  EXPECT_EQ(loads, (std::vector<int>{40, 60, 116, 30}));
  int32_t last = 0;
  for (const TSpndA& s : a.Samples) {
    const TVecCmd* c = gToolpath.GetCmd(s.Cmd);
    ASSERT_NE(c, nullptr);
    EXPECT_FALSE(c->IsSpecial());
    EXPECT_EQ(s.Axis(), DominantAxis(c->Dx, c->Dy, c->Dz)) << s.Cmd;
    EXPECT_GE(s.Cmd, last);
    last = s.Cmd;
  }
  EXPECT_EQ(gSpindleLoad.Snapshot().Samples, a.Samples);
  EXPECT_EQ(gSpindleLoad.Step(116), 9);

  // Alt-C in milling switches the display of the record.
  ASSERT_TRUE(Frame->CommandUi(ID_SHOW_SPINDLE_LOAD, Frame->CommandState()).Enabled);
  Frame->OnCommand(ID_SHOW_SPINDLE_LOAD);
  EXPECT_EQ(XOptions.IsShowSpndA, 1);
  EXPECT_EQ(Frame->CommandUi(ID_SHOW_SPINDLE_LOAD, Frame->CommandState()).Check, 1);
  Frame->OnCommand(ID_SHOW_SPINDLE_LOAD);
  EXPECT_EQ(XOptions.IsShowSpndA, 0);

  // Closing the toolpath drops the record; opening it again brings the file's back.
  Frame->OnCommand(ID_FILE_CLOSE);
  EXPECT_FALSE(gSpindleLoad.HasRecord());
  ASSERT_NE(gDoc->OpenFile(Path, 0), 0);
  EXPECT_EQ(gSpindleLoad.Snapshot().Samples, a.Samples);
  EXPECT_EQ(gSpindleLoad.Snapshot().FullScale, 120);
  EXPECT_TRUE(ui.Shown().empty());
}

TEST_F(SpindleLoadWindow, AControllerThatNeverSendsTheBaseRecordsNothing) {
  TScriptedUi ui;
  CIdleHook idle([this] { Frame->OnIdleStep(); });
  Mill(0, {60, 70, 80});
  EXPECT_TRUE(gSpindleLoad.HasRecord());
  EXPECT_EQ(gSpindleLoad.SampleCount(), 0u);
  EXPECT_FALSE(std::filesystem::exists(GetDataPath("relief.adat")));
  EXPECT_TRUE(ui.Shown().empty());
}

}  // namespace
