#include "shell/ui/main_frame.h"

#include <algorithm>
#include <QApplication>
#include <QComboBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QDockWidget>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QScreen>
#include <QSplitter>
#include <QStandardPaths>
#include <QStatusBar>
#include <cstdio>
#include <filesystem>
#include <mutex>

#include "common/config/config_file.h"
#include "common/config/config_file_names.h"
#include "common/config/config_read_err.h"
#include "common/config/inv_model_file.h"
#include "common/config/relief_step_table.h"
#include "common/files/data_folder.h"
#include "common/frame/data_file_recorded.h"
#include "common/frame/dpi_scale.h"
#include "common/frame/escape_key.h"
#include "common/frame/message_boxes.h"
#include "common/frame/panel_rules.h"
#include "common/frame/ready_prompt.h"
#include "common/frame/state_queries.h"
#include "common/frame/ui_services.h"
#include "common/log/kept_log_lines.h"
#include "common/log/log_sink.h"
#include "common/motion/step_dividers.h"
#include "common/options/options_record.h"
#include "common/texts/caption_ids.h"
#include "common/texts/string_table.h"
#include "common/texts/ui_language.h"
#include "common/ui/qt_folder_watch.h"
#include "common/ui/widget_language.h"
#include "common/units/units.h"
#include "document/doc/kwelt_doc.h"
#include "document/edits/pending_transform.h"
#include "document/layers/layer_table.h"
#include "document/layouts/recent_layouts.h"
#include "document/previews/screen_palette.h"
#include "document/seams/panel_services.h"
#include "document/stone_preview/stone_preview.h"
#include "document/ui/qt_clipboard_services.h"
#include "document/work_layers/layer_work_prep.h"
#include "document/work_layers/layer_work_time.h"
#include "link/ui/dlg_mx_port_list.h"
#include "link/worker/work_queries.h"
#include "link/worker/work_thread.h"
#include "materials/material_tables.h"
#include "options/ui/dlg_mg_test.h"
#include "raster/material/material_step.h"
#include "raster/material/raster_step_table.h"
#include "shell/busy_pane_text.h"
#include "shell/clip_commands.h"
#include "shell/command_ids.h"
#include "shell/command_tables.h"
#include "shell/core_services.h"
#include "shell/deep_dive_commands.h"
#include "shell/frame_doc_services.h"
#include "shell/image_commands.h"
#include "shell/layer_commands.h"
#include "shell/layer_switches.h"
#include "shell/layout_edit_commands.h"
#include "shell/merge_commands.h"
#include "shell/mill_selection_command.h"
#include "shell/mill_switch_commands.h"
#include "shell/pause_command.h"
#include "shell/relief_export_commands.h"
#include "shell/relief_filter_command.h"
#include "shell/save_exit_command.h"
#include "shell/spindle_load_commands.h"
#include "shell/stop_command.h"
#include "shell/surface_profile_commands.h"
#include "shell/toolpath_nav_commands.h"
#include "shell/toolpath_sel_marks.h"
#include "shell/transform_commands.h"
#include "shell/ui/dlg_save_err_log.h"
#include "shell/ui/material_dlgs.h"
#include "shell/ui/mill_panel_reset.h"
#include "shell/ui/mode_menu_bar.h"
#include "shell/ui/mode_tool_bar.h"
#include "shell/ui/placement_commands.h"
#include "shell/ui/power_inhibitor.h"
#include "shell/ui/program_icon.h"
#include "shell/ui/qt_bar_services.h"
#include "shell/ui/qt_icont_frame.h"
#include "shell/ui/qt_mill_view_services.h"
#include "shell/ui/qt_modal_host.h"
#include "shell/ui/qt_paste_services.h"
#include "shell/ui/qt_ui_services.h"
#include "shell/ui/qt_work_frame.h"
#include "shell/ui/splash_wnd.h"
#include "shell/ui/state_pane_width.h"
#include "shell/ui/tool_dlg_factory.h"
#include "shell/ui/tool_panels.h"
#include "shell/ui/toolpath_dlg_commands.h"
#include "shell/ui/window_placement.h"
#include "shell/ui/window_services.h"
#include "shell/view_shortcut.h"
#include "shell/window_title.h"
#include "shell/work_machine_commands.h"
#include "shell/workpiece_commands.h"
#include "shell/workpiece_shape.h"
#include "surface/grid/scan_grid.h"
#include "surface/relief/relief.h"
#include "surface/relief/relief_info_rows.h"
#include "surface/relief/surf_mask_worker.h"
#include "surface/relief/toolpath_info_rows.h"
#include "toolpath/model/toolpath.h"
#include "toolpath/spindle_load/spindle_load.h"
#include "trace/frame_set.h"
#include "trace/icont/icont_record.h"
#include "trace/thread/trace_poll.h"
#include "trace/thread/trace_status_text.h"
#include "trace/trace_kinds.h"
#include "trace/ui/stone_safe_dlg.h"
#include "trace/ui/stone_shape_dlg.h"
#include "trace/ui/wait_trace_dialog.h"
#include "trace/workpiece/pict_contour_driver.h"
#include "views/render/screen_buffers.h"
#include "views/selection/selection.h"
#include "views/selection/selection_ops.h"
#include "views/ui/info_bar.h"
#include "views/ui/kwelt_view.h"
#include "views/ui/mill_view_dlg.h"
#include "views/ui/progress_labels.h"
#include "views/ui/qt_view_services.h"
#include "views/ui/view3d_factory.h"
#include "views/ui/view_zoom.h"
#include "work/exec/next_actions.h"
#include "work/exec/work_exec.h"
#include "work/finish/finish_work.h"
#include "work/frames/frame_panel.h"
#include "work/frames/frame_panel_state.h"
#include "work/icont/icont_frame.h"
#include "work/icont/icont_mode.h"
#include "work/info/bar_controls.h"
#include "work/info/info_bar_outputs.h"
#include "work/info/relief_readouts.h"
#include "work/info/relief_spin_guard.h"
#include "work/monitor/work_boxes.h"
#include "work/monitor/work_monitor.h"
#include "work/relief_panel/refine_services.h"
#include "work/resume/close_after_work.h"
#include "work/resume/continue_task.h"
#include "work/scan/edge_scan.h"
#include "work/scan/escan_window.h"
#include "work/start/work_start.h"
#include "work/ui/frame_dlg.h"
#include "work/ui/qt_escan_window.h"
#include "work/ui/surf_file_prop_dlg.h"
#include "work/ui/work_list_dlg.h"
#include "work/ui/wpz_ref_dlg.h"
#include "work/wpz/wpz_ref_dlg.h"
#include "work/wpz/wpz_store.h"

