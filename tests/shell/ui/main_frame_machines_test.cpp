// The machine search and the view shortcut as File menu commands of the main window.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLockFile>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QSysInfo>
#include <QTest>
#include <QTimer>
#include <fstream>

#include "common/config/config_file.h"
#include "common/texts/string_table.h"
#include "link/search/cfg_shortcut.h"
#include "link/search/find_machines.h"
#include "link/search/machine_wizard.h"
#include "link/serial/com_ports.h"
#include "link/usb/usb_link.h"
#include "link/worker/start_work.h"
#include "shell/command_ids.h"
#include "shell/ui/frame_fixture.h"
#include "shell/ui/instance_guard.h"
#include "shell/ui/main_frame.h"
#include "sim/sim_controller.h"
#include "support/fake_hid.h"
#include "support/test_clocks.h"

namespace {

// Runs the search against a fake USB transport and an empty list of serial devices, so the ports
// of the host play no part. A test that wants a controller names its port in the COM port file.
class MainFrameMachines : public TFrameTest {
 protected:
  MainFrameMachines() {
    // The tests answer the wizard themselves.
    LeaveMachineSearch = false;
    gWorkThread.Reset();
    // Clock and Hid are members, so both already exist when this body runs.
    InitMxUsb();
    SetSerialDeviceSource([] { return std::vector<std::string>(); });
  }
  ~MainFrameMachines() override {
    // The worker is joined first, since it could still be using the device source and the thread
    // state that are reset next.
    JoinWorkThread();
    SetSerialDeviceSource(nullptr);
    gWorkThread.Reset();
  }
  // A file that the lock of a live copy of another configuration would be.
  void LockByAnotherCopy(QProcess& other) {
    // A lock counts only while its process lives, so a real process has to lend its id. The file
    // holds the id, the program name and the host name on separate lines, the layout QLockFile
    // writes.
    other.start("sleep", {"30"});
    ASSERT_TRUE(other.waitForStarted());
    std::ofstream(DataPath("Vorblen 12.2A (7).lock"))
        << other.processId() << "\nvorblen\n" << QSysInfo::machineHostName().toStdString() << "\n";
  }

  TScaledClock Clock{8};
  TFakeHidTransport Hid;
};

TEST_F(MainFrameMachines, TheWizardConfiguresTheMachineAndExitClosesTheProgram) {
  AnswerModalsInTest();
  TSimController sim;
  // Port 7 leads to the simulator, and the same number later picks out the configuration that the
  // wizard made.
  std::ofstream(DataPath(COM_PORTS_FILE)) << "COM7 = " << sim.PortPath() << "\r\n";
  CMainFrame f;
  f.OnCreate();
  f.show();
  XOptions.EnableComPorts = 1;
  {
    TModalAnswerer answer([](QWidget* modal) {
      ASSERT_EQ(modal->objectName(), "192");
      auto* next = modal->findChild<QPushButton*>("1");
      for (int i = 0; i < 3; ++i) QTest::mouseClick(next, Qt::LeftButton);
    });
    f.OnCommand(ID_SCAN_FOR_MACHINES);
  }
  // Closing may need further turns of the event loop, which QTRY_VERIFY gives while it waits.
  QTRY_VERIFY(!f.isVisible());
  int made = -1;
  // Slot 0 is left out of the search. If no slot holds port 7, made stays -1 and the ASSERT below
  // fails.
  for (int n = 1; n <= 15; ++n) {
    TOptions o;
    if (std::filesystem::exists(CfgFilePath(n)) && ReadCfgFile(CfgFilePath(n), o) && o.MxPort == 7)
      made = n;
  }
  ASSERT_GT(made, 0);
  EXPECT_EQ(CheckCfgShortcut(made), 1);
}

TEST_F(MainFrameMachines, OtherCopiesAreCountedByTheirLocksAndAskedAbout) {
  AnswerModalsInTest();
  EXPECT_EQ(CInstanceGuard::CountOtherCopies(DataPath(""), "Vorblen "), 0);
  QProcess other;
  LockByAnotherCopy(other);
  // Our own lock does not count.
  QLockFile own(QString::fromStdString(DataPath("Vorblen 12.2A (1).lock")));
  // The lock now names this very process, so two lock files lie in the folder and the count is
  // still 1.
  ASSERT_TRUE(own.tryLock(0));
  EXPECT_EQ(CInstanceGuard::CountOtherCopies(DataPath(""), "Vorblen "), 1);
  EXPECT_EQ(CInstanceGuard::CountOtherCopies(DataPath(""), "Other "), 0);

  CMainFrame f;
  f.OnCreate();
  f.show();
  bool wizardShown = false;
  {
    TModalAnswerer answer([&](QWidget* modal) {
      EXPECT_EQ(static_cast<QMessageBox*>(modal)->text().toStdString(), LoadStr(872));
      // The wizard opens once the question has closed: leave it at once.
      QTimer::singleShot(50, [&] {
        QWidget* wizard = QApplication::activeModalWidget();
        ASSERT_NE(wizard, nullptr);
        wizardShown = wizard->objectName() == "192";
        wizard->findChild<QPushButton*>("2")->click();
      });
      // Clicked last: the timer has to be pending before the question closes, because it fires
      // inside the wizard's own modal loop.
      ClickButton(modal, QMessageBox::Yes);
    });
    f.OnCommand(ID_SCAN_FOR_MACHINES);
  }
  EXPECT_TRUE(wizardShown);
  // Leaving the wizard early keeps the program open, unlike finishing it in the test above.
  EXPECT_TRUE(f.isVisible());
  {
    TModalAnswerer answer(QMessageBox::No);
    f.OnCommand(ID_SCAN_FOR_MACHINES);
  }
  EXPECT_TRUE(f.isVisible());
  other.kill();
  // Waiting also reaps the child, whose id would otherwise still look alive. The lock file itself
  // stays, so the 0 below comes from the dead process and not from a missing file.
  other.waitForFinished();
  EXPECT_EQ(CInstanceGuard::CountOtherCopies(DataPath(""), "Vorblen "), 0);
}

TEST_F(MainFrameMachines, CreateViewShortcutMakesTheViewersShortcut) {
  AnswerModalsInTest();
  CMainFrame f;
  f.OnCreate();
  f.show();
  {
    TModalAnswerer answer([](QWidget* modal) {
      EXPECT_EQ(static_cast<QMessageBox*>(modal)->text(),
                "Additional shortcut \"Vorblen 12.2(0)\" was created successfully on desktop");
      ClickButton(modal, QMessageBox::Ok);
    });
    f.OnCommand(ID_CREATE_VIEW_SHORTCUT);
  }
  // The viewer uses number 0, the one in brackets in the message, and the command has to leave
  // both its shortcut and its configuration file.
  EXPECT_EQ(CheckCfgShortcut(0), 1);
  EXPECT_TRUE(std::filesystem::exists(CfgFilePath(0)));
}

}  // namespace
