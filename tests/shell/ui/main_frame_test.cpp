#include "shell/ui/main_frame.h"
#include "shell/ui/splash_wnd.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QToolBar>
#include <fstream>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <sstream>

#include "common/config/ini_state.h"
#include "common/frame/panel_rules.h"
#include "common/texts/string_table.h"
#include "common/frame/ui_services.h"
#include "document/seams/null/core/null_toolpath_services.h"
#include "link/serial/com_ports.h"
#include "link/wire/mx_codes.h"
#include "link/usb/usb_link.h"
#include "link/worker/start_work.h"
#include "link/worker/work_thread.h"
#include "link/worker/work_thread_wait.h"
#include "shell/command_ids.h"
#include "shell/pause_command.h"
#include "shell/command_tables.h"
#include "shell/ui/frame_fixture.h"
#include "shell/ui/mode_menu_bar.h"
#include "shell/ui/tool_panels.h"
#include "sim/sim_work_controller.h"
#include "support/engraving_task.h"
#include "support/installed_seam.h"
#include "support/raster_job.h"
#include "support/scripted_ui.h"
#include "support/ui/modal_answerer.h"
#include "support/test_clocks.h"
#include "support/test_scan_grid.h"
#include "link/worker/start_work.h"
#include "trace/trace_kinds.h"
#include "work/exec/work_exec.h"
#include "work/frames/frame_panel.h"
#include "work/frames/frame_panel_state.h"

namespace {

class MainFrame : public TFrameTest {
 protected:
  // A configuration of board 0 that starts in milling.
  void WriteMillingCfg() {
    TOptions o;
    o.SetDefaults(0, 0);
    o.Mode = MD_MILL;
    WriteCfg("cfg122a1.kwv", o);
  }
  // Shows the frame and waits until it takes the keys.
  static bool ShowActive(CMainFrame& f) {
    f.show();
    f.activateWindow();
    return QTest::qWaitForWindowActive(&f);
  }
};

std::vector<int> ToolbarButtons(const CMainFrame& f) {
  std::vector<int> ids;
  for (QAction* a : f.findChild<QToolBar*>("59392")->actions()) {
    ids.push_back(a->isSeparator() ? 0 : a->data().toInt());
  }
  return ids;
}

std::vector<QAction*> MenuActions(const CMainFrame& f) {
  std::vector<QAction*> actions;
  for (QAction* top : f.menuBar()->actions()) {
    for (QAction* a : top->menu()->actions()) {
      if (!a->isSeparator()) actions.push_back(a);
    }
  }
  return actions;
}

std::string NotYetText(const CMainFrame& f, int id) {
  std::string caption =
      const_cast<CMainFrame&>(f).Menus().Action(id)->text().remove('&').toStdString();
  return "\"" + caption + "\" is not available in this version yet";
}

}  // namespace

TEST_F(MainFrame, StartsSwitchesNothingAndCloses) {
  ReadIniFile();
  {
    CMainFrame f;
    TScriptedUi ui;
    f.OnCreate();
    f.show();
    EXPECT_EQ(gMainFrame, &f);
    EXPECT_EQ(f.windowTitle().toStdString().rfind("Vorblen 12.2A (1) [impact engraving]", 0), 0u)
        << f.windowTitle().toStdString();
    EXPECT_FALSE(f.CfgFileExisted());
    EXPECT_EQ(ToolbarButtons(f), std::vector<int>(GetToolbarButtons(RES_ENGRAVE).begin(),
                                                  GetToolbarButtons(RES_ENGRAVE).end()));
    EXPECT_FALSE(f.menuBar()->actions().isEmpty());
    ASSERT_NE(f.findChild<QLabel*>("33197"), nullptr);
    ASSERT_NE(f.findChild<QLabel*>("33198"), nullptr);
    EXPECT_NE(f.findChild<QWidget*>("102"), nullptr);
    EXPECT_NE(f.GetMainView(), nullptr);
    EXPECT_TRUE(f.close());
    EXPECT_FALSE(f.isVisible());
    EXPECT_TRUE(ui.Shown().empty());
  }
  EXPECT_EQ(gMainFrame, nullptr);
  EXPECT_TRUE(HasAllSections("cfg122a1.kwv"));
  EXPECT_NE(ReadAll("ini122a1.kwv").find("Version = 12.2A\r\n"), std::string::npos);
}

TEST_F(MainFrame, InstallsItsServicesWhileItExists) {
  {
    CMainFrame f;
    Ui().SetStatusText("Ready");
    auto* pane = f.findChild<QLabel*>("StatusPane0");
    ASSERT_NE(pane, nullptr);
    EXPECT_EQ(pane->text().toStdString(), "Ready");
  }
  // The quiet default is back: a question takes its default button without a window.
  EXPECT_EQ(Ui().MessageBox("Delete?", "Warning", MB_YESNO | MB_DEFBUTTON2), IDNO);
}

TEST_F(MainFrame, ACommandsEndReachesTheStatusBar) {
  CMainFrame f;
  ASSERT_EQ(gMainFrame, &f);
  auto* pane = f.findChild<QLabel*>("StatusPane0");
  ASSERT_NE(pane, nullptr);
  gMainFrame->ShowDataFileRecorded("/home/op/scan 1.txt");
  EXPECT_EQ(pane->text().toStdString(), "Data file recorded: '/home/op/scan 1.txt'");
  gWorkThread.Handshake.IsEscRemoteShown = true;
  gWorkThread.Handshake.IsEscRemoteShownOwn = true;
  gMainFrame->CloseEscRemoteDlg();
  EXPECT_FALSE(gWorkThread.Handshake.IsEscRemoteShown);
  EXPECT_FALSE(gWorkThread.Handshake.IsEscRemoteShownOwn);
}

TEST_F(MainFrame, LeavesServicesInstalledOverItsOwn) {
  auto f = std::make_unique<CMainFrame>();
  TScriptedUi ui;
  f.reset();
  Ui().SetStatusText("still scripted");
  EXPECT_EQ(ui.StatusText(), "still scripted");
}