namespace {

constexpr int kDesktopQuestion = 1018;
constexpr int kTimer102Ms = 250;
// State pane texts: a blank, and a failed stone preview.
constexpr int kPaneBlank = 924;
constexpr int kPaneBuilding = 925;
constexpr int kPaneError = 302;
constexpr int kTimer109Ms = 40;
// How long the end of the session waits for running work to pause before saving it anyway.
constexpr int kSessionPauseWaitMs = 5000;
// The view's update code for a newly finished stone preview.
constexpr int REDRAW_STONE_PREVIEW = 5;
// AFX_IDW_TOOLBAR, AFX_IDW_STATUS_BAR and AFX_IDW_PANE_FIRST: the bars' and the splitter's
// control numbers.
const char* const kToolBarId = "59392";
const char* const kStatusBarId = "59393";
const char* const kSplitterId = "59648";

// The information bar's dialog template by work mode.
int DlgBarTemplate(int mode) {
  switch (mode) {
    case MD_SURF:
      return 232;
    case MD_MILL:
      return 440;
    default:
      return 102;
  }
}

// The panel a panel command toggles, -1 for other commands.
int PanelOfCommand(int id, bool vectorLayer) {
  switch (id) {
    case ID_PANEL_WORK_REGION:
      return PANEL_WORK_REGION;
    case ID_PANEL_MATERIAL:
      return MaterialsPanelFor(vectorLayer);
    case ID_PANEL_WORKPIECE:
      return PANEL_STONE;
    case ID_PANEL_CYLINDER:
      return PANEL_CYLINDER;
    case ID_PANEL_SURFACE_SCANNER:
      return PANEL_SURFACE;
    case ID_PANEL_LAYER:
      return PANEL_LAYERS;
    case ID_PANEL_REMOTE:
      return PANEL_REMOTE;
    case ID_MANAGE_FRAMES:
    case ID_MILL_CONTOUR:  // milling's name of the same panel
      return PANEL_FRAMES;
    default:
      return -1;
  }
}

std::string CfgFilePath() { return GetDataPath(GetCfgFileName()); }

}  // namespace

CMainFrame::CMainFrame(QWidget* parent) : QMainWindow(parent) {
  // The layer table works with the real trace set and work thread from the first window on.
  InstallCoreServices();
  gMainFrame = this;
  // The trace the Frames panel showed last is kept by its window: a new window has none.
  SetLastFrameChoice(-1);
  setWindowTitle(QString::fromStdString(MakeWindowTitle(true, true)));
  resize(1024, 768);

  setWindowIcon(ProgramIcon());

  ToolBar = new CModeToolBar(this);
  ToolBar->setObjectName(kToolBarId);
  addToolBar(Qt::TopToolBarArea, ToolBar);
  ModeMenus = new CModeMenus(
      this, ToolBar, [this](int id) { OnCommand(id); }, [this] { return CommandState(); },
      [this](int id, const TCmdState& s) { return CommandUi(id, s); });
  ToolPanels = new CToolPanels(this, [this] { return PanelContext(); });
  ToolPanels->SetFactory(CreateToolDlg);
  ViewZoom = std::make_unique<CViewZoom>();

  CreateStatusBar();
  CreateModeViews();
  // Each tick wakes the user-interface thread, whose idle pass then polls the worker and
  // flushes the log, also while no input arrives.
  Timer102.setInterval(kTimer102Ms);
  connect(&Timer102, &QTimer::timeout, this, &CMainFrame::OnTimer102);
  Timer109.setInterval(kTimer109Ms);
  connect(&Timer109, &QTimer::timeout, this, &CMainFrame::OnCrossCheckTick);
  // Waiting for the raster trace shows the wait box over this window.
  TraceWait = std::make_unique<CQtTraceWait>(this);
  gTraceWait = TraceWait.get();
  // The work execution shows its texts and dialogs in this window.
  WorkFrameImpl = std::make_unique<CQtWorkFrame>(*this);
  SetWorkFrame(WorkFrameImpl.get());
  // So does a machine command run modally, with the same boxes.
  ModalHost = std::make_unique<CQtModalMCmdHost>();
  SetModalMCmdHost(ModalHost.get());
  EScanWindowImpl = std::make_unique<CQtEScanWindow>(this);
  SetEScanWindow(EScanWindowImpl.get());
  // The contour modes keep their panel and zoom in this window.
  IContFrameImpl = std::make_unique<CQtIContFrame>(this, *ToolPanels, *ViewZoom);
  SetIContFrame(IContFrameImpl.get());
  // The material tables ask their dialogs over this window.
  MaterialDlgs = std::make_unique<CQtMaterialDialogs>(this);
  SetMaterialDialogs(MaterialDlgs.get());
  // The automatic machine port asks its port list over this window.
  PortChooser = std::make_unique<CQtMxPortChooser>(this);
  Clipboard = std::make_unique<CQtClipboardServices>();
  // The command rules' file facts follow their folders' change notices instead of asking on
  // every idle pass.
  FolderWatch = std::make_unique<CQtFolderWatch>();
  PasteServices = std::make_unique<CQtPasteServices>(this);
  CreateDocServices();
  BarServicesImpl = std::make_unique<CQtBarServices>([this] { return InfoBar; });
  MillViewImpl = std::make_unique<CQtMillViewServices>([this] { return Pane3D; },
                                                       [this] { return Is3DPaneShown(); },
                                                       [this] { return !MillViewDlg.isNull(); },
                                                       [this]() -> CKweltView* { return View; });
  WindowServices = {Services.get(), ViewServicesImpl.get(), Clipboard.get(),
                    PasteServices.get(), DocServices.get(), BarServicesImpl.get(),
                    MillViewImpl.get(), ToolPanels};
  InstallWindowServices(WindowServices);
  SetReliefRefineServices(&ReliefRefineDocServices());
}

CMainFrame::~CMainFrame() {
  Timer102.stop();
  Timer109.stop();
  // A window that goes without closing leaves no sink for the lines of a read before the next
  // log opens: they are kept for that log instead of going to none.
  gLogSink = nullptr;
  // The Input contour panel goes with the window: its end must not reach the zoom or the
  // panels, which go before it.
  if (&IContFrame() == IContFrameImpl.get()) SetIContFrame(nullptr);
  DestroyDocument();
  EndStonePreview();
  if (gTraceWait == TraceWait.get()) gTraceWait = nullptr;
  if (GetModalMCmdHost() == ModalHost.get()) SetModalMCmdHost(nullptr);
  ModalHost.reset();
  if (&WorkFrame() == WorkFrameImpl.get()) SetWorkFrame(nullptr);
  if (&EScanWindow() == EScanWindowImpl.get()) SetEScanWindow(nullptr);
  EScanWindowImpl.reset();
  WorkFrameImpl.reset();
  if (&MaterialDialogs() == MaterialDlgs.get()) SetMaterialDialogs(nullptr);
  // Services installed over ours since stay; ours must not stay installed past the window.
  UninstallWindowServices(WindowServices);
  if (&ReliefRefineServices() == &ReliefRefineDocServices()) SetReliefRefineServices(nullptr);
  gSpindleLoad.Drop();
  if (gMainFrame == this) gMainFrame = nullptr;
}

