// Service > "Drive test..." in the program, the port on the simulated controller's
// pseudo-terminal: the dialog's checks and Reset, the test program written in the data folder and
// opened as the toolpath, question 1041, and the changed drive settings written to the machine.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "common/files/data_folder.h"
#include "common/options/options_record.h"
#include "common/setup/setup_state.h"
#include "common/texts/string_table.h"
#include "document/layers/layer_table.h"
#include "document/layouts/recent_layouts.h"
#include "document/seams/toolpath_services.h"
#include "link/serial/rs_channel.h"
#include "link/usb/usb_link.h"
#include "link/wire/mx_codes.h"
#include "link/worker/start_work.h"
#include "link/worker/work_thread.h"
#include "options/ui/dlg_mill_drives_test.h"
#include "shell/command_ids.h"
#include "shell/ui/frame_fixture.h"
#include "shell/ui/main_frame.h"
#include "sim/sim_work_controller.h"
#include "support/com_port_file.h"
#include "support/scripted_ui.h"
#include "support/test_clocks.h"
#include "support/ui/modal_answerer.h"
#include "toolpath/model/toolpath.h"
#include "work/exec/work_exec.h"

namespace {

// The same number goes to PointComPort and into the saved options as MxPort. The two must agree,
// or the program would look for the machine on a port that does not lead to the simulator.
constexpr int kMachinePort = 6;

// The dialog's widgets carry their decimal control id as object name. A wrong id, or an id of
// another widget type, gives null, so the id must belong to a line edit here and to a combo box in
// Combo.
QLineEdit* Field(QWidget* dlg, int id) { return dlg->findChild<QLineEdit*>(QString::number(id)); }
QComboBox* Combo(QWidget* dlg, int id) { return dlg->findChild<QComboBox*>(QString::number(id)); }
// click() runs the connected slots before it returns, so a caller can check the dialog's state on
// the next line.
void Click(QWidget* dlg, int id) {
  dlg->findChild<QAbstractButton*>(QString::number(id))->click();
}

// Splits on CR LF and marks a tail that lacks it, so a bare LF or a missing last line end cannot
// compare equal to the expected lines. "T1M6\r\nM30" gives "T1M6" and "<no CR LF>M30"; empty text
// gives no lines.
std::vector<std::string> DriveTestLines(const std::string& text) {
  std::vector<std::string> out;
  size_t start = 0;
  while (start < text.size()) {
    const size_t end = text.find("\r\n", start);
    if (end == std::string::npos) {
      out.push_back("<no CR LF>" + text.substr(start));
      break;
    }
    out.push_back(text.substr(start, end - start));
    // Steps over both characters. When the text ends in CR LF, start now equals its size and the
    // loop ends without adding an empty last line.
    start = end + 2;
  }
  return out;
}

class DriveTestWindow : public TFrameTest {
 protected:
  // The order matters: the port and the options file are in place before ReadIniFile, and the
  // frame is created after it. If the first assertion fails, GoogleTest skips the test body but
  // still runs TearDown, where resetting a null Frame does nothing.
  void SetUp() override {
    ASSERT_TRUE(Sim.Line().IsOpen());
    AnswerModalsInTest();
    // The work thread's record and the work state are globals, so what an earlier test in the same
    // process left there is cleared first.
    gWorkThread.Reset();
    ResetWorkExec();
    InitMxUsb();
    PointComPort(kMachinePort, Sim.PortPath());
    // The program starts in milling with the machine on its port.
    TOptions o;
    o.Mode = MD_MILL;
    o.MxPort = kMachinePort;
    o.EnableComPorts = 1;
    WriteCfg(GetCfgFileName(), o);
    ReadIniFile();
    gRecentDocs = TRecentDocs();
    LoadRecentDocs();
    Frame = std::make_unique<CMainFrame>();
    Frame->OnCreate();
    XOptions.IsLogFile = 0;
    // The controller is given the setup the program has just loaded, so both sides start out equal
    // and a later setup write comes from what the test changed.
    Sim.With([](TSimModel& m) {
      m.HubState = HS_READY;
      m.HoldSetupOf(XOptions);
    });
    Sim.StartMachine();
    Frame->show();
  }
  void TearDown() override {
    // Both stop flags go up before the join, so a thread still at work is told to leave before it
    // is waited for. The frame is destroyed after the join, while no work thread can be using it.
    gWorkThread.Flags.StopWorkFlag = true;
    gWorkThread.Handshake.RsErrStopFlag = true;
    JoinWorkThread();
    Frame.reset();
    gWorkThread.Reset();
    ResetWorkExec();
    ResetRsLayer();
  }
  // The lambda returns the command list by value, so the loop walks a copy. The result holds one
  // entry per setup write, which lets a test compare both their presence and their number.
  std::vector<int> SetupWrites() {
    std::vector<int> out;
    for (int c : Sim.With([](TSimModel& m) { return m.Commands(); }))
      if (c == CMD_PC_WRSETUP) out.push_back(c);
    return out;
  }
  // The command with the dialog answered by the action.
  void RunDriveTest(std::function<void(QWidget*)> action) {
    // The answerer has to exist before the command is sent: the dialog is modal, so OnCommand
    // returns after the action has closed it.
    TWindowAnswerer dialog(965, std::move(action));
    Frame->OnCommand(ID_DRIVE_TEST);
  }

