#pragma once
// The Options dialog in the real main frame, with a simulated controller on a COM port of the
// data folder's port table: its setup block is the options' own until a test changes it.

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <memory>

#include "common/files/data_folder.h"
#include "common/options/options_record.h"
#include "common/setup/setup_state.h"
#include "link/usb/usb_link.h"
#include "link/wire/mx_codes.h"
#include "link/wire/mx_state.h"
#include "link/worker/start_work.h"
#include "link/worker/work_thread.h"
#include "options/ui/dlg_options.h"
#include "shell/ui/frame_fixture.h"
#include "shell/ui/main_frame.h"
#include "sim/sim_controller.h"
#include "support/com_port_file.h"
#include "support/scripted_ui.h"
#include "support/test_clocks.h"

class OptionsDialogTest : public TFrameTest {
 protected:
  static constexpr int kPort = 12;

  void SetUp() override {
    ASSERT_TRUE(Sim.Line().IsOpen());
    // The tests run the dialog without its own loop: it is the modal window they expect.
    AnswerModalsInTest();
    gWorkThread.Reset();
    InitMxUsb();
    PointComPort(kPort, Sim.PortPath());
    Frame = std::make_unique<CMainFrame>();
    Frame->OnCreate();
    Frame->show();
    XOptions.MxPort = kPort;
    XOptions.EnableComPorts = 1;
    XOptions.IsLogFile = 0;
    ControllerHolds(XOptions);
  }
  void TearDown() override {
    JoinWorkThread();
    Frame.reset();
    gWorkThread.Reset();
  }

  // The controller's board and setup become those of the record.
  void ControllerHolds(const TOptions& o) {
    Sim.With([&o](TSimModel& m) {
      m.HoldSetupOf(o);
      m.HubState = HS_READY;
      m.Exchanges.clear();
      m.SetupWrites.clear();
    });
  }
  std::vector<int> SetupCommands() {
    std::vector<int> out;
    for (int c : Sim.With([](TSimModel& m) { return m.Commands(); })) {
      if (c == CMD_PC_RDSETUP || c == CMD_PC_WRSETUP) out.push_back(c);
    }
    return out;
  }
  size_t SetupWrites() {
    return Sim.With([](TSimModel& m) { return m.SetupWrites.size(); });
  }

  std::unique_ptr<CDlgOptions> Open(int flags = 0) {
    auto dlg = std::make_unique<CDlgOptions>(Frame.get(), flags);
    dlg->show();
    return dlg;
  }
  template <typename T = QWidget>
  static T* Find(QWidget* dlg, int id) {
    T* w = dlg->findChild<T*>(QString::number(id));
    EXPECT_NE(w, nullptr) << id;
    return w;
  }
  static void Type(QWidget* dlg, int id, const char* text) {
    Find<QLineEdit>(dlg, id)->setText(text);
  }
  static void Click(QWidget* dlg, int id) { Find<QPushButton>(dlg, id)->click(); }
  // As the user chooses: the selection changes and the choice is reported.
  static void Choose(QWidget* dlg, int id, int index) {
    QComboBox* c = Find<QComboBox>(dlg, id);
    c->setCurrentIndex(index);
    emit c->activated(index);
  }
  // F4 and F5 reach the dialog wherever its focus is.
  static void Key(QWidget* dlg, int fieldId, Qt::Key key) {
    dlg->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(dlg));
    QWidget* field = Find<QWidget>(dlg, fieldId);
    field->setFocus();
    QTest::keyClick(field, key);
  }

  TScaledClock Clock{1};
  TSimController Sim;
  std::unique_ptr<CMainFrame> Frame;
};
