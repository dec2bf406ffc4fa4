// The magnet test window in impact engraving on the simulated controller: Start reads the
// position, runs the magnet check and sends Test 1's parameters from the options; the timer's
// ticks (called here, not waited for) refresh the read-outs; Stop sends the exit byte.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <chrono>
#include <mutex>
#include <thread>

#include "common/files/data_folder.h"
#include "common/options/options_record.h"
#include "common/setup/setup_state.h"
#include "common/texts/string_table.h"
#include "common/units/units.h"
#include "link/mgtest/mg_probes.h"
#include "link/mgtest/mg_test_engine.h"
#include "link/serial/rs_channel.h"
#include "link/usb/usb_link.h"
#include "link/wire/mg_test.h"
#include "link/wire/mx_codes.h"
#include "link/worker/start_work.h"
#include "link/worker/work_thread.h"
#include "options/mgtest/mg_test_texts.h"
#include "options/ui/dlg_mg_test.h"
#include "sim/sim_work_controller.h"
#include "support/com_port_file.h"
#include "support/fake_main_frame.h"
#include "support/options_guard.h"
#include "support/scripted_ui.h"
#include "support/temp_home.h"
#include "support/test_clocks.h"
#include "support/ui/modal_answerer.h"
#include "work/exec/work_exec.h"

namespace {

// Runs the magnet test window against a simulated controller reached through a serial port,
// calling the window's start, tick and stop methods directly. The fixture fills the global
// options, lets the simulator hold the same setup and starts it. The tests then adjust the
// options, build the dialog and compare its labels with the engine gMgTest and the commands the
// simulator recorded. Options, engine and worker are globals, so their state has to be reset
// around each test.
constexpr int kPort = 6;

template <typename TCond>
bool WaitReal(TCond cond, int realMs = 20000) {
  // The limit runs on the steady clock, apart from the fixture's scaled test clock, so a condition
  // that is not met ends the wait after realMs of real time. A condition already true returns
  // without sleeping.
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(realMs);
  while (!cond()) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

QString Text(QWidget& w, int id) {
  auto* label = w.findChild<QLabel*>(QString::number(id));
  // A missing label gives a readable mismatch in the comparison instead of a null pointer access.
  return label ? label->text() : QString("(none)");
}

class MgTestWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(Sim.Line().IsOpen());
    gWorkThread.Reset();
    InitMxUsb();
    // The number pointed at the simulator's port has to be the one stored in MxPort below, or the
    // window would look for its machine on another port.
    PointComPort(kPort, Sim.PortPath());
    XOptions = TOptions();
    XOptions.Mode = MD_ENGRAVE;
    XOptions.MxPort = kPort;
    XOptions.MgTestOpt.SetDefaults(false);
    // The title shows amplitudes in the impact machine's unit.
    SetAmpScale(false);
    gMgTest.Reset(true);
    // The model takes its setup from XOptions, so this step has to follow the filling of the
    // options, and it comes before the machine starts running on the model.
    Sim.With([](TSimModel& m) {
      m.HubState = HS_READY;
      m.HoldSetupOf(XOptions);
    });
    Sim.StartMachine();
  }
  // The engine is stopped first and the worker joined before its globals are reset, since a thread
  // still running could use them while they are being cleared.
  void TearDown() override {
    gMgTest.Stop(false);
    JoinWorkThread();
    gWorkThread.Reset();
    ResetRsLayer();
  }
  // Returns a copy taken inside With, so iterators into it stay valid while the simulator goes on
  // recording.
  std::vector<int> Commands() { return Sim.With([](TSimModel& m) { return m.Commands(); }); }

  // Members are built from the top down and destroyed from the bottom up: the simulator goes
  // first, while the clock and the temporary home still exist, and the options guard goes last.
  TOptionsGuard Options;
  TTempHome Home;
  TScaledClock Clock{4};
  TFakeMainFrame Frame;
  TScriptedUi Ui;
  TSimWorkController Sim;
};