  TScaledClock Clock{10};
  TSimWorkController Sim;
  // A pointer, because the frame is built late in SetUp, after the options are read, and must go
  // in TearDown before the serial layer is reset.
  std::unique_ptr<CMainFrame> Frame;
};

TEST_F(DriveTestWindow, TheProgramOfEachAxisIsWrittenOpenedAndOffered) {
  struct TCase {
    const char* Name;
    int Axis;
    const char* Length;
    const char* Passes;
    // Index in the direction combo: 0 is forward, 1 is backward. Forward means positive
    // coordinates for X and Z but negative ones for Y.
    int Direction;
    // Typed in mm per second, while the program's F word is per minute: "12.5" becomes F750.0.
    const char* MaxV;
    const char* File;
    std::vector<std::string> Lines;
  };
  // In the first case 30.00 x 60 gives F1800.0, and a pass is one move out and one back, so two
  // passes make four moves between the feed line and M30. The cases also cover the longest length,
  // 1000, and a slow feed, 0.05 x 60 = 3.
  const std::vector<TCase> cases = {
      {"X forward, two passes", 0, "100", "2", 0, "30.00", "test_coord_x.tap",
       {"T1M6", "G1X0.000F1800.0", "X100.000", "X0.000", "X100.000", "X0.000", "M30"}},
      {"X backward", 0, "15", "1", 1, "20", "test_coord_x.tap",
       {"T1M6", "G1X0.000F1200.0", "X-15.000", "X0.000", "M30"}},
      {"Y forward runs negative", 1, "25", "1", 0, "12.5", "test_coord_y.tap",
       {"T1M6", "G1Y0.000F750.0", "Y-25.000", "Y0.000", "M30"}},
      {"Y backward runs positive", 1, "1000", "2", 1, "500", "test_coord_y.tap",
       {"T1M6", "G1Y0.000F30000.0", "Y1000.000", "Y0.000", "Y1000.000", "Y0.000", "M30"}},
      {"Z backward", 2, "1", "1", 1, "0.05", "test_coord_z.tap",
       {"T1M6", "G1Z0.000F3.0", "Z-1.000", "Z0.000", "M30"}},
  };
  for (const TCase& c : cases) {
    TScriptedUi ui;
    // Declines the offer to run the test on the machine, so the loop can go on to the next axis.
    ui.Answer(IDNO);
    // Starts away from 100, so the check for 100 below proves that the command set the override
    // itself.
    XOptions.MillVOvrPercent = 70;
    RunDriveTest([&c](QWidget* dlg) {
      // The axis is chosen before the texts are typed, because the velocity fields show the chosen
      // axis's values; text entered earlier could be replaced.
      Combo(dlg, IDC_DRIVE_TEST_AXIS)->setCurrentIndex(c.Axis);
      Combo(dlg, IDC_DRIVE_TEST_DIRECTION)->setCurrentIndex(c.Direction);
      Field(dlg, IDC_DRIVE_TEST_LENGTH)->setText(c.Length);
      Field(dlg, IDC_DRIVE_TEST_PASSES)->setText(c.Passes);
      Field(dlg, IDC_DRIVE_TEST_MAX_V)->setText(c.MaxV);
      Click(dlg, 1);
    });
    EXPECT_EQ(DriveTestLines(ReadAll(c.File)), c.Lines) << c.Name;
    EXPECT_EQ(XOptions.MillTestCurCh, c.Axis) << c.Name;
    // Opened as the toolpath through the G-code reader.
    EXPECT_EQ(gToolpath.FilePath, DataPath(c.File)) << c.Name;
    EXPECT_GT(ToolpathServices().GetToolpathCmdCount(), 0) << c.Name;
    EXPECT_EQ(XOptions.MillVOvrPercent, 100) << c.Name;
    ASSERT_EQ(ui.Shown().size(), 1u) << c.Name;
    // Works because X, Y and Z are consecutive characters: axis 2 gives 'Z'.
    const char letter = static_cast<char>('X' + c.Axis);
    char question[128];
    std::snprintf(question, sizeof question,
                  "Toolpath for %c drive test created. Run %c drive test on the machine?", letter,
                  letter);
    EXPECT_EQ(ui.Shown()[0].Text, question) << c.Name;
    EXPECT_EQ(ui.Shown()[0].Caption, "Information") << c.Name;
    EXPECT_NE(ui.Shown()[0].Flags & MB_YESNO, 0u) << c.Name;
  }
}

// The two answers are used in order: IDOK closes the error message, IDNO declines the run after
// the corrected length is accepted.
TEST_F(DriveTestWindow, AHalfMillimetreIsRefusedAndAThousandTaken) {
  TScriptedUi ui;
  ui.Answer(IDOK);
  ui.Answer(IDNO);
  RunDriveTest([&ui](QWidget* dlg) {
    Combo(dlg, IDC_DRIVE_TEST_AXIS)->setCurrentIndex(0);
    Field(dlg, IDC_DRIVE_TEST_LENGTH)->setText("0.5");
    Click(dlg, 1);
    EXPECT_TRUE(dlg->isVisible());
    // Inside a lambda a failed ASSERT leaves just the lambda; the test itself goes on after the
    // dialog.
    ASSERT_EQ(ui.Shown().size(), 1u);
    EXPECT_EQ(ui.Shown()[0].Text, "Wrong value, please correct");
    EXPECT_EQ(dlg->focusWidget(), Field(dlg, IDC_DRIVE_TEST_LENGTH));
    Field(dlg, IDC_DRIVE_TEST_LENGTH)->setText("1000");
    Click(dlg, 1);
  });
  // The option is held in thousandths of a millimetre: 1000 mm is stored as 1000000.
  EXPECT_EQ(XOptions.MillTestLenMkm, 1000000);
  // The line ends on both sides make this match a whole line, not part of a longer one.
  EXPECT_NE(ReadAll("test_coord_x.tap").find("\r\nX1000.000\r\n"), std::string::npos);
  EXPECT_EQ(ui.Shown().size(), 2u);
}

// Were the input taken as inches, 100 would be stored as 2540000 instead of 100000. The velocity
// is not converted either: 10 is stored as 10000 and written as 10 x 60 = F600.0.
TEST_F(DriveTestWindow, InInchModeAHundredStaysAHundredMillimetres) {
  XOptions.IsInches = 1;
  TScriptedUi ui;
  ui.Answer(IDNO);
  RunDriveTest([](QWidget* dlg) {
    Combo(dlg, IDC_DRIVE_TEST_AXIS)->setCurrentIndex(2);
    Combo(dlg, IDC_DRIVE_TEST_DIRECTION)->setCurrentIndex(0);
    Field(dlg, IDC_DRIVE_TEST_LENGTH)->setText("100");
    Field(dlg, IDC_DRIVE_TEST_MAX_V)->setText("10");
    Click(dlg, 1);
  });
  EXPECT_EQ(XOptions.MillTestLenMkm, 100000);
  EXPECT_EQ(XOptions.MillVMax_Z, 10000);
  const std::vector<std::string> lines = DriveTestLines(ReadAll("test_coord_z.tap"));
  // Stops the test before lines[1] and lines[2] are read from a list that is too short.
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(lines[1], "G1Z0.000F600.0");
  EXPECT_EQ(lines[2], "Z100.000");
}

TEST_F(DriveTestWindow, ResetKeepsTheAxisAndTheDirection) {
  XOptions.MillTestLenMkm = 5000;
  // 777 / 1000 shown with two decimals is the "0.78" expected below once Y is chosen.
  XOptions.MillVStart_Y = 777;
  TScriptedUi ui;
  ui.Answer(IDYES);
  // The expected values come from a default-constructed record, so the test keeps up if the
  // defaults change.
  const TOptions fresh;
  RunDriveTest([&](QWidget* dlg) {
    Combo(dlg, IDC_DRIVE_TEST_AXIS)->setCurrentIndex(1);
    EXPECT_EQ(Field(dlg, IDC_DRIVE_TEST_START_V)->text(), "0.78");
    // Flips 0 and 1, so a Reset that restored the former direction would be noticed.
    const int direction = 1 - Combo(dlg, IDC_DRIVE_TEST_DIRECTION)->currentIndex();
    Combo(dlg, IDC_DRIVE_TEST_DIRECTION)->setCurrentIndex(direction);
    Click(dlg, IDC_DRIVE_TEST_RESET);
    EXPECT_EQ(Combo(dlg, IDC_DRIVE_TEST_AXIS)->currentIndex(), 1);
    EXPECT_EQ(Combo(dlg, IDC_DRIVE_TEST_DIRECTION)->currentIndex(), direction);
    EXPECT_EQ(Field(dlg, IDC_DRIVE_TEST_LENGTH)->text().toStdString(),
              std::to_string(fresh.MillTestLenMkm / 1000));
    char start[32];
    std::snprintf(start, sizeof start, "%.2f", fresh.MillVStart_Y / 1000.0);
    EXPECT_EQ(Field(dlg, IDC_DRIVE_TEST_START_V)->text().toStdString(), start);
    CloseModal(dlg);
  });
  ASSERT_EQ(ui.Shown().size(), 1u);
  EXPECT_EQ(ui.Shown()[0].Text, "Reset mill scanner settings?");
  EXPECT_EQ(ui.Shown()[0].Caption, "Warning");
  // The second button is the default one, so a hasty Enter does not reset the settings.
  EXPECT_NE(ui.Shown()[0].Flags & MB_DEFBUTTON2, 0u);
  // Cancel writes no program; the values Reset brought are in force.
  EXPECT_FALSE(Exists("test_coord_y.tap"));
  EXPECT_EQ(XOptions.MillVStart_Y, fresh.MillVStart_Y);
}

TEST_F(DriveTestWindow, AChangedStartVelocityReachesTheControllersSetup) {
  // A known start value, so that the 7.5 typed later is certain to be a change.
  XOptions.MillVStart_X = 15000;
  {
    // Only the test's own values changed: no setup is written.
    TScriptedUi ui;
    ui.Answer(IDNO);
    RunDriveTest([](QWidget* dlg) {
      Combo(dlg, IDC_DRIVE_TEST_AXIS)->setCurrentIndex(0);
      Field(dlg, IDC_DRIVE_TEST_PASSES)->setText("3");
      Click(dlg, 1);
    });
    EXPECT_EQ(SetupWrites(), std::vector<int>{});
    EXPECT_EQ(ui.Shown().size(), 1u);
  }
  // A new script begins with an empty list of shown messages, so the count below covers the second
  // run alone.
  TScriptedUi ui;
  ui.Answer(IDNO);
  RunDriveTest([](QWidget* dlg) {
    // No axis is chosen here: the dialog opens on the X axis that the first run stored.
    Field(dlg, IDC_DRIVE_TEST_START_V)->setText("7.5");
    Click(dlg, 1);
  });
  EXPECT_EQ(XOptions.MillVStart_X, 7500);
  // The command list still covers the first run, so a single entry shows that the second run wrote
  // once.
  EXPECT_EQ(SetupWrites(), std::vector<int>{CMD_PC_WRSETUP});
  EXPECT_EQ(Sim.With([](TSimModel& m) { return m.SetupState().MillVStart_X; }), 7500);
  ASSERT_EQ(ui.Shown().size(), 1u);
  EXPECT_EQ(ui.Shown()[0].Caption, "Information");
}

TEST_F(DriveTestWindow, WithoutAUsablePortChangedSettingsAreNotOffered) {
  XOptions.MxPort = -1;
  TScriptedUi ui;
  ui.Answer(IDOK);
  RunDriveTest([](QWidget* dlg) {
    // Acceleration is stored as typed, 555, unlike the velocities, which are stored times 1000.
    Field(dlg, IDC_DRIVE_TEST_ACCEL)->setText("555");
    Click(dlg, 1);
  });
  EXPECT_EQ(XOptions.MillAMax_X, 555);
  // The program is there and open all the same; the port's message is the only one.
  EXPECT_TRUE(Exists("test_coord_x.tap"));
  EXPECT_GT(ToolpathServices().GetToolpathCmdCount(), 0);
  ASSERT_EQ(ui.Shown().size(), 1u);
  EXPECT_EQ(ui.Shown()[0].Text.find("drive test created"), std::string::npos);
  EXPECT_EQ(SetupWrites(), std::vector<int>{});
}

TEST_F(DriveTestWindow, CancelLeavesTheLoadedToolpath) {
  TScriptedUi ui;
  ui.Answer(IDNO);
  RunDriveTest([](QWidget* dlg) { Click(dlg, 1); });
  // Without a loaded toolpath, the closing check for zero commands would prove nothing.
  ASSERT_GT(ToolpathServices().GetToolpathCmdCount(), 0);
  const std::string before = ReadAll("test_coord_x.tap");
  // With a toolpath loaded the document empties first; Cancel then writes nothing.
  RunDriveTest([](QWidget* dlg) {
    // Nine passes would give a longer program, so an unwanted write would show in the comparison.
    Field(dlg, IDC_DRIVE_TEST_PASSES)->setText("9");
    CloseModal(dlg);
  });
  EXPECT_EQ(ReadAll("test_coord_x.tap"), before);
  EXPECT_EQ(ToolpathServices().GetToolpathCmdCount(), 0);
}

}  // namespace

