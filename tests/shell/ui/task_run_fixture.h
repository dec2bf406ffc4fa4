#pragma once
// What the window tests of whole tasks share: the main frame in impact engraving with the port on
// the simulated controller's pseudo-terminal (one machine), Qt's events with the idle passes
// until a condition holds, the start dialog answered, the program started again in the same
// home, and the two work-state files read byte by byte.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <climits>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "common/config/recent_docs.h"
#include "common/files/data_folder.h"
#include "common/frame/ui_services.h"
#include "common/texts/string_table.h"
#include "document/doc/kwelt_doc.h"
#include "document/layers/layer_table.h"
#include "link/serial/rs_channel.h"
#include "link/usb/usb_link.h"
#include "link/wire/mx_codes.h"
#include "link/work_loop/work_state_steps.h"
#include "link/worker/start_work.h"
#include "link/worker/work_thread.h"
#include "link/worker/work_thread_wait.h"
#include "shell/command_ids.h"
#include "shell/ui/frame_fixture.h"
#include "shell/ui/idle_hook.h"
#include "shell/ui/main_frame.h"
#include "shell/ui/session_end.h"
#include "sim/sim_work_controller.h"
#include "support/com_port_file.h"
#include "support/file_contents.h"
#include "support/picture_files.h"
#include "support/scripted_ui.h"
#include "support/test_clocks.h"
#include "support/ui/run_loop.h"
#include "trace/frame_set.h"
#include "trace/thread/trace_thread.h"
#include "trace/thread/trace_thread_test_env.h"
#include "trace/trace_kinds.h"
#include "work/exec/work_exec.h"
#include "work/trace_rows_check.h"

inline constexpr int kPort = 7;
// Where the machine stands when the operator presses F9 (steps), and the surface it touches.
inline constexpr int32_t kStartX = 5000;
inline constexpr int32_t kStartY = 3000;
inline constexpr int32_t kStartZ = -200;
inline constexpr int32_t kSurfaceZ = -900;

// The work-state files of configuration 1 and what a record holds where, as the test reads them.
inline const char* const kWorkStateFiles[2] = {"ws0122a1.kwv", "ws1122a1.kwv"};
inline constexpr size_t kWorkStateFileSize = 4608;
inline constexpr size_t kAtMode = 0, kAtCommand = 4, kAtTrace = 8, kAtFrame = 12, kAtSaveExit = 16,
                 kAtStopExit = 20, kAtPicture = 36, kAtWZero = 336, kAtSlot = 1188,
                 kAtFrameCount = 1192;

// One work-state file's bytes, empty when the file is missing.
struct TSavedJob {
  std::vector<uint8_t> Bytes;

  int32_t At(size_t offset) const {
    int32_t v = 0;
    if (offset + sizeof v <= Bytes.size()) std::memcpy(&v, Bytes.data() + offset, sizeof v);
    return v;
  }
  std::string Picture() const {
    if (Bytes.size() < kAtPicture + 260) return {};
    const char* at = reinterpret_cast<const char*>(Bytes.data() + kAtPicture);
    return std::string(at, strnlen(at, 260));
  }
};