void CMainFrame::OnCreate() {
  InitScreenMetrics();
  CheckStartedFromDesktop();
  ReadConfiguration();
  CreateDocument();
  OpenLog();
  ReadAddCfgFiles(XOptions);
  QuantizeRampLength(XOptions.AccRampMkm, XOptions, false);
  QuantizeRampLength(XOptions.AccRampTurboMkm, XOptions, true);
  gReliefStepTable.Build(XOptions.StepX >> GetAxisNibble(XOptions.HStep, AXIS_X),
                         XOptions.StepY >> GetAxisNibble(XOptions.HStep, AXIS_Y));
  RasterSteps = BuildRasterStepTable(GetYStepUnit());
  // The materials of the machine kind, or the default list when its file cannot be read. A
  // new frame starts from tables that hold nothing of an earlier one.
  TMaterialTables& materials = MaterialTables();
  materials.ClearMaterialSets(0, 1);
  materials.MtModified = 0;
  materials.MtDiffMask = 0;
  materials.SetMaterialFile(XOptions.IsLaserEngrave != 0, XOptions.LaserType);
  materials.ReadMaterials(materials.MaterialFile(), false);

  ApplyIniState(IniFrame);
  // The work region's own rectangle is the selection, in work units.
  ResetSelection();
  gSelection.Rect = IniFrame.WRgn.Rect;
  // Its style, proportion and layout edit as the last session left them.
  gSelection.IsPropLock = IniFrame.WRgn.Value == 1;
  if (IniFrame.WRgn.Scale[0] > 0 && IniFrame.WRgn.Scale[1] > 0) {
    gSelection.LockW = IniFrame.WRgn.Scale[0];
    gSelection.LockH = IniFrame.WRgn.Scale[1];
  }
  gSelection.IsLayoutEditMode = IniFrame.LayoutEditMode != 0;
  // The workpiece of the last session, with its outline.
  gDoc->Stone = StoneFromIni(IniFrame.Stone);
  SetStoneShape(gDoc->Stone, gDoc->Stone.Shape, gDoc->Stone.ContourPath, true);
  gDoc->SavedStone = gDoc->Stone;
  // A zero point reset by the load's checks goes back to the file at once.
  const bool wpzReset = LoadWpz(WZero, WZeroPrev);
  // A new window starts the work execution afresh; the first idle pass does the first
  // showing's chores.
  ResetWorkExec();
  ResetReliefSpinGuard();
  gWorkExec.IsFirstShow = true;
  // Without a reference tool the state file has no tool heights: the next tool is a new one.
  if (IniFrame.ZToolPosRef != 0) {
    gWorkExec.ZToolPosRef = IniFrame.ZToolPosRef;
    gWorkExec.ZToolPosWZeroZ = IniFrame.ZToolPosWZeroZ;
  }
  if (wpzReset) WriteWpz();
  ToolPanels->SetActivationOrder(IniFrame.PanelOrder);
  const QRect screen = this->screen() ? this->screen()->geometry() : QRect(0, 0, 1024, 768);
  const TRect screenRect{screen.left(), screen.top(), screen.left() + screen.width(),
                         screen.top() + screen.height()};
  for (int i = 0; i < N_TOOL_PANELS; ++i) ToolPanels->LoadPanelRect(i, screenRect);
  // The 2D view renders the layer into screen-sized 8-bit buffers shown through the grey ramp.
  ResetScreenBuffers();
  InitGrayRamp(true);
  // The layout view's previews index this palette; the layers set their colours in it.
  InitScreenPalette(gScreenPalette, XOptions.IsShowLyrOverlap != 0);
  AllocScreenBuffer(true, false, screen.width(), screen.height());
  // The overlay buffer draws the halftones: it exists only while they are shown.
  AllocScreenBuffer(XOptions.IsShowHalftones != 0, true, screen.width(), screen.height());

  // The window exists: a configuration that was not read cleanly says so now.
  gCfgReadErr.Report(CfgFilePath());

  SetModeMenu(XOptions.Mode);
  CreateDlgBar();
  SetModeViews(XOptions.Mode);
  Inhibitor = std::make_unique<CPowerInhibitor>(QDBusConnection::sessionBus(),
                                                QDBusConnection::systemBus());
  connect(Inhibitor.get(), &CPowerInhibitor::SleepRequested, this, [this] {
    if (!gWorkThread.Flags.IsShutdown && IsWorkRunning(false)) PauseForShutdown();
  });
  Timer102.start();
  UpdateWindowTitle();
}

void CMainFrame::InitScreenMetrics() {
  if (const QScreen* s = screen()) {
    DpiX = static_cast<int>(s->logicalDotsPerInchX() + 0.5);
    DpiY = static_cast<int>(s->logicalDotsPerInchY() + 0.5);
  }
  findChild<QLabel*>("33197")->setFixedWidth(PointsToPixels(DpiX, 150));
}

void CMainFrame::CheckStartedFromDesktop() {
  const QString desktop = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
  if (desktop.isEmpty()) return;
  const QString programDir = QDir::cleanPath(QCoreApplication::applicationDirPath()).toLower();
  if (programDir != QDir::cleanPath(desktop).toLower()) return;
  // The question names the data folder as the place for the program.
  char text[1024];
  std::snprintf(text, sizeof text, LoadStr(kDesktopQuestion).c_str(), GetDataPath("").c_str());
  if (YesNoDialog(text, STR_CAPTION_WARNING, MB_YESNO | MB_DEFBUTTON2) != IDYES) {
    QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
  }
}

void CMainFrame::ReadConfiguration() {
  const std::string path = CfgFilePath();
  std::error_code ec;
  CfgExisted = std::filesystem::exists(path, ec);
  // A read that fails keeps every key it could read: only the bad keys hold their defaults.
  ReadCfgFileAtStartup(path, XOptions);
  ConfigRead = true;
  SetAmpScale(XOptions.IsLaserEngrave != 0);
  GetAxisShiftDiff(XOptions.HStep,
                   XOptions.IsLaserEngrave ? XOptions.HStepLaser : XOptions.HStepImpact,
                   gToolShiftDiff);
  // The messages from here on speak the configured language, and so does every window shown.
  SetUiLanguage(XOptions.VorblenLang);
  FollowUiLanguageOnShow();
  FitStatePane(*findChild<QLabel*>("33198"), PointsToPixels(DpiX, 50));
}

