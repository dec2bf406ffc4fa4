#pragma once
// The program's one main window: the menus, keys and toolbar of the work mode, the status bar,
// the information bar, the splitter with the 2D work view, the tool panels and the frame's
// timer. While it exists it is the core's main frame (gMainFrame) and its user-interface
// services show their dialogs over it and their texts in its status bar.
//
// It reads the configuration when it is created and saves the configuration and the state file
// when it closes, unless a machine command still runs: that command's work state is kept for a
// resume, and nothing the frame holds is written over it.
//
// It holds the program's one document (gDoc) and the layer table (gLayers) from its creation
// on, once the configuration is read, and answers what the document asks of it. Closing asks the document first: a job that
// runs, or a change the user does not want to give up, keeps the window open.

#include <QMainWindow>
#include <QPointer>
#include <QTimer>
#include <memory>

#include "common/config/ini_state.h"
#include "common/frame/main_frame.h"
#include "shell/command_enabling.h"
#include "shell/ui/window_services.h"
#include "views/mapping/view_point.h"

class CKweltDoc;
class TLayer;
class CKweltView;
class CKweltDlgBar;
class CModeMenus;
class CQtTraceWait;
class CModeToolBar;
class CPowerInhibitor;
class CQtUiServices;
class CQtClipboardServices;
class CQtFolderWatch;
class CQtPasteServices;
class CQtViewServices;
class CQtMillViewServices;
class IView3DPane;
class QSplitter;
class CQtBarServices;
class CQtEScanWindow;
class CQtWorkFrame;
class CQtModalMCmdHost;
class CQtIContFrame;
class CQtMaterialDialogs;
class CQtMxPortChooser;
class CToolPanels;
class CViewZoom;
class CDlgMillViewOpt;
class TFrameDocServices;
struct TPanelContext;
struct TOptionsNote;

class CMainFrame final : public QMainWindow, public IMainFrame {
  Q_OBJECT
 public:
  explicit CMainFrame(QWidget* parent = nullptr);
  ~CMainFrame() override;
  CMainFrame(const CMainFrame&) = delete;
  CMainFrame& operator=(const CMainFrame&) = delete;

  // The frame's creation: reads the configuration into XOptions and the saved state into the
  // frame, opens the log, builds the bars and the views of the work mode and starts timer 102.
  // A configuration key that had to be fixed or was wrong is reported here, once the window
  // exists.
  void OnCreate();

 signals:
  // The window accepted its close and has been taken down.
  void Closed();

 public:
  // ---- IMainFrame ----
  // The "Resume Job" dialog of the work execution is open.
  bool IsResumeDialogOpen() const override;
  // The pause dialog of the work execution is open.
  bool IsPauseDialogOpen() const override;
  // The workpiece layout view is shown (engraving only).
  bool IsLayoutView() const override { return LayoutView; }
  // The raster steps of the machine's Y step unit, made at creation.
  std::vector<TRasterStep> GetRasterSteps() const override { return RasterSteps; }
  bool GetShowInfoFlag() const override { return ShowInfoFlag; }
  void SetShowInfoFlag(bool on) override { ShowInfoFlag = on; }
  void SetYPitch(int pitchMkm) override { YPitchMkm = pitchMkm; }
  void RedrawMainView(int updateCode) override;
  void Redraw3DView(bool now) override;
  bool FollowScanIn3DView() override;
  void ResetView3D(bool keep) override;
  void SetStoneOfsChanged() override { IsStoneOfsChanged = true; }
  void ClearStoneOfsChanged() override { IsStoneOfsChanged = false; }
  bool GetStoneOfsChanged() const override { return IsStoneOfsChanged; }
  int GetWorkRgnKind() const override { return IniFrame.WRgn.Kind; }
  void SetWorkRgnKind(int kind) override { IniFrame.WRgn.Kind = kind; }
  // The selection rectangle the frame keeps (gSelection), in work units or a layer's pixels.
  TRect GetSelectionRect() const override;
  // The Frames panel is open; its trace kind (TR_*, 0 while closed).
  bool IsFramePanelOpen() const override;
  int GetFramePanelMode() const override;
  // The Frames panel's current frame, 0 while it is closed.
  int GetFramePanelFrame() const override;
  // No part of the program opens a frame editor, so frame editing is never active
  // (docs/stand-ins.md, "Left unsaid").
  bool IsFrameEditActive() const override { return false; }
  void RebuildFrameContour() override;
  void DropFramePanelData() override;
  void ResetInfoBar() override;
  void ShowDataFileRecorded(const std::string& path) override;
  // The remote-keypad message goes with its shown flags (a failed command's error takes its
  // place).
  void CloseEscRemoteDlg() override;
  // The options dialog on its start flags (page), with the Remote panel closed while it runs;
  // afterwards the setup-difference marks are cleared and the window follows the options in
  // force (the engraving submode, the laser kind's materials, the impact scale, the milling
  // time, the vector layers' colours, the relief's filter).
  void RunOptionsDlg(int page) override;
  // Inches or millimetres; nothing, not even a rebuild, when the unit is in force.
  void SetInchUnits(bool inch) override;
  // The open Materials panel's step increments become the Y step of o, and the current
  // layer's material follows o's steps (FitCurMaterialToOptions).
  void UpdateStepsFromOptions(const TOptions& o) override;
  int GetSelectionLayer() const override;
  // "Releif information...": the relief's properties in the "Information" dialog.
  void ShowReliefInformation();
  // "Toolpath information...": the toolpath's properties in the same dialog (milling).
  void ShowToolpathInformation();
  void SetCrossCheckTimer(bool on) override;