class TTaskRunTest : public TFrameTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(Sim.Line().IsOpen());
    // The start dialog is the test's to answer.
    AnswerModalsInTest();
    gFrameSet.Reset(false);
    gFrameSet.Reason = TRC_STARTED;
    gWorkThread.Reset();
    InitMxUsb();
    PointComPort(kPort, Sim.PortPath());
    Sim.With([](TSimModel& m) {
      m.TextCount = 3;
      m.TextBlock = {'M', '3', '2'};
      m.HubState = HS_READY;
      m.State.X = kStartX;
      m.State.Y = kStartY;
      m.State.Z = kStartZ;
    });
    Sim.StartMachine();
    Sim.WithWork([](TSimWorkModel& m) { m.SurfaceZ = kSurfaceZ; });
  }
  void TearDown() override {
    // Whatever still runs is stopped, so that nothing outlives the window and the controller.
    gWorkThread.Flags.StopWorkFlag = true;
    gWorkThread.Handshake.RsErrStopFlag = true;
    // A command that ended waits for the window to finish it; a closed window never does, and
    // the thread is joined all the same.
    RunLoopUntil([] { return !WorkThreadRunning(); }, std::chrono::seconds(10));
    JoinWorkThread();
    EndTraceThread();
    Frame.reset();
    gWorkThread.Reset();
    ResetRsLayer();
    gFrameSet.Reset(false);
    gFrameSet.Reason = TRC_STARTED;
    gRecentDocs = TRecentDocs();
  }

  // Qt's events, the idle passes among them, until no command runs, none is starting and none
  // waits to be finished; false when that took longer than the limit (real time).
  bool RunEvents(std::chrono::milliseconds limit) {
    return RunLoopThenUntil([] { return !TaskBusy(); }, limit);
  }

  // The main frame shown in impact engraving with a grey picture made current from frame 1 and
  // the machine on the port of the controller, as the operator set it up.
  CMainFrame& OpenImpactJob(int rows = 12) {
    Frame = std::make_unique<CMainFrame>();
    CMainFrame& f = *Frame;
    f.OnCreate();
    XOptions.Mode = MD_ENGRAVE;
    XOptions.BoardIC = 0;
    XOptions.IsLaserEngrave = 0;
    XOptions.IsAbsCoords = 0;
    XOptions.IsSetAutoClrn = 1;
    XOptions.IsRepeatPass = 0;
    XOptions.IsReturnFinish = 1;
    XOptions.IsLogFile = 0;
    XOptions.MxPort = kPort;
    MakeDotLayer(40, rows);
    // The document is saved: the start does not save it first.
    gLayers->ModifiedMask = 0;
    f.show();
    return f;
  }

  // The main frame shown in impact engraving with a grey dot picture opened from its file, as
  // a job the next start can put back needs it.
  CMainFrame& OpenPictureJob(int rows) {
    Frame = std::make_unique<CMainFrame>();
    CMainFrame& f = *Frame;
    f.OnCreate();
    XOptions.Mode = MD_ENGRAVE;
    XOptions.BoardIC = 0;
    XOptions.IsLaserEngrave = 0;
    XOptions.IsAbsCoords = 0;
    XOptions.IsSetAutoClrn = 1;
    XOptions.IsRepeatPass = 0;
    XOptions.IsReturnFinish = 1;
    XOptions.IsLogFile = 0;
    XOptions.MxPort = kPort;
    EXPECT_TRUE(WritePicture(Picture, 40, rows, [](int c, int r) { return DotPattern(c, r); }));
    // The working layouts of the recent list are named from the state file, as at start.
    ReadIniFile();
    gRecentDocs = TRecentDocs();
    gRecentDocs.WorkLayoutPattern = gIniState.WorkLayoutPattern;
    EXPECT_NE(gDoc->OpenFile(Picture, 0), 0);
    TMaterial& m = gLayers->GetLyr(gLayers->CurSlot).Material;
    m.MtMode = MT_DOT;
    m.CpStep = 1600;
    m.V = 3000;
    m.F = 1000;
    m.AC_A.MakeTable();
    gLayers->ModifiedMask = 0;
    f.show();
    return f;
  }

  // Start pressed in the start dialog whenever it shows, until StopAnswering.
  void PressStartWhenAsked() {
    QObject::connect(&StartAnswer, &QTimer::timeout, [] {
      for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->objectName() == "195" && w->isVisible())
          w->findChild<QPushButton*>(QString::number(IDYES))->click();
      }
    });
    StartAnswer.start(10);
  }

  // The program as it starts again in the same home: the window, the work thread, the trace
  // and the link of the last run are gone; the first idle step has not run yet.
  CMainFrame& StartAgain() {
    Frame.reset();
    JoinWorkThread();
    EndTraceThread();
    gWorkThread.Reset();
    ResetRsLayer();
    gFrameSet.Reset(false);
    gFrameSet.Reason = TRC_STARTED;
    Frame = std::make_unique<CMainFrame>();
    Frame->OnCreate();
    return *Frame;
  }

  // Holds the controller in its work state until the PC's pause request comes, and waits until
  // it is there: the PC's next exchange is then the one that carries the pause. Asked while the
  // controller waits for data instead, the window holds the rows and saves and stops at once,
  // and the request never goes out.
  bool HoldWorkStateForThePause() {
    Sim.WithWork([](TSimWorkModel& m) { m.WorkUntilPauseReq = true; });
    const auto working = [this] {
      return Sim.With([](TSimModel& m) { return m.HubState; }) == HS_WORK;
    };
    return RunLoopUntil(working, std::chrono::seconds(60));
  }

  static TSavedJob ReadSaved(int index) {
    TSavedJob job;
    if (Exists(kWorkStateFiles[index])) job.Bytes = ReadBytes(DataPath(kWorkStateFiles[index]));
    return job;
  }

  std::string Picture = Home.Path + "/dots.bmp";
  QTimer StartAnswer;
  // Real speed: the task's many exchanges must not meet the link's time-outs on a busy machine.
  TScaledClock Clock{1};
  TSimWorkController Sim;
  std::unique_ptr<CMainFrame> Frame;
};
