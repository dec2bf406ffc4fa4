// The work menu's machine commands and the service commands in the main frame, with the port on
// the simulated controller's pseudo-terminal: the move to the machine reference point, holding
// the drives, the tool height, the last machine errors and Reset options.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QPushButton>
#include <QTimer>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>

#include "common/config/config_file_names.h"
#include "common/config/ini_state.h"
#include "common/files/data_folder.h"
#include "common/options/options_record.h"
#include "common/setup/setup_state.h"
#include "common/texts/string_table.h"
#include "link/serial/rs_channel.h"
#include "link/usb/usb_link.h"
#include "link/wire/mx_codes.h"
#include "link/wire/mx_error_text.h"
#include "link/worker/start_work.h"
#include "link/worker/work_thread.h"
#include "options/power_source_change.h"
#include "shell/command_ids.h"
#include "shell/ui/frame_fixture.h"
#include "shell/ui/idle_hook.h"
#include "shell/ui/main_frame.h"
#include "shell/ui/tool_panels.h"
#include "sim/sim_work_controller.h"
#include "support/com_port_file.h"
#include "support/scripted_ui.h"
#include "support/test_clocks.h"
#include "support/ui/modal_answerer.h"
#include "support/ui/run_loop.h"
#include "work/exec/work_exec.h"
#include "work/moves/move_flags.h"
#include "work/trace_rows_check.h"

namespace {

// Drives the main frame's machine commands against a simulated controller behind a
// pseudo-terminal, then compares what the controller received with the program's globals, panels
// and message boxes. The fixture points a port at the simulator, creates the frame and starts the
// machine; a test then adjusts the simulator through Sim.With, queues the message box answers and
// issues a command with OnCommand. The reference move goes on after OnCommand returns, so its
// tests pump events with RunEvents before they look. The work thread and work state are globals,
// so setup and teardown both reset them. The Reset options tests also fill the data folder and
// check which files survive.
constexpr int kMachinePort = 6;
// SetUp assigns this as the whole state flags word, so no other state flag is set at that point.
constexpr uint32_t kRefKnown = 0x1000;

class WorkMachineWindow : public TFrameTest {
 protected:
  void SetUp() override {
    // A fatal failure here makes gtest skip the test body, but TearDown still runs.
    ASSERT_TRUE(Sim.Line().IsOpen());
    AnswerModalsInTest();
    // The globals may carry state from an earlier test, so they are cleared before the new frame
    // can see them.
    gWorkThread.Reset();
    ResetWorkExec();
    InitMxUsb();
    // Ties the port number to the simulator's pseudo-terminal. XOptions.MxPort below selects the
    // same number, and the two have to stay in step.
    PointComPort(kMachinePort, Sim.PortPath());
    ReadIniFile();
    Frame = std::make_unique<CMainFrame>();
    Frame->OnCreate();
    // Set after the ini file is read and the frame created, so nothing those steps load can
    // replace these values.
    XOptions.Mode = MD_MILL;
    XOptions.IsLogFile = 0;
    XOptions.MxPort = kMachinePort;
    // HoldSetupOf takes XOptions as it stands now, so this has to follow the option assignments
    // and precede StartMachine.
    Sim.With([](TSimModel& m) {
      m.HubState = HS_READY;
      m.State.Flags = kRefKnown;
      m.HoldSetupOf(XOptions);
    });
    Sim.StartMachine();
    Frame->show();
  }
  void TearDown() override {
    // Both stop flags are raised before events are pumped, so a job that a failed test left
    // running is told to end instead of using up the wait below.
    gWorkThread.Flags.StopWorkFlag = true;
    gWorkThread.Handshake.RsErrStopFlag = true;
    RunEvents(std::chrono::seconds(10));
    JoinWorkThread();
    // The frame goes only after the events have run and the thread is joined, because RunEvents
    // calls its idle step through this pointer.
    Frame.reset();
    gWorkThread.Reset();
    ResetWorkExec();
    ResetRsLayer();
  }