  // Writes the configuration file (all sections) and the state file, unless the machine
  // search asked to close without saving.
  void SaveConfig();
  // The workpiece zero point in motor steps, as the last run left it, and the one before it.
  const TWpz& GetWZero() const { return WZero; }
  const TWpz& GetWZeroPrev() const { return WZeroPrev; }
  // A point the machine answered becomes the zero point by the work mode's rules (ApplyNewWpz);
  // a new point reaches the state file at once, so that it survives a crash.
  void SetWPZ(const TWpz& zero);
  // Both points as given (the previous one restored), written at once.
  void SetWZeroPair(const TWpz& zero, const TWpz& prev);
  // Asks a running job to pause because the system sleeps or the session ends, as the Pause
  // command does, and marks the pause as one to save and exit from (gWorkExec.IsSaveExitReq);
  // nothing for a surface scan, a pause already asked for or under way, or a stop under way.
  void PauseForShutdown();
  // The end of the user's session: running work is asked to pause and is then saved as by
  // Save & Exit, which closes the frame; without work the frame closes in order at once, as
  // when the operator closes it. A second request while closing changes nothing.
  void EndSession();
  // Another copy of the program asked this one to come to the front.
  void BringToFront();

  // Timer 102, every 250 ms: in the engraving mode the periodic check of the current layer's
  // raster trace, then the status panes.
  void OnTimer102();
  // While a machine command runs, the state pane shows the controller's state (HS_*; -1: the
  // state the worker last reported). Otherwise, in engraving, it shows the progress of the
  // raster trace (and of the stone preview); once the current layer's trace is ready, the
  // message pane says whether it uses cells. Layers whose trace changed are shown again.
  void UpdateStatusPanes(int state);
  // The string's text in the message pane (an id without a string empties it), with the hint to
  // press Esc when asked; an empty pane shows the ready prompt at the next idle pass.
  void SetStatusText(int id, bool withEsc);

  // The idle pass: the first showing's chores once, the work part (an ended machine command is
  // finished, a running one watched) unless the program is asked to close; then the log is
  // flushed, the enabled state of the commands brought up to date and the recent items of the
  // File menu when the list changed.
  void OnIdleStep();
  // Once, from the first idle step: a minimised window or a configuration's first start comes
  // up maximised; the legend takes the engraving kind's field, the panels their places, the
  // view its screen mode; a new numbered configuration looks for its machines; the work list is
  // cut, the placement recorded, menu, keys, toolbar, title and recent items made anew; the
  // layout view and full screen of the last run come back; the saved work of the last run comes
  // back or is offered; a known configuration shows the splash.
  void OnFirstShow();

  // ---- Stone preview ----
  // "Preview engraving on stone" (F11): while the option allows the preview, shows it in the
  // 2D view or hides it; shown, it is checked and started when stale.
  void OnStonePreview();
  // "Screen view settings" (Ctrl+F11): the grain strength and the view options; OK takes them.
  void RunStoneQualityDlg();