void CMainFrame::OpenLog() {
  if (!XOptions.IsLogFile) return;
  const bool append = AskRestartLogFile();
  gWorkThread.OpenLog(append);
  gLogSink = LogSinkProc;
  const std::string version = GetVersionText();
  char text[160];
  std::snprintf(text, sizeof text, "\nStart Vorblen %s...\nScreen DPI: x=%d, y=%d\n",
                version.c_str(), DpiX, DpiY);
  gWorkThread.LogUi(text);
  // What the configuration's read had to say before the log was open.
  WriteKeptLogLines();
}

void CMainFrame::CreateStatusBar() {
  QStatusBar* bar = statusBar();
  bar->setObjectName(kStatusBarId);
  auto* pane0 = new QLabel;
  pane0->setObjectName("StatusPane0");
  bar->addWidget(pane0, 1);
  auto* progress = new QProgressBar;
  progress->setObjectName("StatusProgress");
  progress->setRange(0, 100);
  progress->setMaximumWidth(200);
  progress->hide();
  bar->addPermanentWidget(progress);
  for (const char* id : {"33197", "33198"}) {
    auto* pane = new QLabel;
    pane->setObjectName(id);
    pane->setFrameShape(QFrame::StyledPanel);
    bar->addPermanentWidget(pane);
  }
  Services = std::make_unique<CQtUiServices>(this, pane0, progress);
}

void CMainFrame::CreateDlgBar() {
  if (InfoBar) {
    removeDockWidget(static_cast<QDockWidget*>(InfoBar->parentWidget()));
    delete InfoBar->parentWidget();
  }
  auto* dock = new QDockWidget(this);
  dock->setObjectName("InfoBarDock");
  dock->setFeatures(QDockWidget::NoDockWidgetFeatures);
  dock->setTitleBarWidget(new QWidget(dock));
  InfoBar = new CKweltDlgBar(DlgBarTemplate(XOptions.Mode), dock);
  dock->setWidget(InfoBar);
  addDockWidget(Qt::BottomDockWidgetArea, dock);
  ConnectZoomBox();
  ConnectBarCommands();
  NoticeTicks = 0;
}

void CMainFrame::ConnectBarCommands() {
  connect(InfoBar, &CKweltDlgBar::GoToLineClicked, this, [this] {
    if (gToolpath.LineCount > 0 && !IsWorkRunning(true)) OnCommand(ID_GO_TO_LINE);
  });
  connect(InfoBar, &CKweltDlgBar::PictureSizeClicked, this, [this] {
    setFocus();
    const TCmdState s = CommandState();
    if (s.Mode == MD_ENGRAVE && !s.Busy && !s.FramePanelActive && !IsLayoutView())
      ApplyPendingTransform(true, 0);
  });
  connect(InfoBar, &CKweltDlgBar::TotalTimeClicked, this, [this] {
    const TCmdState s = CommandState();
    if (!s.Busy && !s.FramePanelActive) RecalcAllLyrsWork(false);
  });
}

void CMainFrame::UpdateInfoBar(const TCmdState& s) {
  if (!InfoBar) return;
  TBarEnable e;
  e.ToolpathLines = gToolpath.LineCount > 0;
  // A layer holds its data: the real layers of the table.
  const bool layerData = gLayers && gLayers->HasLayers();
  e.PictureSize = s.Mode != MD_ENGRAVE || layerData;
  e.TotalTime =
      layerData && s.Mode == MD_ENGRAVE && IsLayoutView() && !s.Busy && !s.FramePanelActive;
  e.FeedOverride = !s.RunningTracesSGrid;
  InfoBar->UpdateEnable(e);
  InfoBar->ShowCurLineNumber(gToolpath.CurLine);
}

void CMainFrame::CreateModeViews() {
  Splitter = new QSplitter(Qt::Horizontal, this);
  Splitter->setObjectName(kSplitterId);
  View = new CKweltView(Splitter);
  Splitter->addWidget(View);
  setCentralWidget(Splitter);
  // The 3D panes come and go with the modes; the window is made once for them.
  PrepareFor3DPanes(this);
  // The 2D view keeps its width as the window grows; the 3D pane takes the rest.
  Splitter->setStretchFactor(0, 0);
  // A width the user drags the splitter to is the mode's width from then on.
  connect(Splitter, &QSplitter::splitterMoved, this, [this] {
    if (Pane3D) SplitterPaneSize = Splitter->sizes().value(0);
  });
  // A click on the empty view opens a picture, as File/Open does.
  connect(View, &CKweltView::OpenFileRequested, this, [this] { OnCommand(ID_FILE_OPEN); });
  // The information bar's line button follows the listing's current line.
  connect(View, &CKweltView::ListingLineChanged, this, [this](int line) {
    if (InfoBar) InfoBar->ShowCurLineNumber(line);
  });
  connect(View, &CKweltView::ListingMenuCommand, this, [](int code) { MarkToolpathSelection(code); });
  // The panels that show the selection follow it as the mouse draws it.
  connect(View, &CKweltView::SelectionChanged, this, [this] { ToolPanels->UpdateToolDlgs(-1, 0); });
  connect(View, &CKweltView::PointerTextChanged, this, [this](const QString& text) {
    if (auto* pane = findChild<QLabel*>("33197")) pane->setText(text);
  });
  ViewZoom->SetView(View);
  ViewServicesImpl = std::make_unique<CQtViewServices>(*View, *ViewZoom, [this] { return InfoBar; });
  // The screen mode follows the kind of the layer the document makes current.
  ViewServicesImpl->VectorScreenMode = [this](bool vector) { FollowLayerKind(vector); };
}

CKweltView* CMainFrame::GetMainView() const { return View; }

void CMainFrame::ConnectZoomBox() {
  QComboBox* box = InfoBar ? InfoBar->ZoomBox() : nullptr;
  ViewZoom->SetZoomBox(box);
  if (!box) return;
  connect(box, &QComboBox::activated, this, [this] { ViewZoom->ApplyZoomComboText(false); });
  connect(box->lineEdit(), &QLineEdit::returnPressed, this, [this] { ViewZoom->ApplyZoomComboText(true); });
  ViewZoom->UpdateZoomCombo();
  // A new bar shows the size of what is open at once.
  if (ViewServicesImpl) ViewServicesImpl->UpdateSizeText();
}

