#pragma once
// What the window tests of the milling and scanning tasks share: the main frame in a work mode,
// the options of a machine with Z control, the port on the simulated controller's
// pseudo-terminal with the controller set up as the options are, Start pressed in the task's
// start dialog, and everything that still runs stopped at the end.

#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QTimer>
#include <chrono>
#include <cstdint>
#include <memory>

#include "common/config/ini_state.h"
#include "common/config/recent_docs.h"
#include "common/files/data_folder.h"
#include "common/frame/ui_services.h"
#include "common/options/options_record.h"
#include "document/layouts/recent_layouts.h"
#include "document/seams/doc_frame_services.h"
#include "link/serial/rs_channel.h"
#include "link/usb/usb_link.h"
#include "link/wire/mx_codes.h"
#include "link/wire/mx_state.h"
#include "link/worker/start_work.h"
#include "link/worker/work_thread.h"
#include "shell/ui/frame_fixture.h"
#include "shell/ui/main_frame.h"
#include "sim/sim_work_controller.h"
#include "support/com_port_file.h"
#include "support/scripted_ui.h"
#include "support/test_clocks.h"
#include "support/ui/run_loop.h"
#include "work/moves/move_trace.h"
#include "work/trace_rows_check.h"

class TMachineWindowTest : public TFrameTest {
 protected:
  void TearDown() override {
    Answer.stop();
    gWorkThread.Flags.StopWorkFlag = true;
    gWorkThread.Handshake.RsErrStopFlag = true;
    // A command that ended waits for the window to finish it; a closed window never does, and
    // the thread is joined all the same.
    RunLoopUntil([] { return !WorkThreadRunning(); }, std::chrono::seconds(10));
    JoinWorkThread();
    Frame.reset();
    gRecentDocs = TRecentDocs();
    gWorkThread.Reset();
    ResetRsLayer();
  }

  // The controller's pseudo-terminal entered as COM`port`, the link made ready; the dialogs are
  // the test's to answer.
  void ConnectMachine(int port) {
    ASSERT_TRUE(Sim.Line().IsOpen());
    AnswerModalsInTest();
    gWorkThread.Reset();
    InitMxUsb();
    PointComPort(port, Sim.PortPath());
  }

  // The recent list read as at start (a document records itself there as it opens), and the
  // main frame shown in the work mode.
  void ShowFrameIn(int mode) {
    ReadIniFile();
    gRecentDocs = TRecentDocs();
    LoadRecentDocs();
    Frame = std::make_unique<CMainFrame>();
    Frame->OnCreate();
    Frame->show();
    ASSERT_TRUE(DocFrameServices().SetWorkMode(mode));
  }

  // A machine on COM`port` with Z control and no laser sensor, which keeps no log and shows
  // neither of the warnings before a milling start.
  static void SetMachineOptions(int port) {
    XOptions.MxPort = port;
    XOptions.IsZCtl = 1;
    XOptions.IsLaserScan = 0;
    XOptions.IsLogFile = 0;
    XOptions.IsShowWarnMillWpz = 0;
    XOptions.IsShowWarnMillScanOfs = 0;
  }

  // The controller set up as the options are, its reference known, and placed (its position,
  // what else the test needs of it); then started.
  template <typename TPlace>
  void StartMachine(TPlace place) {
    Sim.With([&place](TSimModel& m) {
      m.HoldSetupOf(XOptions);
      m.HubState = HS_READY;
      m.State.Flags |= MXS_REF_KNOWN;
      place(m);
    });
    Sim.StartMachine();
  }
  void StartMachine() {
    StartMachine([](TSimModel&) {});
  }

  // Start pressed in the task's start dialog whenever it shows.
  void PressStart() {
    QObject::connect(&Answer, &QTimer::timeout, [] {
      for (QWidget* w : QApplication::topLevelWidgets()) {
        if (!w->isVisible() || w->property("answered").toBool() || w->objectName() != "447")
          continue;
        w->setProperty("answered", true);
        QTimer::singleShot(0, w->findChild<QPushButton*>(QString::number(IDYES)),
                           &QPushButton::click);
      }
    });
    Answer.start(10);
  }

  TScaledClock Clock{1};
  TSimWorkController Sim;
  std::unique_ptr<CMainFrame> Frame;
  QTimer Answer;
};