TEST_F(MgTestWindow, StartSendsTheOscillationTestOfTheOptionsAndTheTicksShowItsValues) {
  TMgTestOpt& o = XOptions.MgTestOpt;
  // The title shows 655 as F65.5, in tenths, and 6400 as A6.400, in thousandths.
  o.AMax_F = 655;
  o.AMax_A = 6400;
  o.MgTreq = 300;
  o.IsMgUp = 1;
  CDlgMgTest dlg(nullptr);
  EXPECT_EQ(dlg.windowTitle().toStdString(), "Oscillation, F65.5 Hz, A6.400, Treq=300 mks, MgUp");
  dlg.OnStart();
  ASSERT_TRUE(dlg.IsRunning());
  EXPECT_TRUE(dlg.Timer105().isActive());
  EXPECT_EQ(dlg.Timer105().interval(), 100);

  // One copy is searched for both commands, because the iterators can be compared only within the
  // same vector.
  const std::vector<int> cmds = Commands();
  const auto info = std::find(cmds.begin(), cmds.end(), CMD_PC_INFO);
  const auto test = std::find(cmds.begin(), cmds.end(), CMD_PC_TEST);
  ASSERT_NE(info, cmds.end());
  ASSERT_NE(test, cmds.end());
  EXPECT_LT(info, test) << "the position is read first";
  const TSimWorkModel work = Sim.WorkSnapshot();
  // back() on an empty vector is undefined, so the test has to end here if no run was recorded.
  ASSERT_FALSE(work.Runs.empty());
  EXPECT_EQ(work.Runs.back().Kind, MCMD_MGCHECK) << "the magnet check ran before the test";
  EXPECT_FALSE(gWorkThread.Command.IsMgTestCheck) << "set around the check only";
  const std::vector<std::vector<uint8_t>> params = Sim.With([](TSimModel& m) { return m.MgParams; });
  ASSERT_EQ(params.size(), 1u);
  uint8_t expected[FACTL_SIZE];
  // The values 655, 6400 and 300 are the ones set in the options above. Encoding them with
  // EncodeFACtl lets the sent parameters be compared byte by byte.
  EncodeFACtl({MG_MODE_FA, 1, 655, 6400, 80, 300}, expected);
  EXPECT_EQ(params[0], std::vector<uint8_t>(expected, expected + FACTL_SIZE));

  // The ticks: once a window was measured, the read-outs show it.
  ASSERT_TRUE(WaitReal([] { return gMgTest.Amp() > 0; }));
  dlg.OnTimer();
  // The expected text is made from the engine's own low, high and sample time, so this checks
  // which values reach the labels, not how they are written.
  const TMgReadouts shown =
      FormatMgReadouts(gMgTest.Low(), gMgTest.High(), gMgTest.TimePerSampleMs(), 0, MgSensorScale());
  EXPECT_EQ(Text(dlg, IDC_MG_AM).toStdString(), shown.Am);
  EXPECT_EQ(Text(dlg, IDC_MG_D).toStdString(), "60.0");
  // A sound line counts no link error, however late the samples come on a loaded machine.
  EXPECT_EQ(Text(dlg, IDC_MG_RS).toStdString(), "0");
  EXPECT_EQ(Text(dlg, IDC_MG_STATUS).toStdString(), LoadStr(210));

  dlg.OnStop();
  EXPECT_FALSE(dlg.IsRunning());
  EXPECT_FALSE(dlg.Timer105().isActive());
  EXPECT_TRUE(gMgTest.IsIdle());
  // The last command is read once the simulator is idle, as the exit byte may still be on its way
  // when OnStop returns.
  ASSERT_TRUE(Sim.WaitIdle());
  EXPECT_EQ(Commands().back(), MG_EXIT_BYTE);
  EXPECT_FALSE(Sim.With([](TSimModel& m) { return m.MgStream; }));
  EXPECT_TRUE(Ui.Shown().empty());
}

// The window is modal, so the main frame's idle pass stands still: each tick refreshes the
// work display from the worker's status instead, but not while the remote keyboard runs or a
// machine command of the window is under way.
TEST_F(MgTestWindow, EachTickRefreshesTheWorkDisplay) {
  CDlgMgTest dlg(nullptr);
  const struct {
    const char* Name;
    int MCmd;
    bool Modal;
    int32_t Shown;  // the fourth word the display holds after the tick
  } cases[] = {
      {"an idle machine", 0, false, 1},
      {"the remote keyboard", MCMD_RKBD, false, -1},
      {"a modal command", 0, true, -1},
  };
  for (const auto& c : cases) {
    gWorkExec.WorkPosShown = TWorkPosShown{};
    // The -1 marks a display not refreshed: a tick that copies the worker's status replaces it
    // with the 1 stored below, and a tick that holds back leaves it.
    gWorkExec.WorkPosShown.W4 = -1;
    gWorkThread.Command.MCmd = c.MCmd;
    gWorkThread.Flags.IsModal = c.Modal;
    {
      // The status is shared with the worker, hence the lock. The inner block ends before the
      // tick, so OnTimer finds the lock free.
      std::lock_guard lock(gWorkThread.WorkLock);
      gWorkThread.WorkStatus.State.W4 = 1;
    }
    dlg.OnTimer();
    EXPECT_EQ(gWorkExec.WorkPosShown.W4, c.Shown) << c.Name;
    EXPECT_EQ(IsShownPos(gWorkExec.WorkPosShown), c.Shown == 1) << c.Name;
  }
  // These are globals, so the last case's modal flag and the shown position are cleared before the
  // fixture's teardown.
  gWorkThread.Command.MCmd = 0;
  gWorkThread.Flags.IsModal = false;
  gWorkExec.WorkPosShown = TWorkPosShown{};
}