TEST_F(MainFrame, AWrongKeyIsReportedOnceTheWindowExistsAndEveryGoodKeyStays) {
  TOptions o;
  o.SetDefaults(0, 0);
  o.Mode = MD_MILL;
  o.VMax = o.VMax - 100;
  WriteCfg("cfg122a1.kwv", o, "MxPort", "banana");
  CMainFrame f;
  TScriptedUi ui;
  ui.Answer(IDOK);
  f.OnCreate();
  ASSERT_EQ(ui.Shown().size(), 1u);
  EXPECT_NE(ui.Shown()[0].Text.find("Wrong parameter: \"MxPort\""), std::string::npos)
      << ui.Shown()[0].Text;
  EXPECT_EQ(ui.Shown()[0].Caption, "Error");
  EXPECT_TRUE(f.CfgFileExisted());
  // The keys read before and after the bad one keep their values.
  EXPECT_EQ(XOptions.Mode, MD_MILL);
  EXPECT_EQ(XOptions.VMax, o.VMax);
  EXPECT_EQ(XOptions.MxPort, TOptions().MxPort);
  EXPECT_NE(f.windowTitle().toStdString().find("[milling]"), std::string::npos);
  EXPECT_EQ(ToolbarButtons(f), std::vector<int>(GetToolbarButtons(RES_MILL).begin(),
                                                GetToolbarButtons(RES_MILL).end()));
  EXPECT_NE(f.findChild<QWidget*>("440"), nullptr);
}

TEST_F(MainFrame, AMissingFileStartsWithTheBoardsDefaultsAndNoMessage) {
  XOptions.Mode = MD_MILL;
  XOptions.VMax = 1;
  ReadIniFile();
  CMainFrame f;
  TScriptedUi ui;
  f.OnCreate();
  EXPECT_TRUE(ui.Shown().empty());
  TOptions defaults;
  defaults.SetDefaults(0, 0);
  EXPECT_EQ(XOptions.Mode, MD_ENGRAVE);
  EXPECT_EQ(XOptions.VMax, defaults.VMax);
  EXPECT_EQ(XOptions.BoardIC, defaults.BoardIC);
  // The first start runs with the built-in inverter models, E500 in use, and writes them.
  EXPECT_EQ(XOptions.NInvModel, defaults.NInvModel);
  EXPECT_EQ(XOptions.InvModels, defaults.InvModels);
  EXPECT_EQ(XOptions.InvModel, defaults.InvModel);
  f.close();
  const std::string cfg = ReadAll("cfg122a1.kwv");
  EXPECT_NE(cfg.find("\r\nInvModelName0 = E500\r\n"), std::string::npos);
  EXPECT_NE(cfg.find("\r\nInvModelName6 = "), std::string::npos);
  EXPECT_NE(cfg.find("\r\nCurInvModel = 0\r\n"), std::string::npos);
  // Impact engraving with laser engraving off: the amplitude graph; every column its width.
  const std::string ini = ReadAll("ini122a1.kwv");
  EXPECT_NE(ini.find("\r\nScreen = (0,0,0,1,1),(1,1),(100,100),0,0,0\r\n"), std::string::npos)
      << ini;
  EXPECT_NE(ini.find("\r\nWListColumnsEngr = 30,140,80,135,60,60,90,40,140\r\n"),
            std::string::npos);
}

TEST_F(MainFrame, ClosingWhileAMachineCommandRunsWritesNothingUntilTheJobIsSavedAndStopped) {
  TScaledClock clock(20);
  TSimWorkController sim;
  TRasterJob job;  // the engraving's trace: its start and its end
  ASSERT_TRUE(sim.Line().IsOpen());
  sim.With([](TSimModel& m) {
    m.TextCount = 3;
    m.TextBlock = {'M', '3', '2'};
    m.WorkPlan = {{HS_WAIT, 1}, {HS_WORK, 1000000}};
  });
  TOptions o;
  o.SetDefaults(0, 0);
  o.MxPort = 7;
  WriteCfg("cfg122a1.kwv", o);
  std::ofstream(DataPath(COM_PORTS_FILE)) << "COM7 = " << sim.PortPath() << "\r\n";
  std::filesystem::remove(DataPath("cfg122a1.kwv"));
  ReadIniFile();
  InitMxUsb();
  gWorkThread.Reset();

  CMainFrame f;
  TScriptedUi ui;
  f.OnCreate();
  f.show();
  XOptions.MxPort = 7;
  // An engraving as the work execution starts it.
  TWorkThread& w = gWorkThread;
  SetEngravingTask(w, XOptions);
  ASSERT_TRUE(StartWorkThread(MCMD_ENGRAVE));
  for (int i = 0; i < 1000 && w.Link.HubState != HS_WORK; ++i) QTest::qWait(10);
  ASSERT_EQ(w.Link.HubState, HS_WORK);

  // The operator's close keeps the window while the job runs, and asks the job to pause, to
  // save it and close once it has paused.
  EXPECT_FALSE(f.close());
  EXPECT_TRUE(f.isVisible());
  {
    std::lock_guard lock(w.WorkLock);
    EXPECT_EQ(w.PauseBlock.MxPauseFlag, 1);
  }
  EXPECT_TRUE(gWorkExec.IsSaveExitReq);
  EXPECT_FALSE(Exists("cfg122a1.kwv"));
  EXPECT_FALSE(Exists("ini122a1.kwv"));
  // The end of the session waits for that pause too. This controller never reports it (it
  // stays in HS_WORK): after the wait the controller is stopped all the same, the job saved,
  // and the window closes in order.
  const uint32_t saves = gWorkExec.WorkStateSaveCount;
  f.EndSession();
  EXPECT_TRUE(f.isVisible());
  for (int i = 0; i < 1000 && f.isVisible(); ++i) {
    f.OnIdleStep();
    QTest::qWait(10);
  }
  EXPECT_FALSE(f.isVisible());
  EXPECT_FALSE(IsWorkThreadBusy(true, false));
  JoinWorkThread();
  // Stopped at Save & Exit's request, or, should the thread not answer within the wait on a
  // loaded machine, as by the Stop button.
  EXPECT_TRUE(w.Results.MCmdExitCode == EXIT_SHUTDOWN || w.Results.MCmdExitCode == EXIT_STOP)
      << w.Results.MCmdExitCode;
  EXPECT_GT(gWorkExec.WorkStateSaveCount, saves);
  EXPECT_TRUE(HasAllSections("cfg122a1.kwv"));
  EXPECT_TRUE(Exists("ini122a1.kwv"));
  gWorkThread.Reset();
}