  // Qt's events with the main frame's idle passes until no command runs or waits to be
  // finished; false when that took longer than the limit.
  bool RunEvents(std::chrono::milliseconds limit) {
    // The hook lives for this call only, so Frame must exist throughout, and idle passes from here
    // stop when the wait returns.
    CIdleHook idle([this] { Frame->OnIdleStep(); });
    return RunLoopThenUntil([] { return !TaskBusy(); }, limit);
  }
  // The setup commands the controller received, in order.
  std::vector<int> SetupCommands() {
    std::vector<int> out;
    // Other commands in the log are dropped, so a test can compare the exact order of setup reads
    // and writes whatever else was exchanged.
    for (int c : Sim.With([](TSimModel& m) { return m.Commands(); }))
      if (c == CMD_PC_RDSETUP || c == CMD_PC_WRSETUP) out.push_back(c);
    return out;
  }
  // Changes the one bit in a copy of the setup and stores the copy back, which leaves the rest of
  // what HoldSetupOf put there untouched.
  void ControllerHolds(bool on) {
    Sim.With([on](TSimModel& m) {
      TSetupState s = m.SetupState();
      s.Flags = on ? (s.Flags | M_ENABLE_XYZ) : (s.Flags & ~static_cast<uint32_t>(M_ENABLE_XYZ));
      m.SetSetup(s);
    });
  }
  bool ControllerHolding() {
    return Sim.With([](TSimModel& m) { return (m.SetupState().Flags & M_ENABLE_XYZ) != 0; });
  }

