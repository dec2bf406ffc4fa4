// A machine command run modally from the main window ("Show last error..." of the Service
// menu) while the simulated controller on the pseudo-terminal is silent: the window shows the
// communication-error box with the time left, Esc in it gives the command up at once, and the
// panels refresh once the command has ended. A controller that answers again closes the box
// by itself and the command goes on.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <chrono>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/options/options_record.h"
#include "common/texts/string_table.h"
#include "document/seams/null/core/null_panel_services.h"
#include "document/seams/panel_services.h"
#include "link/modal/modal_mcmd.h"
#include "link/serial/rs_channel.h"
#include "link/usb/usb_link.h"
#include "link/wire/mx_codes.h"
#include "link/worker/start_work.h"
#include "link/worker/work_queries.h"
#include "link/worker/work_thread.h"
#include "shell/command_ids.h"
#include "shell/ui/frame_fixture.h"
#include "shell/ui/main_frame.h"
#include "shell/ui/qt_work_frame.h"
#include "sim/sim_work_controller.h"
#include "support/com_port_file.h"
#include "support/installed_seam.h"
#include "support/ui/modal_answerer.h"
#include "support/ui/run_loop.h"
#include "work/frame/work_frame.h"
#include "work/ui/rs_error_dlg.h"

namespace {

constexpr int kModalPort = 4;
// The link's wait for the controller, far longer than any test: only the user ends it.
constexpr int kLongRsErrMs = 120000;
constexpr int kNoConnection = 885;

// The panels' refreshes, each noted with whether the command's thread still ran.
class TRefreshNotes final : public TNullPanelServices {
 public:
  void UpdateToolDlgs(int panel, uint32_t bits) override {
    if (panel == ALL_PANELS && bits == PANEL_ALL_AND_ENABLE)
      Notes.push_back(IsWorkThreadActive() ? "refresh (running)" : "refresh");
  }
  std::vector<std::string> Notes;
};

// The seconds of the box's state line ("Time: 119 sec. Trying to connect..."), -1 for none.
int ShownSeconds(const std::string& line) {
  int seconds = -1;
  return std::sscanf(line.c_str(), "Time: %d sec.", &seconds) == 1 ? seconds : -1;
}

class ModalMCmdWindow : public TFrameTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(Sim.Line().IsOpen());
    AnswerModalsInTest();
    gWorkThread.Reset();
    InitMxUsb();
    PointComPort(kModalPort, Sim.PortPath());
    Frame = std::make_unique<CMainFrame>();
    Frame->OnCreate();
    XOptions.MxPort = kModalPort;
    XOptions.IsLogFile = 0;
    XOptions.TimeRsErr = kLongRsErrMs;
    Frame->show();
    // Over the frame's panels, which it installs as it is made.
    InstalledRefreshes.emplace(gPanelServices, &Refreshes);
    Sim.With([](TSimModel& m) {
      m.HubState = HS_READY;
      m.Silent = true;
    });
  }
  void TearDown() override {
    Watch.stop();
    Sim.With([](TSimModel& m) { m.Silent = false; });
    gWorkThread.Flags.StopWorkFlag = true;
    gWorkThread.Handshake.RsErrStopFlag = true;
    RunLoopUntil([] { return !IsWorkThreadActive(); }, std::chrono::seconds(30));
    JoinWorkThread();
    InstalledRefreshes.reset();
    Frame.reset();
    gWorkThread.Reset();
    ResetRsLayer();
  }

  static CQtWorkFrame& Work() { return static_cast<CQtWorkFrame&>(WorkFrame()); }

  // Every 10 ms while the command runs: the box's state line noted when it changed, and
  // whether the wait cursor showed over the box; then the step of the test.
  template <typename TStep>
  void WatchBox(TStep step) {
    QObject::connect(&Watch, &QTimer::timeout, [this, step] {
      CDlgRsError* box = Work().RsErrorDlg();
      if (!box || !box->isVisible()) return;
      auto* label = box->findChild<QLabel*>("1081");
      const std::string line = label ? label->text().toStdString() : "";
      if (!line.empty() && (Lines.empty() || Lines.back() != line)) Lines.push_back(line);
      if (QApplication::overrideCursor()) CursorOverBox = true;
      step(box);
    });
    Watch.start(10);
  }

  // Runs Service > "Show last error..." to its end; the text of the message it ended with,
  // answered OK.
  std::string ShowLastError() {
    std::string message;
    TModalAnswerer answer([&message](QWidget* modal) {
      if (auto* box = qobject_cast<QMessageBox*>(modal)) message = box->text().toStdString();
      ClickButton(modal, QMessageBox::Ok);
    });
    Frame->OnCommand(ID_SHOW_LAST_ERROR);
    Watch.stop();
    return message;
  }

  // The box has shown two times left, the second below the first.
  bool CountedDown() const {
    std::vector<int> seconds;
    for (const std::string& l : Lines) {
      const int s = ShownSeconds(l);
      if (s >= 0 && (seconds.empty() || seconds.back() != s)) seconds.push_back(s);
    }
    return seconds.size() >= 2 && seconds[1] < seconds[0];
  }

  TSimWorkController Sim;
  std::unique_ptr<CMainFrame> Frame;
  QTimer Watch;
  std::vector<std::string> Lines;
  bool CursorOverBox = false;
  TRefreshNotes Refreshes;
  std::optional<TInstalledSeam<IPanelServices>> InstalledRefreshes;
};