namespace {

// Runs without a simulated controller: the port is set to -1 and no options file is written, so
// the mode is the one a fresh start gives. The test asserts that mode instead of setting it.
class DriveTestEngraving : public TFrameTest {
 protected:
  DriveTestEngraving() {
    AnswerModalsInTest();
    ReadIniFile();
    gRecentDocs = TRecentDocs();
    LoadRecentDocs();
    Frame = std::make_unique<CMainFrame>();
    Frame->OnCreate();
    XOptions.IsLogFile = 0;
    XOptions.MxPort = -1;
    Frame->show();
  }
  std::unique_ptr<CMainFrame> Frame;
};

TEST_F(DriveTestEngraving, TheLayersVectorMaterialTakesTheAxissVelocity) {
  ASSERT_EQ(XOptions.Mode, MD_ENGRAVE);
  // An unusual number, so finding it in the layer shows that it came from Y's maximum velocity.
  XOptions.MillVMax_Y = 43210;
  TScriptedUi ui;
  ui.Answer(IDNO);
  {
    TWindowAnswerer dialog(965, [](QWidget* dlg) {
      Combo(dlg, IDC_DRIVE_TEST_AXIS)->setCurrentIndex(1);
      Click(dlg, 1);
    });
    Frame->OnCommand(ID_DRIVE_TEST);
  }
  const TLayer& layer = gLayers->GetLyr(gLayers->CurSlot);
  ASSERT_TRUE(layer.IsUsed());
  EXPECT_EQ(layer.Material.VecFeed, 43210);
  EXPECT_EQ(layer.Material.VecOverride, 100);
  EXPECT_TRUE(Exists("test_coord_y.tap"));
  // Other messages may come first, so the last one is checked, and the list must not be empty
  // before back() is called.
  ASSERT_FALSE(ui.Shown().empty());
  EXPECT_EQ(ui.Shown().back().Caption, "Information");
}

}  // namespace