  TScaledClock Clock{1};
  TSimWorkController Sim;
  // Held by pointer so that SetUp can create the frame after the port and ini file are ready, and
  // TearDown can destroy it before the globals are reset.
  std::unique_ptr<CMainFrame> Frame;
};

TEST_F(WorkMachineWindow, MoveToMachineReferenceSendsTheReferenceMove) {
  TScriptedUi ui;
  // A nonzero value is planted so that the check for 0 proves the command cleared it.
  gWorkExec.NextAction = 5;
  Frame->OnCommand(ID_MOVE_TO_MACHINE_REFERENCE);
  EXPECT_EQ(gWorkExec.NextAction, 0);
  ASSERT_TRUE(RunEvents(std::chrono::seconds(60))) << "the move did not end";
  JoinWorkThread();
  // The joined thread says nothing about the simulator's own progress, so its snapshot is read
  // only once it is idle.
  ASSERT_TRUE(Sim.WaitIdle());
  EXPECT_EQ(Sim.WorkSnapshot().RunKinds(), (std::vector<int>{MCMD_MOVEPOS}));
  // Masked with REF, so further flags on the move do not matter.
  EXPECT_EQ(gWorkExec.MovePos.Flags & REF, static_cast<uint32_t>(REF));
  EXPECT_TRUE(ui.Shown().empty());
}

// The command flips the option and brings the controller's bit in line with it. With option 0 and
// the bit clear, the wanted state is 1: the setup is read, written and read again. With option 0
// and the bit already set, the first read shows a match and nothing is written.
TEST_F(WorkMachineWindow, HoldDrivesWritesTheSetupOnlyWhenTheControllersBitDiffers) {
  struct TCase {
    const char* Name;
    int Option;
    bool Controller;
    std::vector<int> Sent;
    int WantOption;
    bool WantController;
  };
  const std::vector<TCase> cases = {
      {"hold: written", 0, false, {CMD_PC_RDSETUP, CMD_PC_WRSETUP, CMD_PC_RDSETUP}, 1, true},
      {"release: written", 1, true, {CMD_PC_RDSETUP, CMD_PC_WRSETUP, CMD_PC_RDSETUP}, 0, false},
      {"already held: only read", 0, true, {CMD_PC_RDSETUP}, 1, true},
      {"already released: only read", 1, false, {CMD_PC_RDSETUP}, 0, false},
  };
  for (const TCase& c : cases) {
    TScriptedUi ui;
    ControllerHolds(c.Controller);
    XOptions.IsEnableXYZ = c.Option;
    // Drops the exchanges of SetUp and of earlier cases, so the sequence compared below belongs to
    // this command alone.
    Sim.With([](TSimModel& m) { m.Exchanges.clear(); });
    Frame->OnCommand(ID_HOLD_DRIVES);
    // Checked without pumping events: the whole exchange has to be over when OnCommand returns.
    EXPECT_EQ(SetupCommands(), c.Sent) << c.Name;
    EXPECT_EQ(XOptions.IsEnableXYZ, c.WantOption) << c.Name;
    EXPECT_EQ(ControllerHolding(), c.WantController) << c.Name;
    // The streamed text is evaluated only when the check fails, so element 0 exists whenever it is
    // read.
    EXPECT_TRUE(ui.Shown().empty()) << c.Name << ": " << ui.Shown()[0].Text;
  }
}

TEST_F(WorkMachineWindow, TheRemotePanelComesBackAfterHoldDrivesButNotAfterTheReferenceMove) {
  TScriptedUi ui;
  ControllerHolds(false);
  XOptions.IsEnableXYZ = 0;
  ASSERT_TRUE(Frame->Panels().ShowToolDlg(PANEL_REMOTE, true));
  Frame->OnCommand(ID_HOLD_DRIVES);
  EXPECT_TRUE(ControllerHolding());
  EXPECT_TRUE(Frame->Panels().IsOpen(PANEL_REMOTE));
  // Issued while the panel is still open from the first command, otherwise the check that it
  // closes would prove nothing.
  Frame->OnCommand(ID_MOVE_TO_MACHINE_REFERENCE);
  EXPECT_FALSE(Frame->Panels().IsOpen(PANEL_REMOTE));
  ASSERT_TRUE(RunEvents(std::chrono::seconds(60))) << "the move did not end";
  // Looked at again after the move has ended, to catch a panel reopened by the finishing step.
  EXPECT_FALSE(Frame->Panels().IsOpen(PANEL_REMOTE));
  EXPECT_TRUE(ui.Shown().empty());
}

TEST_F(WorkMachineWindow, HoldDrivesAfterAFailedReadChangesNothing) {
  TScriptedUi ui;
  ControllerHolds(false);
  XOptions.IsEnableXYZ = 0;
  // The controller speaks an older protocol version: the read fails.
  Sim.With([](TSimModel& m) { m.Header[0] = 97; });
  // Queued beforehand, because the message box opens and is answered inside OnCommand.
  ui.Answer(IDOK);
  Frame->OnCommand(ID_HOLD_DRIVES);
  // The log is not cleared in this test, so an empty list also means that no setup command was
  // sent since the machine started.
  EXPECT_EQ(SetupCommands(), std::vector<int>{});
  EXPECT_EQ(XOptions.IsEnableXYZ, 0);
  EXPECT_FALSE(ControllerHolding());
  ASSERT_EQ(ui.Shown().size(), 1u);
  EXPECT_EQ(ui.Shown()[0].Text, LoadStr(169));
}

TEST_F(WorkMachineWindow, SetToolHeightWithoutTheSensorSaysSoAndLeavesTheRemotePanel) {
  TScriptedUi ui;
  // This zero is what makes the command refuse; the panel is opened first to show that a refusal
  // does not close it.
  XOptions.MillSwToolType = 0;
  ASSERT_TRUE(Frame->Panels().ShowToolDlg(PANEL_REMOTE, true));
  ui.Answer(IDOK);
  Frame->OnCommand(ID_SET_TOOL_HEIGHT);
  ASSERT_EQ(ui.Shown().size(), 1u);
  EXPECT_EQ(ui.Shown()[0].Text,
            "Need to turn on tool height sensor in Options->Milling dialog window");
  EXPECT_EQ(ui.Shown()[0].Caption, "Error");
  EXPECT_TRUE(Frame->Panels().IsOpen(PANEL_REMOTE));
  Frame->Panels().ShowToolDlg(PANEL_REMOTE, false);
}

TEST_F(WorkMachineWindow, ShowLastErrorReadsTheControllersList) {
  struct TCase {
    const char* Name;
    int Position;
    bool Errors;
    std::string Text;
    std::string Caption;
  };
  std::string last, previous, codeText;
  FormatMxErrorCode(5, 0, codeText, last);
  // Finished before the second FormatMxErrorCode call, which overwrites codeText.
  last = "Error " + codeText + ": " + last;
  FormatMxErrorCode(7, 0, codeText, previous);
  previous = "Error " + codeText + ": " + previous;
  const std::vector<TCase> cases = {
      {"position 0", 0, true, "Last error:\n" + last + "\n\nPrevious error:\n" + previous,
       "Last machine errors"},
      {"position 10", 10, true, "Error: wrong position in list.", "Error"},
      {"an empty list", 0, false, "No errors in memory.", "Last machine errors"},
  };
  for (const TCase& c : cases) {
    TScriptedUi ui;
    // Byte 20 holds the list position. At position 0 the last error comes from byte 0 and the
    // previous one from byte 18, so going back from the start wraps to the end of the list.
    // Position 10 is refused while the count is 10.
    Sim.With([&c](TSimModel& m) {
      m.ErrHistory.fill(0);
      m.ErrHistoryCount = 10;
      if (c.Errors) {
        m.ErrHistory[0] = 5;
        m.ErrHistory[18] = 7;
      }
      m.ErrHistory[20] = static_cast<uint8_t>(c.Position);
    });
    ui.Answer(IDOK);
    Frame->OnCommand(ID_SHOW_LAST_ERROR);
    ASSERT_EQ(ui.Shown().size(), 1u) << c.Name;
    EXPECT_EQ(ui.Shown()[0].Text, c.Text) << c.Name;
    EXPECT_EQ(ui.Shown()[0].Caption, c.Caption) << c.Name;
  }
}

// ---- Reset options ----

std::string CfgName(const char* name, int cfg = -1) {
  std::string file = name;
  // Rewrites the name in place for configuration cfg. Deleted leaves cfg at -1, while Kept passes
  // 2 to name another configuration's files.
  MakeCfgFileName(file, cfg);
  return GetDataPath(file);
}

std::string WorkLayout(int number) {
  char path[1024];
  // The pattern serves as a printf format with number as its single argument, so it has to hold
  // one integer conversion.
  std::snprintf(path, sizeof path, gIniState.WorkLayoutPattern.c_str(), number);
  return path;
}

class ResetOptionsWindow : public WorkMachineWindow {
 protected:
  // The files the reset deletes, and some of the data folder it leaves.
  std::vector<std::string> Deleted() {
    std::vector<std::string> files;
    for (const char* n : {"imgg.kwv", "imgc.kwv", "imgcs.kwv", "imgcw.kwv", "mtf.kwv", "mtl.kwv",
                          "mtd.kwv"})
      files.push_back(CfgName(n));
    for (int i = 1; i <= 12; ++i) files.push_back(WorkLayout(i));
    files.push_back(gIniState.FileName);
    files.push_back(GetDataPath(GetCfgFileName()));
    return files;
  }
  std::vector<std::string> Kept() {
    // Near misses of the deleted names: the layout just past 12, the same files for configuration
    // 2, and imgg.kwv without the configuration's rewriting. A reset that matched too widely would
    // remove one of them.
    return {WorkLayout(13), CfgName("imgg.kwv", 2), CfgName("cfg.kwv", 2),
            GetDataPath("other.kwv"), GetDataPath("imgg.kwv")};
  }
  void MakeFiles() {
    // Each temporary stream closes at the end of its statement, so the files are complete before a
    // command runs. The ini file on disk is overwritten too; SetUp has read it by then.
    for (const std::string& f : Deleted()) std::ofstream(f) << "x";
    for (const std::string& f : Kept()) std::ofstream(f) << "x";
  }
  // Keeps the order of its input, so comparing the result with the same list means that every file
  // is there, and an empty result that none is.
  static std::vector<std::string> Existing(const std::vector<std::string>& files) {
    std::vector<std::string> out;
    for (const std::string& f : files)
      if (std::filesystem::exists(f)) out.push_back(f);
    return out;
  }
};

TEST_F(ResetOptionsWindow, NoLeavesEverything) {
  MakeFiles();
  XOptions.StepX = 1234;
  TScriptedUi ui;
  ui.Answer(IDNO);
  Frame->OnCommand(ID_RESET_OPTIONS);
  ASSERT_EQ(ui.Shown().size(), 1u);
  EXPECT_EQ(ui.Shown()[0].Text, LoadStr(320));
  // The second button, No, has to be the default, so a stray Enter does not reset anything.
  EXPECT_NE(ui.Shown()[0].Flags & MB_DEFBUTTON2, 0u);
  EXPECT_EQ(Existing(Deleted()), Deleted());
  EXPECT_EQ(Existing(Kept()), Kept());
  EXPECT_EQ(XOptions.StepX, 1234);
  EXPECT_EQ(SetupCommands(), std::vector<int>{});
}

TEST_F(ResetOptionsWindow, YesDeletesTheConfigurationsFilesAndTakesTheControllersBoard) {
  MakeFiles();
  XOptions.StepX = 1234;
  // Board and drive start at values other than the 1 and 2 the simulator reports, so the checks
  // below show they were taken from the controller.
  XOptions.BoardIC = 0;
  XOptions.DriveIC = 0;
  Sim.With([](TSimModel& m) { m.SetBoard(1, 2); });
  TScriptedUi ui;
  ui.Answer(IDYES);
  {
    // The options dialog runs in its closing form, opening the machine configuration page at
    // once: its Cancel ends the dialog, and the defaults stay in force.
    TWindowAnswerer page(972, [](QWidget* m) { CloseModal(m); });
    Frame->OnCommand(ID_RESET_OPTIONS);
  }
  ASSERT_EQ(ui.Shown().size(), 1u) << ui.Shown().back().Text;
  EXPECT_EQ(Existing(Deleted()), std::vector<std::string>{});
  EXPECT_EQ(Existing(Kept()), Kept());
  EXPECT_EQ(XOptions.BoardIC, 1);
  EXPECT_EQ(XOptions.DriveIC, 2);
  EXPECT_EQ(XOptions.Mode, MD_MILL);
  // Mode and port outlive the reset, while the step size planted above must not.
  EXPECT_EQ(XOptions.MxPort, kMachinePort);
  EXPECT_NE(XOptions.StepX, 1234);
  const int amplitude[] = {7000, 5000, 4000};
  // Pwr indexes a table of three amplitudes, so its range is asserted first; Pwr 1, for instance,
  // expects 5000.
  ASSERT_GE(XOptions.Pwr, 0);
  ASSERT_LE(XOptions.Pwr, 2);
  EXPECT_EQ(XOptions.MgTestOpt.AMax_A, amplitude[XOptions.Pwr]);
  EXPECT_EQ(Frame->GetWZero(), (TWpz{0, 0, 0}));
  for (const std::string& v : gIniState.Values) EXPECT_EQ(v.find("doc01"), std::string::npos);
}

// Without a usable port the board is the user's choice in the reset question.
TEST_F(ResetOptionsWindow, WithoutAMachineNoInTheBoardQuestionLeavesEverything) {
  MakeFiles();
  XOptions.StepX = 1234;
  XOptions.MxPort = -1;
  TScriptedUi ui;
  // Answers are used in the order queued: first the reset question, then the connection message.
  ui.Answer(IDYES);
  ui.Answer(IDOK);  // no connection with the machine
  {
    // Acts on window 982, the board question. Its controls are found by object names made of their
    // numbers; "7" is No.
    TWindowAnswerer reset(982, [](QWidget* m) {
      auto* no = m->findChild<QPushButton*>("7");
      ASSERT_NE(no, nullptr);
      EXPECT_TRUE(no->isDefault());
      no->click();
    });
    Frame->OnCommand(ID_RESET_OPTIONS);
  }
  // The board question is handled by the window answerer and does not count among these two
  // messages.
  EXPECT_EQ(ui.Shown().size(), 2u);
  EXPECT_EQ(Existing(Deleted()), Deleted());
  EXPECT_EQ(XOptions.StepX, 1234);
  EXPECT_EQ(SetupCommands(), std::vector<int>{});
}

TEST_F(ResetOptionsWindow, WithoutAMachineTheChosenBoardsDefaultsAreTaken) {
  MakeFiles();
  XOptions.StepX = 1234;
  XOptions.BoardIC = 0;
  XOptions.DriveIC = 2;
  XOptions.MxPort = -1;
  TScriptedUi ui;
  ui.Answer(IDYES);
  ui.Answer(IDOK);  // no connection with the machine
  {
    TWindowAnswerer reset(982, [](QWidget* m) {
      auto* board = m->findChild<QComboBox*>("1114");
      ASSERT_NE(board, nullptr);
      EXPECT_EQ(board->currentText(), "K32");  // the board in force
      // Entry 3 leads to board 1 with drive 1, as checked below. Both differ from the values set
      // above, so ignoring the choice would fail the test.
      board->setCurrentIndex(3);
      m->findChild<QPushButton*>("6")->click();
    });
    // Installed together with the first answerer, since both windows open within the one OnCommand
    // call.
    TWindowAnswerer page(972, [](QWidget* m) { CloseModal(m); });
    Frame->OnCommand(ID_RESET_OPTIONS);
  }
  EXPECT_EQ(Existing(Deleted()), std::vector<std::string>{});
  EXPECT_EQ(XOptions.BoardIC, 1);
  EXPECT_EQ(XOptions.DriveIC, 1);
  EXPECT_EQ(XOptions.Mode, MD_MILL);
  EXPECT_EQ(XOptions.MxPort, -1);
  EXPECT_NE(XOptions.StepX, 1234);
}

TEST_F(ResetOptionsWindow, AControllerOfAnotherVersionStopsItBeforeAnythingIsDeleted) {
  // A controller with a newer firmware says the program's version does not match; an older one
  // that the two differ.
  struct TCase {
    uint8_t Version;
    int Message;
  };
  // 0xFF must count as 255, newer than the program, and give message 353; read as a signed byte it
  // would be -1 and look older.
  for (const TCase c : {TCase{99, 353}, TCase{97, 169}, TCase{0xFF, 353}}) {
    MakeFiles();
    XOptions.StepX = 1234;
    Sim.With([&c](TSimModel& m) { m.Header[0] = c.Version; });
    TScriptedUi ui;
    ui.Answer(IDYES);
    ui.Answer(IDOK);
    Frame->OnCommand(ID_RESET_OPTIONS);
    // The version is cast to int because a uint8_t would be streamed as a character.
    ASSERT_EQ(ui.Shown().size(), 2u) << int(c.Version);
    EXPECT_EQ(ui.Shown()[1].Text, LoadStr(c.Message)) << int(c.Version);
    EXPECT_EQ(ui.Shown()[1].Caption, "Error");
    EXPECT_EQ(Existing(Deleted()), Deleted()) << int(c.Version);
    EXPECT_EQ(XOptions.StepX, 1234);
  }
}

TEST_F(ResetOptionsWindow, PowerSourceGivesTheMagnetAmplitude) {
  // The defaults' power source decides; each class has its amplitude, others the first one's.
  struct TCase {
    int Pwr, Amp;
  };
  for (const TCase c : {TCase{0, 7000}, TCase{1, 5000}, TCase{2, 4000}, TCase{7, 7000}}) {
    XOptions.Pwr = c.Pwr;
    // None of the cases expects 1, so a reset that left the field alone would fail.
    XOptions.MgTestOpt.AMax_A = 1;
    ResetMaterialsForPowerSource(XOptions);
    EXPECT_EQ(XOptions.MgTestOpt.AMax_A, c.Amp) << c.Pwr;
  }
}

}  // namespace