TEST_F(ModalMCmdWindow, TheErrorBoxCountsDownAndEscGivesTheCommandUpAtOnce) {
  bool escPressed = false;
  WatchBox([this, &escPressed](CDlgRsError* box) {
    if (escPressed || !CountedDown()) return;
    escPressed = true;
    QTest::keyClick(box, Qt::Key_Escape);
  });
  const std::string message = ShowLastError();

  ASSERT_TRUE(escPressed) << "the box never counted down";
  EXPECT_EQ(Work().RsErrorDlg(), nullptr) << "the box stayed";
  EXPECT_FALSE(gWorkThread.Handshake.IsRsErrDlgShown);
  ASSERT_FALSE(Lines.empty());
  EXPECT_GT(ShownSeconds(Lines.back()), 0) << "the time ran out instead: " << Lines.back();
  EXPECT_NE(message.find(LoadStr(kNoConnection)), std::string::npos)
      << "the command ended with the link's error: " << message;
  EXPECT_FALSE(CursorOverBox) << "the wait cursor stays off while the box asks the user";
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  EXPECT_EQ(Refreshes.Notes, (std::vector<std::string>{"refresh"}))
      << "the panels refresh once the command has ended";
  EXPECT_FALSE(IsWorkThreadActive());
  EXPECT_FALSE(gWorkThread.Flags.IsModal);
}

TEST_F(ModalMCmdWindow, AControllerThatAnswersAgainClosesTheBoxAndTheCommandGoesOn) {
  Sim.With([](TSimModel& m) { m.ErrHistoryCount = 0; });
  bool woken = false;
  WatchBox([this, &woken](CDlgRsError*) {
    if (woken || !CountedDown()) return;
    woken = true;
    Sim.With([](TSimModel& m) { m.Silent = false; });
  });
  const std::string message = ShowLastError();

  ASSERT_TRUE(woken) << "the box never counted down";
  EXPECT_EQ(Work().RsErrorDlg(), nullptr) << "the box stayed after the controller came back";
  EXPECT_EQ(message.find(LoadStr(kNoConnection)), std::string::npos)
      << "the command gave up: " << message;
  EXPECT_FALSE(message.empty()) << "the last errors were shown";
  EXPECT_EQ(Refreshes.Notes, (std::vector<std::string>{"refresh"}));
}

// A dialog that runs a command stays modal meanwhile; the box over it still takes the user's
// click on Stop, which gives the command up.
TEST_F(ModalMCmdWindow, StopInTheBoxWorksOverTheDialogThatRanTheCommand) {
  XOptions.TimeRsErr = 20000;
  QDialog dialog(Frame.get());
  int result = -1;
  QTimer::singleShot(0, &dialog, [&dialog, &result] {
    result = DoModalMCmd(MCMD_INFO, 0, MX_PORT_OF_OPTIONS, -1);
    dialog.accept();
  });
  bool clicked = false;
  WatchBox([this, &clicked](CDlgRsError* box) {
    if (clicked || Lines.empty()) return;
    clicked = true;
    QTest::mouseClick(box->findChild<QPushButton*>("1083"), Qt::LeftButton);
  });
  dialog.exec();
  Watch.stop();

  ASSERT_TRUE(clicked) << "the box never showed";
  EXPECT_EQ(result, 0);
  EXPECT_EQ(gWorkThread.Results.MCmdExitCode, EXIT_RSERR);
  ASSERT_FALSE(Lines.empty());
  EXPECT_GT(ShownSeconds(Lines.back()), 0) << "the time ran out instead: " << Lines.back();
  EXPECT_EQ(Work().RsErrorDlg(), nullptr);
}

// Typing into the window while a command runs starts nothing then; the keys reach their
// window once the command has ended, in their order.
TEST_F(ModalMCmdWindow, InputDuringTheCommandWaitsForItsEnd) {
  IModalMCmdHost* host = GetModalMCmdHost();
  ASSERT_NE(host, nullptr) << "the window installs its host";
  QLineEdit edit;
  edit.show();
  edit.setFocus();
  host->BeginWait();
  QTimer::singleShot(0, &edit, [&edit] { QTest::keyClicks(&edit, "ab"); });
  host->Pump(50);
  EXPECT_EQ(edit.text(), "") << "typed while the command ran";
  host->EndWait();
  EXPECT_TRUE(RunLoopUntil([&edit] { return edit.text() == "ab"; }, std::chrono::seconds(10)))
      << edit.text().toStdString();
}

}  // namespace