// Without layers, over a scanned surface, the Frames panel shows the scan's grid, in the
// layout view, which it switches on.
TEST_F(MainFrame, ManageFramesWithoutLayersOverASurfaceScanShowsItsGrid) {
  ReadIniFile();
  CMainFrame f;
  TScriptedUi ui;
  f.OnCreate();
  XOptions.Mode = MD_ENGRAVE;
  f.SetModeMenu(MD_ENGRAVE);
  f.show();
  TTestScanGrid grid(10000, 20000, 3, 3, 5000);
  grid.Fill([](int, int) { return 100; });
  ASSERT_FALSE(f.IsLayoutView());
  f.OnCommand(ID_MANAGE_FRAMES);
  ASSERT_TRUE(f.Panels().IsOpen(PANEL_FRAMES));
  EXPECT_TRUE(f.IsLayoutView());
  ASSERT_NE(OpenFramePanel(), nullptr);
  EXPECT_EQ(OpenFramePanel()->TraceKind, TR_SGRID);
  f.OnCommand(ID_MANAGE_FRAMES);
  EXPECT_FALSE(f.Panels().IsOpen(PANEL_FRAMES));
  EXPECT_TRUE(ui.Shown().empty());
}

TEST_F(MainFrame, ClosingWhileAStartIsPendingWritesNothingOfItsOwn) {
  ReadIniFile();
  CMainFrame f;
  f.OnCreate();
  f.show();
  gWorkThread.Flags.StartPending = true;
  EXPECT_FALSE(f.close());
  f.EndSession();
  EXPECT_FALSE(f.isVisible());
  gWorkThread.Flags.StartPending = false;
  EXPECT_FALSE(Exists("cfg122a1.kwv"));
  EXPECT_FALSE(Exists("ini122a1.kwv"));
}

TEST_F(MainFrame, AFrameThatNeverReadTheConfigurationNeverWritesIt) {
  TOptions o;
  o.SetDefaults(0, 0);
  o.Mode = MD_MILL;
  WriteCfg("cfg122a1.kwv", o);
  const std::string before = ReadAll("cfg122a1.kwv");
  ReadIniFile();
  CMainFrame f;
  f.show();
  EXPECT_TRUE(f.close());
  EXPECT_EQ(ReadAll("cfg122a1.kwv"), before);
  EXPECT_FALSE(Exists("ini122a1.kwv"));
}

TEST_F(MainFrame, ClosingWithoutSavingAfterTheMachineSearchWritesNothing) {
  ReadIniFile();
  CMainFrame f;
  f.OnCreate();
  f.SetCloseWithoutSaving(true);
  f.close();
  EXPECT_FALSE(Exists("cfg122a1.kwv"));
}