  // ---- Milling pane settings ----
  // "Tool settings..." (Ctrl+Shift+F11): true when OK changed the tool's shape, which the pane
  // then draws anew; a change of its brightness alone shows at the next redraw.
  bool EditToolSettings();
  // "View settings..." in milling (Ctrl+F11): the modeless dialog of the path's brightness, or
  // the open one brought forward.
  void ShowMillViewSettings();

  // ---- Full screen ----
  // "Full screen" (F5) on or off: on, the full-screen legend is laid out with the current
  // layer's values and the panels are hidden; off, they come back. Entering is refused in
  // milling and over a vector layer. Nothing when the flag already is so, unless forced (the
  // first showing brings back a full screen kept from the last run).
  void SetFullScreen(bool on, bool force);
  // After a change of the work mode: the legend is laid out for the new mode, or full screen
  // ends where it is refused (milling).
  void FitFullScreenToMode();

  // ---- The document ----
  // Opens the document the command line named, as the framework's open does.
  void OpenStartDocument(const std::string& path);
  // A later copy of the program was started with this document: the window comes to the front
  // and opens it when File > Open could run now, else says that it was not opened.
  void OpenHandedDocument(const std::string& path);
  // Rebuilds the recent items of the File menu from the recent list.
  void UpdateRecentMenu();

  // ---- Commands ----
  // Runs the command when its update rule enables it now.
  void OnCommand(int id);
  TCmdState CommandState() const;
  TCmdUi CommandUi(int id, const TCmdState& s) const;
  CModeMenus& Menus() { return *ModeMenus; }

  // ---- Service ----
  // "Drive test..." (Ctrl+Shift+T): a loaded toolpath's document may save and is emptied (Cancel
  // stops); the "Drives test" dialog; on OK the Remote panel closes, the test program is written
  // and opened (the setup written when the axis's drive settings changed) and question 1041
  // offers to run it.
  void OnDriveTest();
  // Writes the drive test's program for the axis of XOptions into the data folder and opens it
  // as the document (the toolpath in milling, with the feed override at 100; in engraving the
  // layer's vector material takes the axis's velocity); with writeSetup the controller's setup
  // is written too. Nonzero when all of that succeeded.
  int RunDrivesTest(bool writeSetup);

  // ---- Work modes and language ----
  // "Impact engraving", "Laser engraving", "Milling" and "3D releif scan": nothing when the mode
  // asked for is in force; else the document is left empty first (a kept one stops the
  // command), and impact to laser asks the laser engraver's default-options question.
  void OnModeCommand(int id);
  // The new-document step of the mode commands: the document may ask to save its changes and
  // empties. False when the user kept a document that holds data.
  bool NewDocIfUnchanged();
  // Switches the work mode (MD_*): the old mode's material edits are saved or given up (Cancel:
  // 0, nothing changes), its unfinished work (work state, scan grid) goes with their files, and
  // the new mode's menu, keys, toolbar, bar and panels show. Engraving enters the submode laser,
  // agreed with the machine's setup when writeSetup. 1 when the mode is in force afterwards.
  int SetWorkMode(int mode, bool laser, bool writeSetup);
  // Impact or laser engraving: in engraving, the material edits and the document's changes are
  // saved or given up first (Cancel: 0), the material tables follow the machine kind and the
  // materials panels come back; with writeSetup the controller's M_LASER bit is brought to the
  // submode. 0 when the submode already is in force and force is off.
  int SetEngraveSubmode(bool laser, bool force, bool writeSetup, bool saveMaterials);
  // The language VorblenLang (0 the user's own, 1 English, 2 Russian); when it changes, the
  // menu, the open panels, the title and the information bar are made again in it. True when
  // the language changed.
  bool ApplyUiLanguage(int index) override;
  // The open panels and the information bar made anew, the title set again.
  void RebuildPanels();

  // ---- Views and bars ----
  // Menu, keys and toolbar of the work mode; the window is laid out again.
  void SetModeMenu(int mode);
  void UpdateWindowTitle();
  // The 2D work view.
  CKweltView* GetMainView() const;
  // The 3D pane beside it in relief scanning and milling, or null.
  IView3DPane* Get3DPane() const { return Pane3D; }
  // The splitter shows the 3D pane (its column is wider than 0).
  bool Is3DPaneShown() const;
  // "3D view": the 3D pane pushed out of the splitter, or brought back at the mode's default
  // width (a quarter of the screen in relief scanning, a sixth otherwise), which the mode's
  // state entry then keeps. Nothing without a 3D pane.
  void Toggle3DPane();
  // The zoom of the 2D view, its presets and the zoom box.
  CViewZoom& Zoom() { return *ViewZoom; }
  // The information bar of the work mode (its controls are named by their numbers).
  QWidget* GetInfoBar() const;
  CToolPanels& Panels() { return *ToolPanels; }

