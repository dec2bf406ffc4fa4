// The Modes menu in the real window: the switch between engraving, milling and relief scanning
// with what it drops and brings, the engraving submode agreed with a simulated controller, and
// the language applied while the program runs.

#include <gtest/gtest.h>

#include <QLabel>
#include <QPointer>
#include <QMenuBar>
#include <QTest>
#include <QToolBar>
#include <filesystem>
#include <fstream>
#include <set>

#include "common/config/config_file_names.h"
#include "common/files/data_folder.h"
#include "common/options/options_record.h"
#include "common/setup/setup_state.h"
#include "common/texts/string_table.h"
#include "document/doc/kwelt_doc.h"
#include "document/layers/layer_table.h"
#include "link/usb/usb_link.h"
#include "link/wire/mx_codes.h"
#include "link/wire/mx_state.h"
#include "link/work_state/work_state_services.h"
#include "link/worker/start_work.h"
#include "materials/material_tables.h"
#include "materials/ui/tones_vec_dlg.h"
#include "shell/command_ids.h"
#include "shell/command_tables.h"
#include "shell/ui/frame_fixture.h"
#include "shell/ui/main_frame.h"
#include "shell/ui/mode_menu_bar.h"
#include "shell/ui/tool_panels.h"
#include "shell/work_mode_switch.h"
#include "sim/sim_controller.h"
#include "support/com_port_file.h"
#include "support/picture_files.h"
#include "support/scripted_ui.h"
#include "support/test_clocks.h"
#include "surface/grid/scan_grid.h"
#include "views/ui/info_bar.h"