bool CMainFrame::RunZoomCommand(int id) {
  switch (id) {
    case ID_ZOOM_INCREASE: ViewZoom->ZoomStep(true); return true;
    case ID_ZOOM_DECREASE: ViewZoom->ZoomStep(false); return true;
    case ID_ZOOM_100:
      // The vector screen mode has no picture at 100 %: its view is fitted instead.
      if (XOptions.Mode == MD_ENGRAVE && IsVectorScreenMode())
        ZoomToFit(0);
      else
        ViewZoom->ZoomTo(100);
      return true;
    case ID_ZOOM_200: ViewZoom->ZoomTo(200); return true;
    case ID_ZOOM_PREVIOUS: ViewZoom->ZoomPrevious(); return true;
    case ID_ZOOM_FIT: ZoomToFit(0); return true;
    case ID_ZOOM_WORK_REGION: ZoomToFit(1); return true;
    case ID_ZOOM_OPTIMAL: ZoomOptimal(); return true;
    default: return false;
  }
}

void CMainFrame::SetModeMenu(int mode) {
  const int id = GetModeResourceId(mode);
  ModeMenus->LoadModeMenu(id, mode == MD_ENGRAVE, mode == MD_ENGRAVE && VectorScreen && !LayoutView);
  ModeMenus->LoadAccelerators(id);
  ToolBar->SetImageScale(GetToolbarImageScale(GetDpiScale(DpiY), XOptions.IsBigIcons != 0));
  ModeMenus->LoadToolbar(id);
  ModeMenus->UpdateAll();
}

void CMainFrame::UpdateWindowTitle() {
  TTitleState s = GetTitleState();
  ReadDocTitle(s);
  setWindowTitle(QString::fromStdString(MakeFrameTitle(s)));
  // The title follows the document and its current layer, and so does the bar's zoom or line.
  if (InfoBar) InfoBar->ShowZoomOrLine();
}

void CMainFrame::RedrawMainView(int updateCode) {
  if (View) View->UpdateView(updateCode);
}

TPanelContext CMainFrame::PanelContext() const { return PanelContext(CommandState()); }

TPanelContext CMainFrame::PanelContext(const TCmdState& s) const {
  TPanelContext c;
  c.Mode = XOptions.Mode;
  c.IsCylMode = XOptions.IsCylMode != 0;
  c.LayoutView = IsLayoutView();
  c.VectorLayer = s.CurLayerVector;
  c.Busy = s.Busy;
  c.RunningTracesCont = s.RunningTracesCont;
  c.HasLayer = s.HasLayers;
  c.ScanGridLoaded = s.ScanGridPresent;
  c.InputContourMode = s.InputContourMode;
  c.FullScreen = XOptions.IsFullScreen != 0;
  return c;
}

TCmdState CMainFrame::CommandState() const {
  TCmdState s = GetCmdState();
  s.RunningTracesSGrid = s.Busy && gWorkThread.Command.TaskTraceId == TR_SGRID;
  s.RunningTracesCont = s.Busy && gWorkThread.Command.TaskTraceId == TR_CONT;
  s.FramePanelActive = ToolPanels->IsOpen(PANEL_FRAMES) || ToolPanels->IsRemembered(PANEL_FRAMES);
  s.FramePanelOpen = ToolPanels->IsOpen(PANEL_FRAMES);
  if (const TFramePanelState* panel = OpenFramePanel(); panel && s.FramePanelOpen)
    s.FramePanelCurFrame = panel->CurFrame;
  s.MaterialPanelAllowed = IsPanelAllowed(MaterialsPanelFor(s.CurLayerVector), PanelContext(s));
  s.LayersPanelAllowed = IsPanelAllowed(PANEL_LAYERS, PanelContext(s));
  s.StonePanelAllowed = IsPanelAllowed(PANEL_STONE, PanelContext(s));
  s.PanelsWanted = ToolPanels->IsSwitchWanted(IsLayoutView());
  s.PrevZoomInRange = ViewZoom->IsPreviousInRange();
  s.ZeroPointMouseMode = ZeroPointMode;
  s.VectorScreenMode = s.Mode == MD_ENGRAVE && IsVectorScreenMode();
  return s;
}

TCmdUi CMainFrame::CommandUi(int id, const TCmdState& s) const {
  TCmdUi ui = GetCmdUi(id, s);
  if (id == ID_VIEW_TOOLBAR) {
    ui.Check = ToolBar->isVisibleTo(this) ? 1 : 0;
  } else if (int panel = PanelOfCommand(id, s.CurLayerVector); panel >= 0) {
    ui.Check = ToolPanels->IsOpen(panel) ? 1 : 0;
  }
  return ui;
}

TRect CMainFrame::GetSelectionRect() const { return gSelection.Rect; }

int CMainFrame::GetSelectionLayer() const { return gSelection.Layer; }

void CMainFrame::SetCrossCheckTimer(bool on) {
  if (on)
    Timer109.start();
  else
    Timer109.stop();
}

void CMainFrame::ShowReliefInformation() {
  // The widths of the modes other than milling; the dialog keeps the user's changes there.
  std::vector<int>& widths = IniFrame.ColumnWidths[INI_WLIST_COLUMNS_SURF_PROP - INI_WLIST_COLUMNS_ENGR];
  if (gRelief.IsOpen()) gRelief.UpdateStats();
  CSurfFileProp dialog(this, ReliefInfoRows(gRelief, XOptions.IsInches != 0), widths);
  dialog.exec();
}

void CMainFrame::ShowToolpathInformation() {
  // Milling keeps a set of widths of its own.
  std::vector<int>& widths = IniFrame.ColumnWidths[INI_WLIST_COLUMNS_MILL_PROP - INI_WLIST_COLUMNS_ENGR];
  CSurfFileProp dialog(this, ToolpathInfoRows(gToolpath, gScanGrid, XOptions.IsInches != 0), widths);
  dialog.exec();
}