  // ---- Workpiece ----
  // The manual zero-point mode: the Workpiece panel's left and top edits give the zero point's
  // offsets from its anchor. Toggling it refreshes the panel.
  // Turning it on needs the layout view and leaves the layout edit mode first.
  bool IsZeroPointMode() const override { return ZeroPointMode; }
  void ToggleZeroPointMode() override;
  // "Workpiece layout view" (F8): the 2D view shows the whole workpiece in engraving, or the
  // current layer's picture again, each with its own zoom, scroll position and panel places.
  // Leaving is refused (false) while a pending scaling is kept, while the Frames panel shows
  // the contour over a vector layer (457), or while running work's layer cannot be made
  // current; outside engraving nothing changes (false).
  bool ToggleLayoutView();
  // Switches the layout view on or off when it is not so already; true when it is as asked
  // afterwards (outside engraving only off is).
  bool SetLayoutView(bool on);
  // The engraving view shows a vector layer's listing beside the 3D pane: in the layout view
  // when the current layer is a vector layer, else while the vector screen mode is on; always
  // in milling, never in relief scanning.
  bool IsVectorScreenMode() const;
  // The vector screen mode on or off (with the material table and, without layers, the
  // placeholder layer's kind): 0 refused outside engraving, with the Frames panel open, while
  // busy or when the save-material question was cancelled; 1 done or already so.
  int SetVectorScreenMode(bool on);
  // The layer table's word after its current layer changed: the screen mode follows the
  // layer's kind, and with the mode on, another vector layer's listing and camera take the
  // place of the one shown.
  void FollowLayerKind(bool vector);
  // "Zoom to fit" (region 0) and "Zoom to work region" (1): 1 when the zoom changed or the view
  // scrolled. "Optimal zoom": the combined method's cell factor or the finished stone preview's
  // zoom. ScrollViewTo: 1 when the view moved (only along an axis its content overflows).
  int ZoomToFit(int region);
  void ZoomOptimal();
  int ScrollViewTo(TViewPoint pos);
  // After "Show halftones" changed: the overlay screen buffer made or freed by the switch, the
  // Materials panel painted again, and outside the layout view a layer's working picture
  // rendered anew.
  void RefreshHalftoneView();
  // "Show halftones": nothing while busy or while the Frames panel is active; else the
  // halftone display flips and the view follows.
  void OnShowHalftones();
  // "Reset workpiece...": a 400 x 600 mm rectangle, zero point at its left top corner, shown
  // in the layout view; asks first when a surface scan would be dropped.
  void ResetWorkpieceShape();
  // A tick of the crossing timer: the crossings found come into the view, and the Workpiece
  // panel's "X" button takes their colour.
  void OnCrossCheckTick();