TEST_F(MainFrame, EveryMenuCommandOfEveryModeReachesItsHandler) {
  for (int mode : {MD_ENGRAVE, MD_SURF, MD_MILL}) {
    CMainFrame f;
    f.OnCreate();
    TScriptedUi ui;
    XOptions.Mode = mode;
    f.SetModeMenu(mode);
    f.show();
    std::set<int> reached;
    for (QAction* a : MenuActions(f)) {
      const int id = a->data().toInt();
      // The document's commands ask their own questions (main_frame_doc_test.cpp), and so do
      // the work's start commands (qt_work_frame_test.cpp), the machine search and the view
      // shortcut (main_frame_machines_test.cpp), the screen view settings
      // (main_frame_stone_test.cpp), and adding a layer and saving a picture as a layout ask for
      // the layout's name (layer_commands_window_test.cpp), and the halftone gradient asks for
      // its settings (image_commands_window_test.cpp), and saving the workpiece contour asks
      // for the file (workpiece_commands_window_test.cpp), and the input contour and the edge
      // scan ask for the machine (input_contour_window_test.cpp, edge_scan_window_test.cpp), and
      // the workpiece parameters and safety margins open their dialogs
      // (stone_dlgs_window_test.cpp), and the options open the Warnings list
      // (options_window_test.cpp), and the deep-dive parameters open their dialog
      // (deep_dive_window_test.cpp), and the workpiece zero point opens its dialog
      // (wpz_window_test.cpp), the work list opens its dialog (work_list_window_test.cpp), and
      // the mode commands switch the mode and Reset all panels arranges the panels
      // (main_frame_modes_test.cpp), and the milling pane's tool and view settings open their
      // dialogs (main_frame_mill_settings_test.cpp), the vector screen mode makes the menu
      // anew (view_commands_window_test.cpp), and the machine and service commands talk to the
      // machine or ask first (work_machine_window_test.cpp), the drive test opens its
      // dialog (drive_test_window_test.cpp) and the magnet test its window (dlg_mg_test_test.cpp).
      // The recent documents are there only
      // when an earlier test of the process opened one, and open it.
      if (id == ID_APP_EXIT || id == ID_FILE_OPEN || id == ID_FILE_SAVE_AS || !a->isEnabled() ||
          id == ID_ADD_LAYER || id == ID_SAVE_LAYOUT || id == ID_VIEW_SETTINGS ||
          id == ID_SAVE_WORKPIECE_CONTOUR ||
          (id >= ID_FILE_MRU_FIRST && id <= ID_FILE_MRU_LAST) || id == ID_OPEN_LAST ||
          id == ID_WORK_START || id == ID_MOVE_ALONG_CONTOUR || id == ID_SCAN_SURFACE ||
          id == ID_SCAN_FOR_MACHINES || id == ID_CREATE_VIEW_SHORTCUT ||
          id == ID_MAKE_HALFTONE_GRADIENT || id == ID_INPUT_CONTOUR ||
          id == ID_SCAN_CONTOUR || id == ID_WORKPIECE_PARAMETERS ||
          id == ID_IMAGE_SAFETY_MARGINS || id == ID_OPTIONS || id == ID_DEEP_DIVE_PARAMETERS ||
          id == ID_WORKPIECE_ZERO_POINT || id == ID_WORK_LIST || id == ID_MODE_IMPACT ||
          id == ID_MODE_LASER || id == ID_MODE_MILLING || id == ID_MODE_RELIEF_SCAN ||
          id == ID_RESET_PANELS || id == ID_TOOL_SETTINGS || id == ID_MILL_VIEW_SETTINGS ||
          id == ID_VECTOR_SCREEN_MODE ||
          id == ID_MOVE_TO_MACHINE_REFERENCE || id == ID_HOLD_DRIVES ||
          id == ID_ENGRAVE_VERTICAL || id == ID_SET_TOOL_HEIGHT ||
          id == ID_MACHINE_REFERENCE_MODE || id == ID_SHOW_LAST_ERROR ||
          id == ID_TURN_ON_WARNINGS || id == ID_RESET_OPTIONS || id == ID_WORK_ON_CYLINDER ||
          id == ID_SAVE_ERROR_LOGS || id == ID_DRIVE_TEST || id == ID_MAGNET_TEST)
        continue;
      ui.SetStatusText("");
      a->trigger();
      reached.insert(id);
      switch (id) {
        case ID_VIEW_TOOLBAR:
          EXPECT_FALSE(f.findChild<QToolBar*>("59392")->isVisible());
          a->trigger();
          EXPECT_TRUE(f.findChild<QToolBar*>("59392")->isVisible());
          break;
        case ID_SWITCH_PANELS:
          EXPECT_EQ(ui.StatusText(), "");
          break;
        case ID_PANEL_MATERIAL:
          // The current layer is a raster layer: its Materials panel opens.
          EXPECT_TRUE(f.Panels().IsOpen(PANEL_TONES)) << "mode " << mode;
          f.Panels().ShowToolDlg(PANEL_TONES, false);
          break;
        case ID_PANEL_WORKPIECE:
          // The Workpiece panel opens where the mode allows it; elsewhere the command says so.
          if (f.Panels().IsOpen(PANEL_STONE))
            f.Panels().ShowToolDlg(PANEL_STONE, false);
          else
            EXPECT_EQ(ui.StatusText(), "") << "mode " << mode;
          break;
        case ID_MANAGE_FRAMES:
        case ID_MILL_CONTOUR:
          EXPECT_EQ(ui.StatusText(), "") << "mode " << mode;
          if (mode == MD_MILL) {
            // Without a toolpath there is no contour to show.
            EXPECT_FALSE(f.Panels().IsOpen(PANEL_FRAMES));
            break;
          }
          // Without layers the Frames panel opens on the workpiece's contour, and the command
          // closes it again.
          EXPECT_TRUE(f.Panels().IsOpen(PANEL_FRAMES)) << "mode " << mode;
          EXPECT_EQ(LastFrameChoice(), FRAME_CHOICE_WP_CONTOUR);
          a->trigger();
          EXPECT_FALSE(f.Panels().IsOpen(PANEL_FRAMES)) << "mode " << mode;
          break;
        case ID_SET_A2_AMAX:
        case ID_SET_ACTIVE_GRAPH:
          // Outside full screen they open the Materials panel and work in it.
          EXPECT_EQ(ui.StatusText(), "") << "mode " << mode << ", command " << id;
          EXPECT_TRUE(f.Panels().IsOpen(PANEL_TONES)) << "mode " << mode;
          f.Panels().ShowToolDlg(PANEL_TONES, false);
          break;
        case ID_LAYOUT_VIEW:
          // Engraving shows the workpiece; the command shows the layer's picture again for the
          // commands after it.
          EXPECT_EQ(ui.StatusText(), "") << "mode " << mode;
          if (f.IsLayoutView()) a->trigger();
          EXPECT_FALSE(f.IsLayoutView()) << "mode " << mode;
          break;
        case ID_RESET_WORKPIECE:
          // The workpiece is reset and shown in the layout view, left again for what follows.
          EXPECT_EQ(ui.StatusText(), "") << "mode " << mode;
          EXPECT_TRUE(f.IsLayoutView()) << "mode " << mode;
          if (f.IsLayoutView()) f.ToggleLayoutView();
          break;
        case ID_SHOW_POSITION_3D: {
          // The pane's texts switch; switched again they are back as they were.
          const int mode3d = XOptions.MillTextView3DMode;
          EXPECT_EQ(ui.StatusText(), "");
          a->trigger();
          EXPECT_NE(XOptions.MillTextView3DMode, mode3d);
          break;
        }
        case ID_SHOW_HALFTONES:
        case ID_VIEW_3D:
        case ID_VIEW_3D_WIREFRAME:
        case ID_VIEW_3D_RELIEF:
        case ID_PROCESS_ENDLESS:
        case ID_FAST_Z_PLUNGE:
        case ID_USE_SECOND_PASS:
        case ID_CURRENT_LAYER_ONLY:
        case ID_ENGRAVE_SELECTED_TONES:
          // The switches flip; switched again they are back as they were for what follows.
          EXPECT_EQ(ui.StatusText(), "") << "mode " << mode << ", command " << id;
          a->trigger();
          break;
        case ID_APP_ABOUT:
          // The About window shows and goes again for the commands after it.
          EXPECT_NE(gSplashWnd, nullptr) << "mode " << mode;
          CSplashWnd::HideSplash();
          break;
        case ID_FULL_SCREEN:
          // Milling has no full screen; it is switched off again for the commands after it.
          EXPECT_EQ(ui.StatusText(), "");
          EXPECT_EQ(XOptions.IsFullScreen, mode == MD_MILL ? 0 : 1) << "mode " << mode;
          a->trigger();
          EXPECT_EQ(XOptions.IsFullScreen, 0);
          break;
        case ID_FILE_SAVE:
        case ID_FILE_CLOSE:
        case ID_WORK_PAUSE:
        case ID_SHOW_LAYERS_OVERLAP:
        case ID_STONE_PREVIEW:
        case ID_WORKPIECE_ROTATE_180:
        case ID_WORKPIECE_ROTATE_CW:
        case ID_WORKPIECE_ROTATE_CCW:
        case ID_PANEL_WORK_REGION:
        case ID_PANEL_CYLINDER:
        case ID_PANEL_REMOTE:
        case ID_PANEL_SURFACE_SCANNER:
        case ID_IMAGE_TOP_LEFT:
          EXPECT_NE(ui.StatusText(), NotYetText(f, id)) << "mode " << mode << ", command " << id;
          break;
        default:
          if (GetCmdUpdateKind(id) == TCmdUpdateKind::NoChange ||
              GetCmdUpdateKind(id) == TCmdUpdateKind::NoAction) {
            EXPECT_EQ(ui.StatusText(), "") << id;
            break;
          }
          EXPECT_NE(ui.StatusText(), NotYetText(f, id)) << "mode " << mode << ", command " << id;
      }
    }
    EXPECT_GT(reached.size(), 5u) << "mode " << mode;
    EXPECT_TRUE(f.isVisible());
    EXPECT_TRUE(ui.Shown().empty());
  }
}