void CMainFrame::OnCommand(int id) {
  const TCmdState s = CommandState();
  if (!CommandUi(id, s).Enabled) return;
  const TCmdUpdateKind kind = GetCmdUpdateKind(id);
  if (kind == TCmdUpdateKind::NoAction || kind == TCmdUpdateKind::NoChange) return;
  if (id == ID_MANAGE_FRAMES || id == ID_MILL_CONTOUR) {
    OnFramesCommand();
    return;
  }
  if (int panel = PanelOfCommand(id, s.CurLayerVector); panel >= 0) {
    TogglePanelCommand(id, panel);
    return;
  }
  if (RunDocCommand(id)) return;
  if (RunClipCommand(id)) return;
  if (RunImageCommand(id)) return;
  if (RunWorkpieceCommand(id)) return;
  if (RunLayoutEditCommand(id)) {
    // The Layers panel shows the selection, masks and locks the command changed.
    ToolPanels->UpdateToolDlgs(PANEL_LAYERS, static_cast<int>(PANEL_ALL_AND_ENABLE));
    return;
  }
  if (RunMergeCommand(id)) {
    RedrawMainView(REDRAW_PLAIN);
    return;
  }
  if (RunZoomCommand(id)) return;
  if (Run3DPaneCommand(id)) return;
  if (RunDeepDiveCommand(id)) return;
  if (RunReliefFilterCommand(id)) return;
  if (RunReliefExportCommand(id)) return;
  if (RunSpindleLoadCommand(id)) return;
  if (RunWorkMachineCommand(id)) {
    // The bar's second-pass box follows the switch.
    UpdateInfoBar(CommandState());
    return;
  }
  if (id == ID_SURFACE_Z_PROFILE && (QGuiApplication::keyboardModifiers() & Qt::ControlModifier)) {
    // Ctrl-Alt-U: the stone quality dialog instead.
    RunStoneQualityDlg();
    return;
  }
  if (RunSurfaceProfileCommand(id)) return;
  if (RunMillSwitchCommand(id)) return;
  if (RunTransformCommand(id)) return;
  if (RunPlacementCommand(id, this)) return;
  if (RunToolpathNavCommand(id)) return;
  if (RunSelectionMarkCommand(id)) return;
  if (RunToolpathDlgCommand(id, this)) return;
  if (RunLayerCommand(id)) {
    // The Layers panel shows what the command changed: its rows, count and buttons.
    ToolPanels->UpdateToolDlgs(PANEL_LAYERS, static_cast<int>(PANEL_ALL_AND_ENABLE));
    return;
  }
  switch (id) {
    case ID_APP_EXIT:
      close();
      return;
    case ID_RELIEF_INFORMATION:
      if (XOptions.Mode == MD_SURF) ShowReliefInformation();
      return;
    case ID_TOOLPATH_INFORMATION:
      if (XOptions.Mode == MD_MILL) ShowToolpathInformation();
      return;
    case ID_MODE_IMPACT:
    case ID_MODE_LASER:
    case ID_MODE_MILLING:
    case ID_MODE_RELIEF_SCAN:
      OnModeCommand(id);
      return;
    case ID_LAYOUT_VIEW:
      ToggleLayoutView();
      return;
    case ID_SET_ZERO_POINT_MANUALLY:
      ToggleZeroPointMode();
      return;
    case ID_RESET_WORKPIECE:
      ResetWorkpieceShape();
      return;
    case ID_RESET_PANELS:
      ToolPanels->ResetAllPanels();
      return;
    case ID_VIEW_TOOLBAR:
      ToolBar->setVisible(!ToolBar->isVisibleTo(this));
      return;
    case ID_SWITCH_PANELS:
      if (!XOptions.IsFullScreen) ToolPanels->SwitchToolDlgs(!ToolPanels->ArePanelsShown());
      return;
    case ID_WORK_START:
      OnWorkStart();
      return;
    case ID_MOVE_ALONG_CONTOUR:
      OnMoveAlongContour();
      return;
    case ID_SCAN_SURFACE:
      OnScanSurface();
      return;
    case ID_START_MILLING_SELECTION:
      StartMillingSelection();
      return;
    case ID_SCAN_CONTOUR:
      StartEdgeScan();
      return;
    case ID_INPUT_CONTOUR:
      StartInputContour(gICont == nullptr);
      return;
    case ID_WORK_STOP:
      OnProcessStop();
      return;
    case ID_WORK_PAUSE:
      OnProcessPause(s.CurLayerVector);
      return;
    case ID_WORK_SAVE_EXIT:
      OnWorkSaveExit(s.CurLayerVector);
      return;
    case ID_CONTINUE_WORK:
      DoProcessContinue(1, ContinueForceMRef());
      return;
    case ID_SELECT_ALL:
      SelectAll();
      return;
    case ID_SHRINK_BLACK_BACKGROUND:
      ShrinkBlackBackground();
      return;
    case ID_SCAN_FOR_MACHINES:
      OnScanMachines();
      return;
    case ID_OPTIONS:
      RunOptionsDlg(0);
      return;
    case ID_MAGNET_TEST:
      RunMagnetTest(this);
      return;
    case ID_CREATE_VIEW_SHORTCUT:
      CreateViewShortcut();
      return;
    case ID_STONE_PREVIEW:
      OnStonePreview();
      return;
    case ID_VIEW_SETTINGS:
      if (XOptions.Mode == MD_MILL) ShowMillViewSettings();
      else RunStoneQualityDlg();
      return;
    case ID_MILL_VIEW_SETTINGS:
      ShowMillViewSettings();
      return;
    case ID_SHOW_POSITION_3D:
      // The current line's texts in the 3D pane, on or off.
      XOptions.MillTextView3DMode = XOptions.MillTextView3DMode ? 0 : 1;
      Redraw3DView(false);
      return;
    case ID_TOOL_SETTINGS:
      EditToolSettings();
      return;
    case ID_WORKPIECE_PARAMETERS:
      if (RunStoneParamsDlg(this)) ResetLayoutViewPlace();
      return;
    case ID_IMAGE_SAFETY_MARGINS:
      RunSafetyMarginsDlg(this);
      return;
    case ID_FULL_SCREEN:
      SetFullScreen(XOptions.IsFullScreen == 0, false);
      return;
    case ID_SHOW_HALFTONES:
      OnShowHalftones();
      return;
    case ID_VECTOR_SCREEN_MODE:
      SetVectorScreenMode(!IsVectorScreenMode());
      return;
    case ID_SET_A2_AMAX:
    case ID_SET_ACTIVE_GRAPH:
      OnCurvePointCommand(id);
      return;
    case ID_RESET_MILL_PANEL:
      ResetMillPanel(InfoBar);
      return;
    case ID_WORK_LIST:
      ShowWorkList(IniFrame.ColumnWidths[static_cast<size_t>(std::clamp(XOptions.Mode, 0, 2))],
                   this);
      return;
    case ID_RESET_OPTIONS:
      ResetOptions();
      return;
    case ID_SAVE_ERROR_LOGS:
      RunSaveErrorLogs(this);
      return;
    case ID_WORK_ON_CYLINDER:
      ToggleCylinderMode();
      return;
    case ID_CELL_MODE:
      if (!ToggleCurLayerCellMode(IsLayoutView())) return;
      if (IsLayoutView())
        ToolPanels->UpdateToolDlgs(PANEL_LAYERS, static_cast<int>(PANEL_ALL_AND_ENABLE));
      RedrawMainView(REDRAW_PLAIN);
      return;
    case ID_CONTRAST:
      if (ToggleCurLayerContrast())
        ToolPanels->UpdateToolDlgs(PANEL_LAYERS, static_cast<int>(PANEL_ALL_AND_ENABLE));
      return;
    case ID_DRIVE_TEST:
      OnDriveTest();
      return;
    case ID_APP_ABOUT:
      CSplashWnd::ShowSplash(true, this, DpiY);
      return;
    case ID_WORKPIECE_ZERO_POINT:
      SetNextAction(NEXTACTION_NONE);
      MoveForWpzDlgResult(RunWpzDlg(this));
      return;
    case ID_ADJUST_RASTER:
      // Ctrl+H stays a key of raster layers without an action of its own.
      return;
    default:
      return;
  }
}