  // The configuration file existed when the frame was created (the machine search runs at the
  // first showing when it did not).
  bool CfgFileExisted() const { return CfgExisted; }
  // The machine search made new configurations: nothing is saved at close.
  void SetCloseWithoutSaving(bool on) { CloseWithoutSaving = on; }
  // "Scan for machines...": refused unless the user goes on while other copies run; the
  // remote-control panel closes; the wizard runs modally, and when it ended with "Exit" the
  // program closes without saving, so the user starts it again from a shortcut.
  void OnScanMachines();
  // "Reset options...": settings, state and materials back to the defaults (question 320).
  void ResetOptions();
  // "Work on cylinder": on after question 907, off at once.
  void ToggleCylinderMode();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void InitScreenMetrics();
  void CheckStartedFromDesktop();
  void ReadConfiguration();
  void OpenLog();
  void CreateStatusBar();
  void CreateDlgBar();
  void CreateModeViews();
  // The splitter's 3D pane for the mode: none in engraving, the relief's in relief scanning,
  // the toolpath's in milling; the old one goes.
  void SetModeViews(int mode);
  // The engraving view split: the toolpath's listing beside the 3D pane, or the picture view
  // alone again; each reloads the menu (unless full screen) for the View and Select popups.
  void ShowSplitView();
  void ShowPictureView();
  // The current vector layer's toolpath in the listing and the 3D pane: its G-code file loaded
  // with the flags when the toolpath is not that layer's already (always with force), the
  // listing's line count, the layer's listing place and camera taken back.
  void ShowCurLayerListing(int gFileFlags, bool force);
  // The listed vector layer keeps its listing place, selection and camera.
  void SaveListedVecView();
  // The menu of the work mode again, its View and Select popups by the vector screen mode.
  void ReloadModeMenu();
  // The camera presets and zoom steps of the 3D pane; false for any other command.
  bool Run3DPaneCommand(int id);
  // The window itself in or out of full screen: maximised without caption, menu and bars, or
  // back to the placement and bars it had.
  void SetFullScreenWindow(bool on);
  // The 2D view's width beside the 3D pane into the state entry of the mode.
  void StoreSplitterPaneSize();
  // Menu, keys, toolbar, bar, title and panels of the work mode now in the options.
  void ShowWorkMode(int mode);
  // The zoom box of a new information bar: filled and answered by the zoom.
  void ConnectZoomBox();
  // The bar's own commands: the current line, the picture size and the total time.
  void ConnectBarCommands();
  // The bar's controls follow the state (idle time).
  void UpdateInfoBar(const TCmdState& s);
  // Pane 33198's text, written only when it changes.
  void SetPaneTextChecked(const QString& text);
  // The zoom commands; false for any other command.
  bool RunZoomCommand(int id);
  void DestroyWindow();
  void TogglePanelCommand(int id, int index);
  // "Manage frames" and milling's "Contour": the Frames panel opens on the trace the work has,
  // or closes (main_frame_frames.cpp).
  void OnFramesCommand();
  // Opens (on the trace choice) or closes the Frames panel; all panels refreshed, the focus to
  // the panel when open.
  void ToggleFramePanel(int choice);
  // The layer's frames are about to be shown: a pending scaling applied in the layout view
  // (false when refused) and the layer made visible.
  bool PrepareLayerForFrames(TLayer& layer);
  // The options dialog itself, on its start flags (RunOptionsDlg's middle step); the
  // configuration is written when it ends with OK.
  void RunOptionsDialog(int flags);
  // What options accepted with OK rebuild, from the copy the dialog opened with: the raster step
  // table, the contour tip offset without a laser sensor, the mode's toolpath or scanner panel,
  // the log file and the toolbar's icon size.
  void FollowAcceptedOptions(const TOptions& opening);
  // The engraving mode's share of it: the current vector layer's toolpath read again, or the
  // toolpath dropped and the layers' material steps fitted to a changed raster Y step.
  void FollowAcceptedEngraving(bool yStepChanged);
  // The one follow-up of the options the dialog left in force (OptionsFollow), from what they
  // were before it ran.
  void FollowOptions(const TOptionsNote& before);
  // "Set A2 / Amax" (F7) and "Set active graph" (Alt-F7): in the full-screen mode the legend's
  // active field moves to its partner; otherwise they belong to the Materials panel.
  void OnCurvePointCommand(int id);
  // The Materials panel's share of F7 and Alt-F7: the panel opens (with the panels switched
  // on) and moves the point edited or switches the active graph.
  void MaterialsPanelCurveCommand(int id);
  void TakeToolHeights();
  // Stores the zero point, the previous one and the tool heights and writes the state file.
  void WriteWpz();
  void CreateDocument();
  void CreateDocServices();
  void DestroyDocument();
  // The document's commands; false for any other command.
  bool RunDocCommand(int id);
  void CloseDocument();
  // The document lets the window close: no job keeps it (a running engraving is asked to pause
  // instead), and its changes are saved or given up. At the end of the session nothing asks.
  bool CanCloseDocument();
  TPanelContext PanelContext() const;
  TPanelContext PanelContext(const TCmdState& s) const;
  // The layout view's halves of ToggleLayoutView.
  bool CanLeaveLayoutView();
  void LeaveLayoutView();
  // After the workpiece parameters' OK the layout view starts again at 100 % from its corner.
  void ResetLayoutViewPlace();
  void EnterLayoutView();
  // The Frames panel closes when the trace it shows is not there in the view now shown.
  void CloseFramePanelWithoutTrace();