TEST_F(MainFrame, ADisabledCommandNeverReachesItsHandler) {
  WriteMillingCfg();
  CMainFrame f;
  f.OnCreate();
  TScriptedUi ui;
  ASSERT_TRUE(ShowActive(f));
  f.OnIdleStep();
  // Milling without a toolpath: Start is off, "3D view" and "Options..." are on.
  QAction* start = f.Menus().Action(ID_WORK_START);
  EXPECT_FALSE(start->isEnabled());
  EXPECT_TRUE(f.Menus().Action(ID_VIEW_3D)->isEnabled());
  EXPECT_TRUE(f.Menus().Action(ID_OPTIONS)->isEnabled());

  QTest::keyClick(&f, Qt::Key_F9);
  EXPECT_EQ(ui.StatusText(), "");
  // Even an action left enabled by mistake asks the rule before it sends.
  start->setEnabled(true);
  start->trigger();
  EXPECT_EQ(ui.StatusText(), "");
  f.OnCommand(ID_WORK_START);
  EXPECT_EQ(ui.StatusText(), "");

  // Ctrl+F10 reaches the options, which stay on in milling without a toolpath.
  AnswerModalsInTest();
  TModalAnswerer cancel([](QWidget* modal) {
    EXPECT_EQ(modal->objectName(), "163");
    CloseModal(modal);
  });
  QTest::keyClick(&f, Qt::Key_F10, Qt::ControlModifier);
  EXPECT_EQ(ui.StatusText(), "");
}

namespace {

// A toolpath of ten machine commands stands loaded.
class TLoadedToolpath final : public TNullToolpathServices {
 public:
  int GetToolpathCmdCount() override { return 10; }

 private:
  TInstalledSeam<IToolpathServices> Installed{gToolpathServices, this};
};

}  // namespace

// Alt+M, Alt+F and Alt+E of milling are also the mnemonics of "&Modes", "&File" and "&Edit":
// the accelerator goes first, and only while its command is enabled does it do anything.
TEST_F(MainFrame, AnAcceleratorGoesBeforeAMenuTitleOnTheSameKey) {
  WriteMillingCfg();
  CMainFrame f;
  f.OnCreate();
  TScriptedUi ui;
  ASSERT_TRUE(ShowActive(f));
  std::set<int> mnemonics;
  for (QAction* title : f.menuBar()->actions()) {
    mnemonics.insert(QKeySequence::mnemonic(title->text())[0].toCombined());
  }
  const struct {
    Qt::Key Key;
    int Cmd;
    bool WithoutToolpath;
  } keys[] = {{Qt::Key_M, ID_SHOW_POSITION_3D, true},
              {Qt::Key_F, ID_FIND, false},
              {Qt::Key_E, ID_EDIT_LINE, false}};
  // "Show position in 3D view" switches the pane's texts.
  const int textMode = XOptions.MillTextView3DMode;
  for (const auto& k : keys) {
    ASSERT_TRUE(mnemonics.count(QKeyCombination(Qt::AltModifier, k.Key).toCombined())) << k.Cmd;
    ui.SetStatusText("");
    QTest::keyClick(&f, k.Key, Qt::AltModifier);
    EXPECT_EQ(ui.StatusText(), "") << k.Cmd;
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << k.Cmd;
  }
  EXPECT_EQ(XOptions.MillTextView3DMode, textMode ? 0 : 1);
  TLoadedToolpath toolpath;
  AnswerModalsInTest();
  for (const auto& k : keys) {
    ui.SetStatusText("");
    // "Find..." opens "Find in text"; "Edit line..." finds no current line in this stand-in
    // toolpath and does nothing.
    std::string dialog;
    {
      std::optional<TModalAnswerer> answer;
      if (k.Cmd == ID_FIND)
        answer.emplace([&](QWidget* modal) {
          dialog = modal->objectName().toStdString();
          CloseModal(modal);
        });
      QTest::keyClick(f.focusWidget() ? f.focusWidget() : &f, k.Key, Qt::AltModifier);
    }
    if (k.Cmd == ID_FIND)
      EXPECT_EQ(dialog, "469");
    else
      EXPECT_EQ(ui.StatusText(), "") << k.Cmd;
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << k.Cmd;
  }
  EXPECT_EQ(XOptions.MillTextView3DMode, textMode);
  // A title no accelerator claims keeps its mnemonic: Alt+T opens "&Toolpath" (the window
  // active again after the dialog).
  ASSERT_TRUE(ShowActive(f));
  QTest::keyClick(&f, Qt::Key_T, Qt::AltModifier);
  QWidget* popup = QApplication::activePopupWidget();
  ASSERT_NE(popup, nullptr);
  popup->close();
  EXPECT_EQ(ui.StatusText(), "");
}