void CMainFrame::TogglePanelCommand(int id, int index) {
  if (id == ID_PANEL_MATERIAL) {
    // The other materials panel never stays open beside the one toggled.
    ToolPanels->ShowToolDlg(index == PANEL_TONES ? PANEL_TONES_VEC : PANEL_TONES, false);
  }
  if (ToolPanels->IsOpen(index) && !ToolPanels->Panel(index)->CanClosePanel()) return;
  // A panel the mode does not offer stays closed.
  ToolPanels->TogglePanel(index);
}

void CMainFrame::ShowDataFileRecorded(const std::string& path) {
  if (auto* pane = findChild<QLabel*>("StatusPane0"))
    pane->setText(QString::fromStdString(FormatDataFileRecorded(path)));
}

void CMainFrame::CloseEscRemoteDlg() {
  ::CloseEscRemoteDlg(TMsgBoxUse::EscRemote);
  gWorkThread.Handshake.IsEscRemoteShownOwn = false;
}

bool CMainFrame::IsFramePanelOpen() const { return ToolPanels && ToolPanels->IsOpen(PANEL_FRAMES); }

int CMainFrame::GetFramePanelMode() const {
  const TFramePanelState* panel = OpenFramePanel();
  return IsFramePanelOpen() && panel ? panel->TraceKind : 0;
}

int CMainFrame::GetFramePanelFrame() const {
  const TFramePanelState* panel = OpenFramePanel();
  return IsFramePanelOpen() && panel ? panel->CurFrame : 0;
}

void CMainFrame::RebuildFrameContour() {
  if (auto* panel = dynamic_cast<CFrameDlg*>(ToolPanels ? ToolPanels->Panel(PANEL_FRAMES) : nullptr))
    panel->RebuildLayersContour();
}

void CMainFrame::DropFramePanelData() {
  DropFramePanelTraces();
  if (auto* panel = dynamic_cast<CFrameDlg*>(ToolPanels ? ToolPanels->Panel(PANEL_FRAMES) : nullptr))
    panel->ReloadTrace();
}

QWidget* CMainFrame::GetInfoBar() const { return InfoBar; }

void CMainFrame::ResetInfoBar() {
  // The read-out of the point under the mouse was of what the view showed before.
  if (auto* pointer = findChild<QLabel*>(QStringLiteral("33197"))) pointer->clear();
  if (!InfoBar) return;
  if (ViewServicesImpl) ViewServicesImpl->UpdateSizeText();
  ResetWorkDisplay();
  SetWorkPercent(0);
  if (XOptions.Mode == MD_MILL) {
    InfoBar->ShowCurLineNumber(-1);
    ShowFeed(0);
  }
  if (XOptions.Mode == MD_SURF) {
    ClearReliefReadouts();
    // The surface panel's share of detail points goes with the relief.
    ToolPanels->UpdateToolDlgs(PANEL_SURFACE, static_cast<int>(TOOL_REFRESH_ALL));
  }
}

bool CMainFrame::IsResumeDialogOpen() const {
  return WorkFrameImpl && WorkFrameImpl->IsResumeDlgOpen();
}

bool CMainFrame::IsPauseDialogOpen() const {
  return WorkFrameImpl && WorkFrameImpl->IsPauseDlgOpen();
}

void CMainFrame::OnTimer102() {
  // The notices rotate every 25 s.
  if (InfoBar && ++NoticeTicks >= NOTICE_TICKS && InfoBar->ShowNextNotice(1)) NoticeTicks = 0;
  if (XOptions.Mode != MD_ENGRAVE) {
    UpdateStatusPanes(-1);
    return;
  }
  // The materials list tries entries on the layer while it is open: no trace for each of them.
  if (!MaterialTables().MtDlgOpen) PollBmpTrace();
  bool fresh = false;
  {
    std::lock_guard lock(gStonePreview.Lock);
    fresh = gStonePreview.IsFresh != 0;
    gStonePreview.IsFresh = 0;
  }
  if (fresh) RedrawMainView(REDRAW_STONE_PREVIEW);
  UpdateStatusPanes(-1);
}

void CMainFrame::UpdateStatusPanes(int state) {
  if (View && XOptions.Mode == MD_ENGRAVE) UpdateProgressLabels(*View);
  if (IsWorkRunning(true)) {
    const bool threadRuns = gWorkThread.Flags.WorkRunning;
    const int hubState = state < 0 ? gWorkThread.Link.HubState.load() : state;
    SetPaneTextChecked(QString::fromStdString(LoadStr(GetBusyPaneTextId(threadRuns, hubState))));
    return;
  }
  if (XOptions.Mode != MD_ENGRAVE) {
    // The time the loaded program takes (its selected lines, or all): each tick, so that it
    // stands again once a job's times are gone. An unchanged time writes nothing.
    if (XOptions.Mode == MD_MILL && gToolpath.LineCount > 0) ShowWorkTime(-1, -1, gToolpath.TimeMs);
    // The relief's detail mask is the one background computation outside engraving.
    const bool building = XOptions.Mode == MD_SURF && GetSurfMaskState(gRelief) == 1;
    SetPaneTextChecked(QString::fromStdString(LoadStr(building ? kPaneBuilding : kPaneBlank)));
    return;
  }
  const int previewState = gStonePreview.GetProgress();
  int previewPercent = 0;
  {
    std::lock_guard lock(gStonePreview.Lock);
    previewPercent = gStonePreview.Percent;
  }
  // A failed preview says so, whatever the trace does.
  const std::string text = previewState == SP_FAILED
                               ? LoadStr(kPaneError)
                               : FormatTracePaneText(previewPercent, previewState == SP_DONE);
  SetPaneTextChecked(QString::fromStdString(text));
  if (!gLayers) return;
  FlushLyrFramesDirty();
  int trace = TRS_NONE;
  {
    std::lock_guard lock(gFrameSet.Lock);
    trace = gFrameSet.State;
  }
  if (trace == TRS_READY && ShownTraceState != TRS_READY) {
    const std::string cells = FormatCellsInfo(gLayers->CurSlot);
    if (!cells.empty()) Ui().SetStatusText(cells);
  }
  ShownTraceState = trace;
}