  // ---- Screen metrics: 96 DPI until creation ----
  int DpiX = 96;
  int DpiY = 96;

  // ---- State ----
  bool CfgExisted = false;
  bool CloseWithoutSaving = false;
  bool IsStoneOfsChanged = false;
  bool ShowInfoFlag = false;
  int YPitchMkm = 0;
  std::vector<TRasterStep> RasterSteps;
  // The frame's share of the state file: applied at creation, collected again at close, so
  // that what the frame does not change goes back to the file as it came.
  TIniFrameState IniFrame;
  // Read from the state file at creation; written to it whenever it changes.
  TWpz WZero;
  TWpz WZeroPrev;
  // The configuration has been read: only then may the frame write it back.
  bool ConfigRead = false;
  bool Destroyed = false;
  bool Closing = false;
  bool SessionEnding = false;
  bool FirstIdleDone = false;
  // The width of the splitter's first pane kept for the work mode (SurfSplitterSize in relief
  // scanning, MillSplitterSize otherwise).
  int SplitterPaneSize = 0;

  // ---- The document ----
  std::unique_ptr<CKweltDoc> Doc;
  // The frame made the layer table (gLayers) and deletes it with the document.
  bool OwnsLayers = false;
  std::unique_ptr<TFrameDocServices> DocServices;
  // The recent list as the File menu shows it (its stored text).
  std::string RecentShown;

  // ---- Windows ----
  std::unique_ptr<CQtUiServices> Services;
  std::unique_ptr<CQtWorkFrame> WorkFrameImpl;
  std::unique_ptr<CQtModalMCmdHost> ModalHost;
  std::unique_ptr<CQtEScanWindow> EScanWindowImpl;
  std::unique_ptr<CQtIContFrame> IContFrameImpl;
  std::unique_ptr<CQtMaterialDialogs> MaterialDlgs;
  std::unique_ptr<CQtMxPortChooser> PortChooser;
  // The system clipboard the clipboard commands use.
  std::unique_ptr<CQtClipboardServices> Clipboard;
  // The folders of the files the command rules look for.
  std::unique_ptr<CQtFolderWatch> FolderWatch;
  // The name dialog and the messages a paste asks for.
  std::unique_ptr<CQtPasteServices> PasteServices;
  std::unique_ptr<CPowerInhibitor> Inhibitor;
  std::unique_ptr<CQtTraceWait> TraceWait;
  QTimer Timer102;
  // Timer 109: takes the crossing check's results while the check's driver has it on.
  QTimer Timer109;
  bool ZeroPointMode = false;
  bool LayoutView = false;
  // The layout view's scroll position, taken back when it shows again.
  TViewPoint LayoutScroll;
  // The vector screen mode of engraving: the splitter shows the listing and the 3D pane.
  bool VectorScreen = false;
  // The vector layer whose listing and camera the split view shows; -1 none.
  int ListedSlot = -1;
  // What full screen put aside: the window's placement and whether the status bar and the
  // toolbar showed.
  QByteArray NormalGeometry;
  bool StatusBarWasShown = true;
  bool ToolBarWasShown = true;
  // The raster trace's state at the last refresh of the panes.
  int ShownTraceState = 0;
  CModeToolBar* ToolBar = nullptr;
  CKweltDlgBar* InfoBar = nullptr;
  QPointer<CKweltView> View;
  QSplitter* Splitter = nullptr;
  IView3DPane* Pane3D = nullptr;
  QPointer<CDlgMillViewOpt> MillViewDlg;
  // Message 172 was shown: a mode switch that again makes no 3D pane says nothing.
  bool View3DFailureTold = false;
  std::unique_ptr<CQtMillViewServices> MillViewImpl;
  std::unique_ptr<CViewZoom> ViewZoom;
  std::unique_ptr<CQtViewServices> ViewServicesImpl;
  std::unique_ptr<CQtBarServices> BarServicesImpl;
  // Timer 102's ticks since the last notice.
  int NoticeTicks = 0;
  // What the frame installs as the core's window, and takes away as it goes.
  TWindowServices WindowServices;
  CModeMenus* ModeMenus = nullptr;
  CToolPanels* ToolPanels = nullptr;
};