TEST_F(MainFrame, TheToolbarsHoldTheButtonsOfTheirModes) {
  CMainFrame f;
  f.OnCreate();
  for (int mode : {MD_SURF, MD_MILL, MD_ENGRAVE}) {
    XOptions.Mode = mode;
    f.SetModeMenu(mode);
    const auto buttons = GetToolbarButtons(GetModeResourceId(mode));
    EXPECT_EQ(ToolbarButtons(f), std::vector<int>(buttons.begin(), buttons.end())) << mode;
    for (int id : ToolbarButtons(f)) {
      if (id != 0) {
        EXPECT_FALSE(f.Menus().Action(id)->iconText().isEmpty()) << id;
      }
    }
  }
}

TEST_F(MainFrame, AcceleratorsFollowTheMode) {
  CMainFrame f;
  f.OnCreate();
  // Ctrl+T: "Transform images" in engraving, "Modeling" in milling.
  EXPECT_EQ(f.Menus().Action(ID_TRANSFORM_IMAGES)->shortcut(), QKeySequence("Ctrl+T"));
  XOptions.Mode = MD_MILL;
  f.SetModeMenu(MD_MILL);
  EXPECT_TRUE(f.Menus().Action(ID_TRANSFORM_IMAGES)->shortcuts().isEmpty());
  EXPECT_EQ(f.Menus().Action(ID_MODELING)->shortcut(), QKeySequence("Ctrl+T"));
  // 32912 left the milling menu but keeps its key.
  EXPECT_EQ(f.Menus().Action(ID_SAVE_AS_STL)->shortcut(), QKeySequence("Ctrl+Shift+S"));
  for (QAction* a : MenuActions(f)) EXPECT_NE(a->data().toInt(), ID_SAVE_AS_STL);
}

namespace {

// A panel with nothing on it.
class TEmptyPanel final : public CToolDlg {
 public:
  explicit TEmptyPanel(int index) : CToolDlg(index, "Panel") {}
  void UpdateEnable() override {}
  void Refresh(int) override {}
};

}  // namespace

TEST_F(MainFrame, APanelThatCannotBeMadeStaysClosed) {
  CMainFrame f;
  f.OnCreate();
  TScriptedUi ui;
  // The factory cannot make the panel yet.
  f.Panels().SetFactory([](int) -> CToolDlg* { return nullptr; });
  f.OnCommand(ID_PANEL_REMOTE);
  EXPECT_EQ(ui.StatusText(), "");
  EXPECT_FALSE(f.Panels().IsOpen(PANEL_REMOTE));
  EXPECT_FALSE(f.Panels().IsShown(PANEL_REMOTE));
  // A panel that can be made opens, and its command shows the check mark.
  f.Panels().SetFactory([](int index) -> CToolDlg* { return new TEmptyPanel(index); });
  f.OnCommand(ID_PANEL_REMOTE);
  EXPECT_TRUE(f.Panels().IsOpen(PANEL_REMOTE));
  EXPECT_EQ(f.CommandUi(ID_PANEL_REMOTE, f.CommandState()).Check, 1);
  f.OnCommand(ID_PANEL_WORK_REGION);
  EXPECT_TRUE(f.Panels().IsOpen(PANEL_WORK_REGION));
  f.OnCommand(ID_PANEL_WORK_REGION);
  EXPECT_FALSE(f.Panels().IsOpen(PANEL_WORK_REGION));
  EXPECT_FALSE(f.Panels().IsShown(PANEL_WORK_REGION));
}

TEST_F(MainFrame, StartedFromTheDesktopItAsksAndClosesOnNo) {
  // The user's desktop folder is the folder the program runs from.
  std::filesystem::create_directories(Home.Path + "/.config");
  std::ofstream(Home.Path + "/.config/user-dirs.dirs")
      << "XDG_DESKTOP_DIR=\"" << QCoreApplication::applicationDirPath().toStdString() << "\"\n";
  qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString(Home.Path + "/.config"));
  ReadIniFile();
  CMainFrame f;
  TScriptedUi ui;
  ui.Answer(IDNO);
  f.OnCreate();
  f.show();
  qunsetenv("XDG_CONFIG_HOME");
  ASSERT_EQ(ui.Shown().size(), 1u);
  EXPECT_EQ(ui.Shown()[0].Text.rfind("Application started from desktop.", 0), 0u);
  // The folder it suggests is a Linux one: the data folder.
  EXPECT_NE(ui.Shown()[0].Text.find("(e.g. \"" + DataPath("") + "\")"), std::string::npos)
      << ui.Shown()[0].Text;
  EXPECT_EQ(ui.Shown()[0].Text.find("C:\\"), std::string::npos);
  EXPECT_EQ(ui.Shown()[0].Caption, "Warning");
  EXPECT_TRUE(f.isVisible());
  // The window closes once the event loop runs, as a closed window does.
  QTest::qWait(50);
  EXPECT_FALSE(f.isVisible());
  EXPECT_TRUE(HasAllSections("cfg122a1.kwv"));
}