namespace {

// Collects the command ids that the live menus really offer. Actions without data give 0 and are
// skipped, and the set merges a command that stands in several menus.
std::set<int> ModeMenuCommands(const CMainFrame& f) {
  std::set<int> ids;
  for (QAction* top : f.menuBar()->actions()) {
    for (QAction* a : top->menu()->actions()) {
      const int id = a->data().toInt();
      // The recent documents stand where the resource has its placeholder.
      if (!a->isSeparator() && id != 0 && (id < ID_FILE_MRU_FIRST || id > ID_FILE_MRU_LAST))
        ids.insert(id);
    }
  }
  return ids;
}

// The expected side of the comparison, built from the menu resource. Only the placeholder of the
// recent documents is dropped, since ModeMenuCommands leaves out their whole id range.
std::set<int> ResourceMenuCommands(int menuId, bool engraving) {
  std::set<int> ids;
  for (const TMenuPopup& popup : LoadModeMenu(menuId, engraving, false)) {
    for (const TMenuItem& item : popup.Items) {
      if (!item.IsSeparator() && item.Cmd != ID_FILE_MRU_FIRST) ids.insert(item.Cmd);
    }
  }
  return ids;
}

// Keeps the order and writes each separator as 0, the form in which GetToolbarButtons is compared,
// so a wrong grouping fails as well as a wrong button.
std::vector<int> ModeToolbar(const CMainFrame& f) {
  std::vector<int> ids;
  for (QAction* a : f.findChild<QToolBar*>("59392")->actions()) {
    ids.push_back(a->isSeparator() ? 0 : a->data().toInt());
  }
  return ids;
}

void TouchFile(const std::string& path) { std::ofstream(path) << "x"; }

class MainFrameModes : public TFrameTest {
 protected:
  // Needs a window that has already been shown, since it waits for it to be exposed.
  void OpenPicture(CMainFrame& f) {
    const std::string picture = Home.Path + "/photo.bmp";
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    ASSERT_TRUE(WritePatternPicture(picture, 120, 90));
    f.OpenStartDocument(picture);
    ASSERT_TRUE(gLayers->HasLayers());
    // Marks the layer in the current slot as changed by setting its bit, for example 4 for slot 2.
    // This is what makes a mode switch ask about saving.
    gLayers->ModifiedMask = 1u << gLayers->CurSlot;
    f.UpdateWindowTitle();
  }
};

TEST_F(MainFrameModes, MillingAsksToSaveThenBringsItsMenuBarAndTitleAndDropsTheOldWork) {
  CMainFrame f;
  f.OnCreate();
  f.show();
  ASSERT_EQ(XOptions.Mode, MD_ENGRAVE);
  ASSERT_EQ(XOptions.IsLaserEngrave, 0);
  TScriptedUi ui;
  OpenPicture(f);
  ASSERT_TRUE(f.Panels().TogglePanel(PANEL_WORK_REGION));
  ASSERT_TRUE(f.Panels().TogglePanel(PANEL_TONES));
  f.Panels().Panel(PANEL_TONES)->move(40, 60);
  const QPoint tonesAt = f.Panels().Panel(PANEL_TONES)->pos();
  // X and Z are negative on purpose: milling must bring both to 0 and leave Y at 3200.
  f.SetWZeroPair(TWpz{-1600, 3200, -10}, TWpz{});
  for (int i : {0, 1}) TouchFile(GetWorkStateFileName(i));
  TouchFile(gScanGrid.Path);
  // Guards the deletion check further down, which an empty path would pass without anything having
  // been deleted.
  ASSERT_NE(gScanGrid.Path.find("imgg122a1.kwv"), std::string::npos);

  // No gives up the changes but lets the switch go on. Cancel, in the next test, is the answer
  // that stops it.
  ui.Answer(IDNO);
  f.Menus().Action(ID_MODE_MILLING)->trigger();
  ASSERT_EQ(ui.Shown().size(), 1u);
  EXPECT_EQ(ui.Shown()[0].Text, "File \"" + Home.Path + "/photo.bmp\" was modified. Need to save?");
  EXPECT_EQ(XOptions.Mode, MD_MILL);
  EXPECT_EQ(ModeMenuCommands(f), ResourceMenuCommands(RES_MILL, false));
  const auto buttons = GetToolbarButtons(RES_MILL);
  EXPECT_EQ(ModeToolbar(f), std::vector<int>(buttons.begin(), buttons.end()));
  const QList<CKweltDlgBar*> bars = f.findChildren<CKweltDlgBar*>();
  ASSERT_EQ(bars.size(), 1);
  EXPECT_EQ(bars.front()->Layout(), 440);
  EXPECT_TRUE(f.windowTitle().contains("[milling]")) << f.windowTitle().toStdString();
  for (int i : {0, 1}) EXPECT_FALSE(std::filesystem::exists(GetWorkStateFileName(i))) << i;
  EXPECT_FALSE(std::filesystem::exists(gScanGrid.Path));
  EXPECT_EQ(f.GetWZero(), (TWpz{0, 3200, 0}));
  EXPECT_FALSE(f.Panels().IsOpen(PANEL_WORK_REGION));
  EXPECT_FALSE(f.Panels().IsOpen(PANEL_TONES));
  // The check mark may be out of date until the menus are updated. UpdateAll runs only if the
  // first look finds it unchecked, and the comma then yields the second look.
  EXPECT_TRUE(f.Menus().Action(ID_MODE_MILLING)->isChecked() ||
              (f.Menus().UpdateAll(), f.Menus().Action(ID_MODE_MILLING)->isChecked()));

  // Milling again: nothing, not even the question of a changed document.
  gLayers->ModifiedMask = 1;
  f.Menus().Action(ID_MODE_MILLING)->trigger();
  // The count covers all messages since ui was made, so 1 means that no new question came.
  EXPECT_EQ(ui.Shown().size(), 1u);
  // Cleared so that the switch back to impact engraving does not ask about saving.
  gLayers->ModifiedMask = 0;

  // Back in impact engraving the panels come back where they were.
  f.Menus().Action(ID_MODE_IMPACT)->trigger();
  EXPECT_EQ(XOptions.Mode, MD_ENGRAVE);
  EXPECT_EQ(XOptions.IsLaserEngrave, 0);
  EXPECT_EQ(f.findChild<CKweltDlgBar*>()->Layout(), 102);
  ASSERT_TRUE(f.Panels().IsOpen(PANEL_TONES));
  EXPECT_TRUE(f.Panels().IsOpen(PANEL_WORK_REGION));
  EXPECT_EQ(f.Panels().Panel(PANEL_TONES)->pos(), tonesAt);
  EXPECT_TRUE(f.windowTitle().contains("[impact engraving]")) << f.windowTitle().toStdString();
}

TEST_F(MainFrameModes, KeepingTheChangedDocumentKeepsTheMode) {
  CMainFrame f;
  f.OnCreate();
  f.show();
  TScriptedUi ui;
  OpenPicture(f);
  // Cancel has to take effect before anything is dropped, so the layers and the engraving bar with
  // layout 102 must both still be there.
  ui.Answer(IDCANCEL);
  f.OnCommand(ID_MODE_RELIEF_SCAN);
  EXPECT_EQ(ui.Shown().size(), 1u);
  EXPECT_EQ(XOptions.Mode, MD_ENGRAVE);
  EXPECT_TRUE(gLayers->HasLayers());
  EXPECT_EQ(f.findChild<CKweltDlgBar*>()->Layout(), 102);
}

// PlanModeCommand is tested by its arguments alone, without a window. The laser command from
// milling switches the mode and writes the setup without asking about defaults, while from impact
// engraving it switches only the submode and does ask.
TEST_F(MainFrameModes, ModeCommandsPlanTheirStepByModeAndSubmode) {
  struct TCase {
    int Cmd, Mode;
    bool Laser;
    TModeStep Step;
    int NewMode;
    bool NewLaser, WriteSetup, AskDefaults;
  };
  const TCase cases[] = {
      {ID_MODE_MILLING, MD_ENGRAVE, true, TModeStep::SwitchMode, MD_MILL, false, false, false},
      {ID_MODE_MILLING, MD_MILL, false, TModeStep::Nothing, 0, false, false, false},
      {ID_MODE_RELIEF_SCAN, MD_MILL, false, TModeStep::SwitchMode, MD_SURF, false, false, false},
      {ID_MODE_RELIEF_SCAN, MD_SURF, false, TModeStep::Nothing, 0, false, false, false},
      {ID_MODE_LASER, MD_MILL, false, TModeStep::SwitchMode, MD_ENGRAVE, true, true, false},
      {ID_MODE_IMPACT, MD_SURF, true, TModeStep::SwitchMode, MD_ENGRAVE, false, true, false},
      {ID_MODE_LASER, MD_ENGRAVE, false, TModeStep::SwitchSub, MD_ENGRAVE, true, true, true},
      {ID_MODE_IMPACT, MD_ENGRAVE, true, TModeStep::SwitchSub, MD_ENGRAVE, false, true, false},
      {ID_MODE_IMPACT, MD_ENGRAVE, false, TModeStep::Nothing, 0, false, true, false},
      {ID_MODE_LASER, MD_ENGRAVE, true, TModeStep::Nothing, 0, true, true, false},
      {ID_FILE_OPEN, MD_ENGRAVE, false, TModeStep::Nothing, 0, false, false, false},
  };
  for (const TCase& c : cases) {
    const TModeCommandPlan p = PlanModeCommand(c.Cmd, c.Mode, c.Laser);
    EXPECT_EQ(p.Step, c.Step) << c.Cmd << " " << c.Mode;
    // With nothing to do, the other fields of the plan carry no meaning, so what those rows hold
    // in them is not compared.
    if (p.Step == TModeStep::Nothing) continue;
    EXPECT_EQ(p.Mode, c.NewMode) << c.Cmd;
    EXPECT_EQ(p.Laser, c.NewLaser) << c.Cmd;
    EXPECT_EQ(p.WriteSetup, c.WriteSetup) << c.Cmd;
    EXPECT_EQ(p.AskLaserDefaults, c.AskDefaults) << c.Cmd;
  }
}

TEST_F(MainFrameModes, TheZeroPointIsClampedInMillingAndInAbsoluteEngraving) {
  struct TCase {
    int Mode, Abs;
    TWpz In, Out;
  };
  const TCase cases[] = {{MD_MILL, 0, {-5, 6, -7}, {0, 6, 0}},
                         {MD_ENGRAVE, 1, {-5, -6, 7}, {0, 0, 7}},
                         {MD_ENGRAVE, 0, {-5, -6, 7}, {-5, -6, 7}},
                         {MD_SURF, 1, {-5, -6, 7}, {-5, -6, 7}}};
  for (const TCase& c : cases) {
    // The function gets the mode as an argument but not this setting, so it has to be in XOptions
    // before the call.
    XOptions.IsAbsCoords = c.Abs;
    TWpz z = c.In;
    // The point is changed in place, and the result tells whether it moved. In milling {-5, 6, -7}
    // becomes {0, 6, 0} and gives true; in relief scanning {-5, -6, 7} stays and gives false.
    EXPECT_EQ(ClampZeroPointForMode(z, c.Mode), !(c.In == c.Out)) << c.Mode;
    EXPECT_EQ(z, c.Out) << c.Mode;
  }
}

// ---- The submode on a simulated controller ----

constexpr int kSubmodePort = 9;

// Joins a real window to a simulated controller through a numbered COM port, so a test can check
// both the options on the program's side and the commands that reached the machine.
class MainFrameSubmode : public MainFrameModes {
 protected:
  void SetUp() override {
    // If this fails, the test body is skipped but TearDown still runs, with Frame empty.
    ASSERT_TRUE(Sim.Line().IsOpen());
    gWorkThread.Reset();
    InitMxUsb();
    PointComPort(kSubmodePort, Sim.PortPath());
    Frame = std::make_unique<CMainFrame>();
    Frame->OnCreate();
    Frame->show();
    // These options are set after OnCreate, so that nothing loaded during creation can replace
    // them.
    XOptions.MxPort = kSubmodePort;
    XOptions.IsLogFile = 0;
    XOptions.LaserType = 0;  // a CO2 laser: the default-options question is asked
    XOptions.IsShowWarnLaserOptions = 1;
    XOptions.StepX = 3200;
  }
  void TearDown() override {
    // The worker is joined before the window is destroyed, and its state is reset last, when
    // nothing uses it any more.
    JoinWorkThread();
    Frame.reset();
    gWorkThread.Reset();
  }
  // Gives the controller the same board and setup as the program's options, so that the laser bit
  // is the one setting this helper chooses. Tests call it before the mode command, which then
  // finds that state.
  void ControllerLaserBit(bool on) {
    Sim.With([on](TSimModel& m) {
      m.SetBoard(XOptions.BoardIC, XOptions.DriveIC);
      TSetupState s;
      LoadSetupFromOptions(s, XOptions);
      s.Flags = on ? (s.Flags | M_LASER) : (s.Flags & ~static_cast<uint32_t>(M_LASER));
      m.SetSetup(s);
      m.HubState = HS_READY;
    });
  }
  std::vector<int> Received() { return Sim.With([](TSimModel& m) { return m.Commands(); }); }
  // Filters the setup reads and writes out of all received commands and keeps their order, so
  // other traffic does not disturb the comparison.
  std::vector<int> SetupCommands() {
    std::vector<int> out;
    for (int c : Received()) {
      if (c == CMD_PC_RDSETUP || c == CMD_PC_WRSETUP) out.push_back(c);
    }
    return out;
  }