void CMainFrame::SetPaneTextChecked(const QString& text) {
  auto* pane = findChild<QLabel*>("33198");
  if (!pane || pane->text() == text) return;
  pane->setText(text);
  // The width was fitted to the pane's texts in the font of that moment; a text the pane's
  // present font draws wider (another screen, another font) widens it, so it is never cut.
  if (pane->sizeHint().width() > pane->width()) FitStatePane(*pane, pane->width());
}

void CMainFrame::SetStatusText(int id, bool withEsc) {
  std::string text = LoadStr(id);
  if (withEsc) AppendPressEscText(text);
  Ui().SetStatusText(text);
}

void CMainFrame::OnIdleStep() {
  // A machine command run modally keeps the window in its own loop, which watches the worker.
  if (gWorkThread.Flags.IsModal) return;
  FirstIdleDone = true;
  if (gWorkExec.IsFirstShow) {
    gWorkExec.IsFirstShow = false;
    OnFirstShow();
  }
  if (!gWorkExec.IsCloseRequested) OnIdleWorkStep();
  // A preview that became due while the program was busy starts now.
  StartStonePreview();
  if (gWorkThread.IsLogFileOpen()) gWorkThread.FlushLog();
  // The document records itself in the recent list as it opens and saves.
  std::string recent;
  gRecentDocs.Format(recent);
  if (recent != RecentShown) UpdateRecentMenu();
  ModeMenus->UpdateAll();
  UpdateInfoBar(CommandState());
  // An empty message pane shows the ready prompt (the window's own status bar only).
  if (auto* pane0 = findChild<QLabel*>("StatusPane0");
      pane0 && pane0->text().isEmpty() && &Ui() == Services.get())
    ShowReadyPrompt();
}

void CMainFrame::PauseForShutdown() {
  {
    std::lock_guard lock(gWorkThread.WorkLock);
    if (gWorkThread.Command.TaskTraceId == TR_SGRID) return;
    if (gWorkThread.PauseBlock.IsPauseReq || gWorkThread.PauseBlock.MxPauseFlag) return;
    if (gWorkThread.Flags.StopWorkFlag) return;
  }
  // The pause dialog then saves the job and closes instead of asking.
  gWorkExec.IsSaveExitReq = true;
  OnProcessPause(CommandState().CurLayerVector);
}

void CMainFrame::EndSession() {
  if (Closing || Destroyed) return;
  Closing = true;
  SessionEnding = true;
  // A start that no thread has taken yet has nothing to save: the window closes and leaves it.
  if (!gWorkThread.Flags.IsShutdown && gWorkThread.Flags.WorkRunning) {
    // Running work is saved for the next start and the window closes after it: a job that is
    // paused at once, any other once its pause arrives (the idle pass), and one whose pause
    // does not come after the wait all the same.
    if (IsPauseDialogOpen()) {
      CloseAfterWork();
      return;
    }
    gWorkExec.IsSaveExitReq = true;
    PauseForShutdown();
    QTimer::singleShot(kSessionPauseWaitMs, this, [this] {
      if (Destroyed) return;
      if (IsWorkRunning(false)) {
        CloseAfterWork();
      } else {
        close();
      }
    });
    return;
  }
  close();
}

void CMainFrame::BringToFront() {
  showMaximized();
  raise();
  activateWindow();
  // A message box that waits for an answer stays in front of the window.
  if (QWidget* modal = QApplication::activeModalWidget()) {
    modal->raise();
    modal->activateWindow();
  }
}

void CMainFrame::SaveConfig() {
  if (CloseWithoutSaving) return;
  WriteCfgFile(CfgFilePath(), XOptions, 0x7fff);
  IniFrame.Placement = GetFramePlacement(*this);
  IniFrame.PanelOrder = ToolPanels->ActivationOrder();
  IniFrame.PanelPos = ToolPanels->SavePanelRects();
  TakeToolHeights();
  if (gSelection.Layer == SEL_WORK_UNITS) IniFrame.WRgn.Rect = gSelection.Rect;
  IniFrame.WRgn.Value = gSelection.IsPropLock ? 1 : 0;
  IniFrame.WRgn.Scale[0] = gSelection.LockW;
  IniFrame.WRgn.Scale[1] = gSelection.LockH;
  IniFrame.LayoutEditMode = gSelection.IsLayoutEditMode ? 1 : 0;
  if (gDoc) IniFrame.Stone = StoneToIni(gDoc->Stone);
  IniFrame.LayoutView = LayoutView;
  IniFrame.VectorScreenMode = IsVectorScreenMode();
  StoreSplitterPaneSize();
  CollectIniState(IniFrame);
  WriteStateWithRecentDocs();
}

// The tool change keeps its heights in the work execution; the state file has them only once
// a reference tool was measured.
void CMainFrame::TakeToolHeights() {
  if (gWorkExec.ZToolPosRef == 0) return;
  IniFrame.ZToolPosRef = gWorkExec.ZToolPosRef;
  IniFrame.ZToolPosWZeroZ = gWorkExec.ZToolPosWZeroZ;
}

void CMainFrame::SetWPZ(const TWpz& zero) {
  if (ApplyNewWpz(WZero, WZeroPrev, zero, XOptions.Mode)) WriteWpz();
}

void CMainFrame::SetWZeroPair(const TWpz& zero, const TWpz& prev) {
  WZero = zero;
  WZeroPrev = prev;
  WriteWpz();
}

void CMainFrame::WriteWpz() {
  TakeToolHeights();
  StoreWpz(WZero, WZeroPrev, IniFrame.ZToolPosRef, IniFrame.ZToolPosWZeroZ);
}

void CMainFrame::closeEvent(QCloseEvent* event) {
  if (!Destroyed && !CanCloseDocument()) {
    Closing = false;
    event->ignore();
    return;
  }
  Closing = true;
  DestroyWindow();
  QMainWindow::closeEvent(event);
  emit Closed();
}

void CMainFrame::DestroyWindow() {
  if (Destroyed) return;
  Destroyed = true;
  if (ToolPanels->IsOpen(PANEL_FRAMES)) ToolPanels->TogglePanel(PANEL_FRAMES);
  // A machine command that still runs keeps its work state for a resume: the frame writes
  // nothing of its own over it.
  if (!IsWorkRunning(true)) {
    // The document's last state goes to the recent list before the list is saved.
    if (gDoc) gDoc->CloseModeData();
    if (ConfigRead) SaveConfig();
    if (ConfigRead && IsEngraveMode())
      MaterialTables().WriteMaterials(MaterialTables().MaterialFile(), true);
    if (Inhibitor) Inhibitor->Release();
  }
  Timer102.stop();
  EndStonePreview();
  if (XOptions.IsLogFile) gWorkThread.LogUi("Close Vorblen\n");
  if (gWorkThread.IsLogFileOpen()) {
    gWorkThread.FlushLog();
    gWorkThread.CloseLog();
  }
  gLogSink = nullptr;
}