TEST_F(MainFrame, TheEndOfTheSessionClosesInOrderOnce) {
  ReadIniFile();
  CMainFrame f;
  f.OnCreate();
  f.show();
  f.EndSession();
  EXPECT_FALSE(f.isVisible());
  EXPECT_TRUE(HasAllSections("cfg122a1.kwv"));
  std::filesystem::remove(DataPath("cfg122a1.kwv"));
  f.EndSession();
  EXPECT_FALSE(Exists("cfg122a1.kwv"));
}

namespace {

// The key names of the file's lines, in file order.
std::vector<std::string> KeysOf(const std::string& text) {
  std::vector<std::string> keys;
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) keys.push_back(line.substr(0, line.find(" = ")));
  return keys;
}

std::vector<std::string> AllKeyNames() {
  std::vector<std::string> names;
  for (int key = 0; key < INI_N_KEYS; ++key) names.emplace_back(IniKeyName(key));
  return names;
}

}  // namespace

TEST_F(MainFrame, WithoutAStateFileItStartsAtItsDefaultsAndWritesEveryKeyInOrder) {
  ReadIniFile();
  {
    CMainFrame f;
    TScriptedUi ui;
    f.OnCreate();
    EXPECT_EQ(XOptions.ZoomNormal, 100);
    EXPECT_EQ(XOptions.ZoomLayout, 100);
    EXPECT_EQ(f.GetWZero(), TWpz());
    EXPECT_TRUE(f.Panels().ActivationOrder().empty());
    f.close();
  }
  const std::string ini = ReadAll("ini122a1.kwv");
  EXPECT_EQ(KeysOf(ini), AllKeyNames());
  for (const char* line : {"Version = 12.2A\r\n", "StoneOpt = 0,0,(0,0),(6400000,9600000)\r\n",
                           "StContour = \r\n", "WListColumnsMillProp = 40,217,160,75\r\n",
                           "PanelOrder = 0\r\n"})
    EXPECT_NE(ini.find(line), std::string::npos) << line << ini;
}

TEST_F(MainFrame, TheStateOfOneRunComesBackInTheNext) {
  ReadIniFile();
  WriteAll("ini122a1.kwv",
           "Version = 12.2A\r\nWZero = (128,-256,320)\r\nWZeroPrev = (64,192,256)\r\n"
           "ZToolPosRef = (-40,1000000)\r\nGradient = (60,40,1), 16,0,1\r\n"
           "PanelOrder = 3, 7, 2, 0\r\nStoneOpt = 1,2,(0,0),(1600000,3200000)\r\n"
           "WListColumnsMill = 10,20,30,40,50,60,70,80,90,100\r\n"
           "SurfSplitterSize = 321\r\nStonePanelPos = (10,10,200,300),(20,20,220,320),0,1\r\n");
  ReadIniFile();
  {
    CMainFrame f;
    TScriptedUi ui;
    f.OnCreate();
    EXPECT_EQ(f.GetWZero(), (TWpz{128, -256, 320}));
    EXPECT_EQ(f.GetWZeroPrev(), (TWpz{64, 192, 256}));
    EXPECT_EQ(f.Panels().ActivationOrder(), (std::vector<int>{7, 2, 0}));
    // A new zero point is in the file at once, before the program closes.
    f.SetWPZ({512, 576, 640});
    const std::string now = ReadAll("ini122a1.kwv");
    EXPECT_NE(now.find("\r\nWZero = (512,576,640)\r\n"), std::string::npos) << now;
    EXPECT_NE(now.find("\r\nWZeroPrev = (128,-256,320)\r\n"), std::string::npos) << now;
    EXPECT_NE(now.find("\r\nZToolPosRef = (-40,1000000)\r\n"), std::string::npos) << now;
    f.close();
  }
  const std::string ini = ReadAll("ini122a1.kwv");
  EXPECT_EQ(KeysOf(ini), AllKeyNames());
  for (const char* line :
       {"\r\nWZero = (512,576,640)\r\n", "\r\nWZeroPrev = (128,-256,320)\r\n",
        "\r\nPanelOrder = 3, 7, 2, 0\r\n", "\r\nStoneOpt = 1,2,(0,0),(1600000,3200000)\r\n",
        "\r\nWListColumnsMill = 10,20,30,40,50,60,70,80,90,100\r\n",
        "\r\nSurfSplitterSize = 321\r\n",
        "\r\nStonePanelPos = (10,10,200,300),(20,20,220,320),0,1\r\n"})
    EXPECT_NE(ini.find(line), std::string::npos) << line << ini;

  // The next run starts where this one ended.
  gIniState.Reset();
  ReadIniFile();
  CMainFrame next;
  TScriptedUi ui;
  next.OnCreate();
  EXPECT_EQ(next.GetWZero(), (TWpz{512, 576, 640}));
  EXPECT_EQ(next.GetWZeroPrev(), (TWpz{128, -256, 320}));
  EXPECT_EQ(next.Panels().ActivationOrder(), (std::vector<int>{7, 2, 0}));
  next.close();
}

TEST_F(MainFrame, TheFirstShowingStacksThePanelsOfAFreshHomeAndLeavesTheWorkPanelsClosed) {
  CMainFrame f;
  TScriptedUi ui;
  f.OnCreate();
  f.show();
  for (int i = 0; i < N_TOOL_PANELS; ++i) EXPECT_FALSE(f.Panels().IsOpen(i)) << i;
  f.OnIdleStep();
  // Engraving without a document: the Work region and Materials panels, in the default stack.
  for (int i = 0; i < N_TOOL_PANELS; ++i)
    EXPECT_EQ(f.Panels().IsOpen(i), i == PANEL_WORK_REGION || i == PANEL_TONES) << i;
  for (int i = 0; i < N_TOOL_PANELS; ++i)
    EXPECT_TRUE(ParsePanelPos(gIniState.Values[INI_FIRST_PANEL_POS + i])) << i;
  // A later idle pass arranges nothing again: a panel the operator closed stays closed.
  f.Panels().TogglePanel(PANEL_TONES);
  f.OnIdleStep();
  EXPECT_FALSE(f.Panels().IsOpen(PANEL_TONES));
  f.close();
}