  TScaledClock Clock{1};
  TSimController Sim;
  std::unique_ptr<CMainFrame> Frame;
};

TEST_F(MainFrameSubmode, LaserReadsTheSetupAndWritesTheLaserBitWhenItLacksIt) {
  ControllerLaserBit(false);
  // Opened before the switch, so the "P =" check below covers a panel that was already used in
  // impact engraving.
  Frame->Panels().ShowToolDlg(PANEL_TONES_VEC, true);
  TScriptedUi ui;
  ui.Answer(IDNO);  // "Continue" in question 1039
  Frame->OnCommand(ID_MODE_LASER);
  ASSERT_EQ(ui.Shown().size(), 1u);
  EXPECT_EQ(ui.Shown()[0].Text, LoadStr(1039));
  EXPECT_EQ(XOptions.IsLaserEngrave, 1);
  // The write reads the block back to compare it.
  const std::vector<int> setup = SetupCommands();
  // The read for comparison can add a third command, so two is the least, and only the first two
  // are compared.
  ASSERT_GE(setup.size(), 2u);
  EXPECT_EQ(setup[0], CMD_PC_RDSETUP);
  EXPECT_EQ(setup[1], CMD_PC_WRSETUP);
  // Taken from the simulator's own setup, which shows that the write arrived and not merely that
  // it was sent.
  const uint32_t flags = Sim.With([](TSimModel& m) { return m.SetupState().Flags; });
  EXPECT_NE(flags & M_LASER, 0u);
  EXPECT_EQ(MaterialTables().MaterialFileKind(), MT_FILE_CO2);
  EXPECT_NE(MaterialTables().MaterialFile().find("mtl"), std::string::npos);
  // The new empty document has a raster layer: the materials panel of the submode fits it, and
  // the vector one reads the laser's power.
  EXPECT_TRUE(Frame->Panels().IsOpen(PANEL_TONES) || Frame->Panels().IsOpen(PANEL_TONES_VEC));
  ASSERT_TRUE(Frame->Panels().ShowToolDlg(PANEL_TONES_VEC, true));
  EXPECT_EQ(Frame->Panels().Panel(PANEL_TONES_VEC)
                ->findChild<QLabel*>(QString::number(IDC_VEC_AP_LABEL))
                ->text(),
            "P =");
  EXPECT_TRUE(Frame->windowTitle().contains("[CO2 laser engraving]"))
      << Frame->windowTitle().toStdString();
}

TEST_F(MainFrameSubmode, ALaserBitAlreadySetIsOnlyRead) {
  ControllerLaserBit(true);
  TScriptedUi ui;
  ui.Answer(IDNO);
  Frame->OnCommand(ID_MODE_LASER);
  EXPECT_EQ(XOptions.IsLaserEngrave, 1);
  // The whole list is compared, so a needless write would fail here.
  EXPECT_EQ(SetupCommands(), std::vector<int>{CMD_PC_RDSETUP});
}

TEST_F(MainFrameSubmode, DecliningTheQuestionKeepsImpact) {
  ControllerLaserBit(false);
  TScriptedUi ui;
  ui.Answer(IDCANCEL);
  Frame->OnCommand(ID_MODE_LASER);
  EXPECT_EQ(XOptions.IsLaserEngrave, 0);
  // The question comes before any exchange: declining it leaves not even a read of the setup.
  EXPECT_EQ(SetupCommands(), std::vector<int>{});
  EXPECT_EQ(MaterialTables().MaterialFileKind(), MT_FILE_IMPACT);
}

TEST_F(MainFrameSubmode, WithoutAUsablePortTheSwitchHappensWithoutAnExchange) {
  // The bit is missing here too, so with a usable port the switch would write the setup.
  ControllerLaserBit(false);
  XOptions.MxPort = 0;  // the automatic USB port, with no machine on USB
  TScriptedUi ui;
  ui.Answer(IDNO);
  Frame->OnCommand(ID_MODE_LASER);
  EXPECT_EQ(XOptions.IsLaserEngrave, 1);
  // Compares all commands and not just those for the setup, so any other query to the machine
  // would fail as well.
  EXPECT_EQ(Received(), std::vector<int>{});
  // And back to impact, again without a word to the machine.
  Frame->OnCommand(ID_MODE_IMPACT);
  EXPECT_EQ(XOptions.IsLaserEngrave, 0);
  EXPECT_EQ(Received(), std::vector<int>{});
}

// ---- Language ----

struct TEnglishAgain {
  TEnglishAgain() = default;
  TEnglishAgain(const TEnglishAgain&) = delete;
  TEnglishAgain& operator=(const TEnglishAgain&) = delete;
  ~TEnglishAgain() { SetStringLanguage(false); }
};

TEST_F(MainFrameModes, ALanguageAppliedWhileRunningRebuildsMenusBarAndPanels) {
  // Declared before the window and so destroyed after it: the language changes back only once the
  // window has gone.
  TEnglishAgain english;
  XOptions.VorblenLang = 1;
  CMainFrame f;
  f.OnCreate();
  f.show();
  ASSERT_TRUE(f.Panels().TogglePanel(PANEL_WORK_REGION));
  const QString englishFile = f.menuBar()->actions().front()->text();
  const QMenuBar* englishBar = f.menuBar();
  const QWidget* englishPanel = f.Panels().Panel(PANEL_WORK_REGION);
  // A QPointer turns null when its widget is destroyed, so it can be asked after the rebuild. The
  // plain pointers above are compared only while the language is unchanged.
  const QPointer<QWidget> englishInfoBar = f.GetInfoBar();

  // Applying the language already in use returns false and must leave the same menu bar, panel and
  // information bar objects in place.
  EXPECT_FALSE(f.ApplyUiLanguage(1));
  EXPECT_EQ(f.menuBar(), englishBar);
  EXPECT_EQ(f.Panels().Panel(PANEL_WORK_REGION), englishPanel);
  EXPECT_FALSE(englishInfoBar.isNull());

  EXPECT_TRUE(f.ApplyUiLanguage(2));
  const QString russianFile = f.menuBar()->actions().front()->text();
  EXPECT_NE(russianFile, englishFile);
  EXPECT_EQ(russianFile, QString::fromStdString(LoadStr(GetMenuResource(RES_ENGRAVE)[0].TextId)));
  // The old information bar has to be destroyed, not just given new texts.
  EXPECT_TRUE(englishInfoBar.isNull());
  EXPECT_TRUE(f.Panels().IsOpen(PANEL_WORK_REGION));
  // The mnemonic marks are removed on both sides, so only the words are compared.
  EXPECT_EQ(f.Menus().Action(ID_MODE_MILLING)->text().remove('&').toStdString(),
            [] {
              // Looks the command up in the menu resource for its text in the new language. If it
              // is not there, the empty string returned below makes the comparison fail.
              for (const TMenuPopup& p : GetMenuResource(RES_ENGRAVE))
                for (const TMenuItem& i : p.Items)
                  if (i.Cmd == ID_MODE_MILLING) return QString::fromStdString(LoadStr(i.TextId)).remove('&').toStdString();
              return std::string();
            }());

  // Returning to the first language has to bring back the very text that was saved at the start.
  EXPECT_TRUE(f.ApplyUiLanguage(1));
  EXPECT_EQ(f.menuBar()->actions().front()->text(), englishFile);
}

}  // namespace