TEST_F(MgTestWindow, NoSamplesShowNoMagnetData) {
  // The samples go before Start, so the test runs on a line that answers but brings no
  // measurement.
  Sim.With([](TSimModel& m) { m.MgSamples.clear(); });
  CDlgMgTest dlg(nullptr);
  dlg.OnStart();
  ASSERT_TRUE(dlg.IsRunning());
  // Ticks over a second of the test's time.
  for (int i = 0; i < 10; ++i) {
    Clock.SleepMs(100);
    dlg.OnTimer();
  }
  // Text 225 stands where a test with samples shows text 210, and the amplitude range stays at
  // zero.
  EXPECT_EQ(Text(dlg, IDC_MG_STATUS).toStdString(), LoadStr(225));
  EXPECT_EQ(Text(dlg, IDC_MG_AM).toStdString(), "0.0 .. 0.0");
  dlg.OnStop();
  EXPECT_EQ(Commands().back(), MG_EXIT_BYTE);
}

// Start gives up before touching the engine or the line. The port is taken away in the test body
// because SetUp stores a valid one.
TEST_F(MgTestWindow, WithoutAPortStartDoesNothing) {
  XOptions.MxPort = -1;
  Ui.Answer(1);
  CDlgMgTest dlg(nullptr);
  dlg.OnStart();
  EXPECT_FALSE(dlg.IsRunning());
  EXPECT_FALSE(dlg.Timer105().isActive());
  EXPECT_TRUE(Commands().empty());
  EXPECT_TRUE(gMgTest.IsIdle());
}

TEST_F(MgTestWindow, AWindowClosedMaximisedOpensMaximised) {
  {
    CDlgMgTest dlg(nullptr);
    EXPECT_FALSE(dlg.windowState() & Qt::WindowMaximized);
    dlg.showMaximized();
    // The change of window state may arrive as an event, so pending events are handled before the
    // window closes and its state is stored.
    QApplication::processEvents();
    dlg.reject();
  }
  EXPECT_EQ(XOptions.MgTestOpt.IsWinMaximized, 1);
  // A new dialog takes its state from the stored option, not from the first window, which is
  // already destroyed.
  CDlgMgTest again(nullptr);
  EXPECT_TRUE(again.windowState() & Qt::WindowMaximized);
  again.showNormal();
  QApplication::processEvents();
  again.reject();
  EXPECT_EQ(XOptions.MgTestOpt.IsWinMaximized, 0) << "closed restored";
}

TEST_F(MgTestWindow, TheServiceCommandOpensTheWindowOutsideLaserEngraving) {
  {
    // The answerer has to exist before the call, since RunMagnetTest returns only after its modal
    // window was closed. It ends with the block, so the laser case below runs without one.
    TWindowAnswerer answerer(IDD_MG_TEST, [](QWidget* modal) {
      EXPECT_TRUE(modal->windowTitle().startsWith("Oscillation"));
      static_cast<QDialog*>(modal)->reject();
    });
    RunMagnetTest(nullptr);
  }
  XOptions.IsLaserEngrave = 1;
  RunMagnetTest(nullptr);  // no window: an unplanned one would fail the test
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(MgTestWindow, TheTitlesOfTheTests) {
  TMgTestOpt o;
  o.SetDefaults(false);
  o.CurMgTest = 1;
  EXPECT_EQ(MgTestTitle(o, 1000), "Transfer characteristic");
  o.CurMgTest = 2;
  EXPECT_EQ(MgTestTitle(o, 1000), "Frequency response");
  // A test number without a title gives an empty string.
  o.CurMgTest = 7;
  EXPECT_EQ(MgTestTitle(o, 1000), "");
  o.CurMgTest = 0;
  // With IsMgUp at 0 the trailing ", MgUp" falls away. The scale 1000 turns 7000 into A7.000,
  // while 80.0 Hz and 200 mks come from SetDefaults.
  o.IsMgUp = 0;
  o.AMax_A = 7000;
  EXPECT_EQ(MgTestTitle(o, 1000), "Oscillation, F80.0 Hz, A7.000, Treq=200 mks");
}

}  // namespace