TEST_F(MainFrame, TheFirstShowingBringsBackTheSavedPanelsAtTheirPlaces) {
  const auto entry = [](int panel) -> std::string& { return gIniState.Values[INI_FIRST_PANEL_POS + panel]; };
  for (int i = 0; i < N_TOOL_PANELS; ++i) entry(i) = "(0,0,0,0),(300,20,500,200),0,0";
  // The Work region wanted, the Materials panel closed by the operator, the Remote panel open
  // at the end of the last run: a work panel starts closed.
  entry(PANEL_WORK_REGION) = "(0,0,0,0),(100,120,300,250),1,0";
  entry(PANEL_TONES) = "(0,0,0,0),(200,40,400,300),0,0";
  entry(PANEL_REMOTE) = "(0,0,0,0),(150,60,350,260),1,0";
  const std::string layers = entry(PANEL_LAYERS);
  CMainFrame f;
  TScriptedUi ui;
  f.OnCreate();
  f.show();
  f.OnIdleStep();
  for (int i = 0; i < N_TOOL_PANELS; ++i) EXPECT_EQ(f.Panels().IsOpen(i), i == PANEL_WORK_REGION) << i;
  ASSERT_TRUE(f.Panels().IsOpen(PANEL_WORK_REGION));
  EXPECT_EQ(f.Panels().Panel(PANEL_WORK_REGION)->frameGeometry().topLeft(), QPoint(100, 120));
  EXPECT_FALSE(f.Panels().IsShown(PANEL_REMOTE));
  // No reset: the entries stand as they were read.
  EXPECT_EQ(entry(PANEL_LAYERS), layers);
  f.close();
}

TEST_F(MainFrame, APanelOrderOutOfRangeIsIgnored) {
  for (const char* order : {"12, 0,1,2,3,4,5,6,7,8,9,10,0", "-1", "2, 11, 1", "2, 3, 3",
                            "3, 7, 2"}) {
    gIniState.Reset();
    ReadIniFile();
    WriteAll("ini122a1.kwv", std::string("Version = 12.2A\r\nZToolPosRef = (0,0)\r\n"
                                         "Gradient = (60,40,1), 16,0,1\r\nPanelOrder = ") +
                                 order + "\r\n");
    ReadIniFile();
    CMainFrame f;
    TScriptedUi ui;
    f.OnCreate();
    EXPECT_TRUE(f.Panels().ActivationOrder().empty()) << order;
    f.close();
    EXPECT_NE(ReadAll("ini122a1.kwv").find("\r\nPanelOrder = 0\r\n"), std::string::npos) << order;
  }
}

// Milling keeps Ctrl+Shift+S without its menu item; the command saves reliefs only.
TEST_F(MainFrame, TheStlKeyInMillingDoesNothing) {
  WriteMillingCfg();
  CMainFrame f;
  f.OnCreate();
  TScriptedUi ui;
  ui.SetStatusText("");
  f.OnCommand(ID_SAVE_AS_STL);
  EXPECT_EQ(ui.StatusText(), "");
  EXPECT_TRUE(ui.Shown().empty());
}

// Save/Exit asks for a pause of its own: once the operator's pause is asked for, it does nothing.
TEST_F(MainFrame, SaveExitWithAPauseAlreadyRequestedDoesNothing) {
  TScaledClock clock(20);
  TSimWorkController sim;
  TRasterJob job;
  ASSERT_TRUE(sim.Line().IsOpen());
  sim.With([](TSimModel& m) {
    m.TextCount = 3;
    m.TextBlock = {'M', '3', '2'};
    m.WorkPlan = {{HS_WAIT, 1}, {HS_WORK, 1000000}};
  });
  TOptions o;
  o.SetDefaults(0, 0);
  o.MxPort = 7;
  WriteCfg("cfg122a1.kwv", o);
  std::ofstream(DataPath(COM_PORTS_FILE)) << "COM7 = " << sim.PortPath() << "\r\n";
  ReadIniFile();
  InitMxUsb();
  gWorkThread.Reset();
  gWorkExec.IsSaveExitReq = false;

  CMainFrame f;
  TScriptedUi ui;
  f.OnCreate();
  f.show();
  XOptions.MxPort = 7;
  XOptions.IsLogFile = 0;
  TWorkThread& w = gWorkThread;
  SetEngravingTask(w, XOptions);
  ASSERT_TRUE(StartWorkThread(MCMD_ENGRAVE));
  for (int i = 0; i < 1000 && w.Link.HubState != HS_WORK; ++i) QTest::qWait(10);
  ASSERT_EQ(w.Link.HubState, HS_WORK);
  // The window as it stands in milling over a loaded toolpath, where both commands are offered
  // while the job runs.
  TLoadedToolpath toolpath;
  XOptions.Mode = MD_MILL;
  {
    // The operator's pause (the Pause command's handler); the work thread passes the request
    // on and clears it: held here, it stays requested while Save/Exit looks at it.
    std::lock_guard lock(w.WorkLock);
    OnProcessPause(false);
    ASSERT_EQ(w.PauseBlock.IsPauseReq, 1);
    ASSERT_TRUE(f.CommandUi(ID_WORK_SAVE_EXIT, f.CommandState()).Enabled);
    f.OnCommand(ID_WORK_SAVE_EXIT);
    EXPECT_FALSE(gWorkExec.IsSaveExitReq);
    EXPECT_EQ(w.PauseBlock.IsPauseReq, 1);
  }
  EXPECT_TRUE(f.isVisible());
  w.Flags.StopWorkFlag = true;
  for (int i = 0; i < 1000 && IsWorkThreadBusy(true, false); ++i) {
    f.OnIdleStep();
    QTest::qWait(10);
  }
  JoinWorkThread();
  EXPECT_FALSE(gWorkExec.IsSaveExitReq);
  EXPECT_TRUE(ui.Shown().empty()) << ui.Shown()[0].Text;
  gWorkThread.Reset();
}
