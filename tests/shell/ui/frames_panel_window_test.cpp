// The Frames panel in the main frame: opened from Modes > "Manage frames", stepping through the
// raster trace of the current layer, kept open while a job runs, and its frame moves run on the
// simulated controller over the port's pseudo-terminal.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QTimer>
#include <QtTest/QTest>
#include <chrono>
#include <memory>

#include "common/files/data_folder.h"
#include "common/options/options_record.h"
#include "common/texts/string_table.h"
#include "common/ui/light_button.h"
#include "common/ui/lst_edit.h"
#include "document/ui/layer_dlg.h"
#include "document/work_layers/work_layer_sequence.h"
#include "link/serial/rs_channel.h"
#include "link/usb/usb_link.h"
#include "link/wire/mx_codes.h"
#include "link/worker/start_work.h"
#include "link/worker/work_thread.h"
#include "shell/command_ids.h"
#include "shell/ui/frame_fixture.h"
#include "shell/ui/idle_hook.h"
#include "shell/ui/main_frame.h"
#include "shell/ui/tool_panels.h"
#include "sim/sim_work_controller.h"
#include "support/com_port_file.h"
#include "support/scripted_ui.h"
#include "support/test_clocks.h"
#include "support/ui/run_loop.h"
#include "trace/frame_set.h"
#include "trace/thread/trace_thread.h"
#include "trace/thread/trace_thread_test_env.h"
#include "trace/trace_kinds.h"
#include "views/render/tool_marker.h"
#include "views/selection/selection.h"
#include "views/selection/selection_ops.h"
#include "views/ui/kwelt_view.h"
#include "work/exec/work_exec.h"
#include "work/frames/frame_contour.h"
#include "work/frames/frame_contour_move.h"
#include "work/frames/frame_panel_state.h"
#include "work/frames/frame_pick.h"
#include "work/monitor/work_view_marks.h"
#include "work/moves/move_flags.h"
#include "work/start/work_start.h"
#include "work/trace_rows_check.h"
#include "work/ui/frame_dlg.h"
#include "work/ui/start_contour_dlg.h"

namespace {

constexpr int kFramesPort = 7;

class FramesPanelWindow : public TFrameTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(Sim.Line().IsOpen());
    AnswerModalsInTest();
    gFrameSet.Reset(false);
    gFrameSet.Reason = TRC_STARTED;
    gWorkThread.Reset();
    InitMxUsb();
    PointComPort(kFramesPort, Sim.PortPath());
    Sim.With([](TSimModel& m) {
      m.TextCount = 3;
      m.TextBlock = {'M', '3', '2'};
      m.HubState = HS_READY;
      m.State.X = 5000;
      m.State.Y = 3000;
    });
    Sim.StartMachine();
    Frame = std::make_unique<CMainFrame>();
    Frame->OnCreate();
    XOptions.Mode = MD_ENGRAVE;
    XOptions.BoardIC = 0;
    XOptions.IsLaserEngrave = 0;
    XOptions.IsAbsCoords = 0;
    XOptions.IsLogFile = 0;
    XOptions.MxPort = kFramesPort;
    Layer = &MakeDotLayer(40, 12);
    gLayers->ModifiedMask = 0;
    Frame->show();
    // The raster trace of the layer is ready before the panel opens.
    SetLyr_Work(Layer);
    ASSERT_EQ(CheckWorkTrace(), 1);
    ASSERT_TRUE(gFrameSet.HasFrames(TR_BMP));
  }
  void TearDown() override {
    gWorkThread.Flags.StopWorkFlag = true;
    gWorkThread.Handshake.RsErrStopFlag = true;
    RunEvents(std::chrono::seconds(10));
    JoinWorkThread();
    EndTraceThread();
    Frame.reset();
    gWorkThread.Reset();
    ResetRsLayer();
    gFrameSet.Reset(false);
    gFrameSet.Reason = TRC_STARTED;
  }

  // Qt's events with the idle passes until no command runs or waits to be finished; false
  // when that took longer than the limit.
  bool RunEvents(std::chrono::milliseconds limit) {
    return RunLoopThenUntil([] { return !TaskBusy(); }, limit);
  }

  CFrameDlg* OpenPanel() {
    Frame->OnCommand(ID_MANAGE_FRAMES);
    return dynamic_cast<CFrameDlg*>(Frame->Panels().Panel(PANEL_FRAMES));
  }
  template <class T>
  static T* Control(CFrameDlg* panel, int id) {
    return panel->findChild<T*>(QString::number(id));
  }

  TScaledClock Clock{1};
  TSimWorkController Sim;
  std::unique_ptr<CMainFrame> Frame;
  TLayer* Layer = nullptr;
};

TEST_F(FramesPanelWindow, OpensOnTheRasterTraceAndStepsThroughIt) {
  CFrameDlg* panel = OpenPanel();
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(Frame->IsFramePanelOpen());
  EXPECT_EQ(Frame->GetFramePanelMode(), TR_BMP);
  ASSERT_NE(OpenFramePanel(), nullptr);
  EXPECT_EQ(OpenFramePanel()->CurFrame, 1);
  EXPECT_EQ(Control<CLightButton>(panel, IDC_FRM_TRACE)->text(), "Engrave");
  auto* edit = Control<CLstEdit>(panel, IDC_FRM_FRAME);
  EXPECT_EQ(edit->text(), "1");
  // "previous" from frame 1 stays there; "next" goes on.
  Control<CLightButton>(panel, IDC_FRM_PREV)->click();
  EXPECT_EQ(edit->text(), "1");
  Control<CLightButton>(panel, IDC_FRM_NEXT)->click();
  EXPECT_EQ(edit->text(), "2");
  EXPECT_EQ(OpenFramePanel()->CurFrame, 2);
  const QString text = Control<QLabel>(panel, IDC_FRM_TEXT)->text();
  EXPECT_TRUE(text.contains(" : ") && text.contains("L = ") && text.endsWith(" mm"))
      << text.toStdString();
  // A frame number typed and confirmed.
  edit->setText("3");
  emit edit->editingFinished();
  EXPECT_EQ(OpenFramePanel()->CurFrame, 3);
  // The command closes the panel again.
  Frame->OnCommand(ID_MANAGE_FRAMES);
  EXPECT_FALSE(Frame->IsFramePanelOpen());
  EXPECT_EQ(OpenFramePanel(), nullptr);
  EXPECT_EQ(Frame->GetFramePanelMode(), 0);
}

TEST_F(FramesPanelWindow, AWorkRegionOffThePictureSaysSoAndLeavesThePanelClosed) {
  // The work region, in the picture's pixels, lies right of its 40 columns.
  SetSelectionLayer(Layer->Slot);
  gSelection.Rect = {100, 0, 120, 5};
  TScriptedUi ui;
  ui.Answer(IDOK);
  Frame->OnCommand(ID_MANAGE_FRAMES);
  EXPECT_FALSE(Frame->IsFramePanelOpen());
  ASSERT_EQ(ui.Shown().size(), 1u);
  EXPECT_EQ(ui.Shown()[0].Text, LoadStr(351));
  EXPECT_EQ(ui.Shown()[0].Caption, "Error");
  ResetSelection();
}

TEST_F(FramesPanelWindow, StaysOpenWhileAJobRuns) {
  CFrameDlg* panel = OpenPanel();
  ASSERT_NE(panel, nullptr);
  gWorkThread.Flags.WorkRunning = true;
  panel->close();
  EXPECT_TRUE(Frame->IsFramePanelOpen()) << "the close box is refused";
  Frame->OnCommand(ID_MANAGE_FRAMES);
  EXPECT_TRUE(Frame->IsFramePanelOpen()) << "the command is refused";
  gWorkThread.Flags.WorkRunning = false;
  panel->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(Frame->IsFramePanelOpen());
}

// A contour trace of a few moves, as the contour choice builds it.
void InstallFramesContour() {
  std::lock_guard lock(gFrameSet.Lock);
  TFrameList& list = gFrameSet.Lists[TR_CONT];
  list.Clear();
  list.kind = TR_CONT;
  list.InitArray();
  TFrame f{};
  for (int i = 0; i < 4; ++i) {
    f.kind = i == 0 ? FRM_START : i == 3 ? FRM_END : FRM_MOVE;
    list.SetFrame(i, f);
  }
}

TEST_F(FramesPanelWindow, ContourMoveButtonsFollowTheRunningVectorCommand) {
  CFrameDlg* panel = OpenPanel();
  ASSERT_NE(panel, nullptr);
  const auto enabled = [&](int id) { return Control<CLightButton>(panel, id)->isEnabled(); };
  const int moveIds[] = {IDC_FRM_CONT_PAUSE, IDC_FRM_CONT_FORWARD, IDC_FRM_CONT_BACK,
                         IDC_FRM_CONT_STOP};
  // No contour trace: nothing to drive.
  panel->UpdateEnable();
  for (int id : moveIds) EXPECT_FALSE(enabled(id)) << id;
  EXPECT_FALSE(enabled(IDC_FRM_CONT_FAST));
  // A contour, nothing running: only the speed may be chosen ahead.
  InstallFramesContour();
  panel->UpdateEnable();
  for (int id : moveIds) EXPECT_FALSE(enabled(id)) << id;
  EXPECT_TRUE(enabled(IDC_FRM_CONT_FAST));
  // The machine follows the contour.
  gWorkThread.Command.MCmd = MCMD_VECTOR;
  gWorkThread.Flags.WorkRunning = true;
  panel->UpdateEnable();
  for (int id : moveIds) EXPECT_TRUE(enabled(id)) << id;
  EXPECT_TRUE(enabled(IDC_FRM_CONT_FAST));
  // Pause, then back while paused turns the forward move.
  Control<CLightButton>(panel, IDC_FRM_CONT_PAUSE)->click();
  EXPECT_EQ(gWorkThread.PauseBlock.IsPauseReq, 1);
  gWorkThread.PauseBlock.VecPause = 1;
  Control<CLightButton>(panel, IDC_FRM_CONT_BACK)->click();
  EXPECT_EQ(gWorkThread.PauseBlock.MxResumeFlag, 1);
  EXPECT_EQ(gWorkThread.PauseBlock.IsVecChDir, 1);
  // The speed button shows the fast flag it flips.
  auto* fast = Control<CLightButton>(panel, IDC_FRM_CONT_FAST);
  EXPECT_EQ(fast->text(), "+");
  const bool wasFast = IsContourFast();
  fast->click();
  EXPECT_NE(IsContourFast(), wasFast);
  EXPECT_EQ(fast->IsToggled(), IsContourFast());
  // Another job: the contour buttons go, the speed with them.
  gWorkThread.Command.MCmd = MCMD_ENGRAVE;
  panel->UpdateEnable();
  for (int id : moveIds) EXPECT_FALSE(enabled(id)) << id;
  EXPECT_FALSE(enabled(IDC_FRM_CONT_FAST));
  gWorkThread.Flags.WorkRunning = false;
}

TEST_F(FramesPanelWindow, AClickInTheViewPicksTheFrameUnderIt) {
  CFrameDlg* panel = OpenPanel();
  ASSERT_NE(panel, nullptr);
  CKweltView* view = Frame->GetMainView();
  ASSERT_NE(view, nullptr);
  const TPicGeometry g = view->Geometry();
  ASSERT_GT(g.Width, 0);
  // A point over the last rows of the picture: a frame well after frame 1.
  const TViewPoint client{ImageToClient(g, 0, 20), ImageToClient(g, 1, 10)};
  const TViewPoint pic = ClientToImage(g, client);
  int32_t x = 0, y = 0;
  ASSERT_TRUE(PixelToFrameSteps(pic.x, pic.y, Layer->Material, x, y));
  int expected = -1;
  {
    std::lock_guard lock(gFrameSet.Lock);
    expected = PickFrame(gFrameSet.Lists[TR_BMP], x, y);
  }
  ASSERT_GT(expected, 1);
  QTest::mousePress(view->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(client.x, client.y));
  EXPECT_EQ(OpenFramePanel()->CurFrame, expected);
  EXPECT_EQ(Control<CLstEdit>(panel, IDC_FRM_FRAME)->text(), QString::number(expected));
  // Without the panel the click is the selection's again.
  Frame->OnCommand(ID_MANAGE_FRAMES);
  QTest::mousePress(view->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(client.x, client.y));
  EXPECT_EQ(OpenFramePanel(), nullptr);
}

TEST_F(FramesPanelWindow, HidingALayerRebuildsTheContourOfTheVisibleLayers) {
  CFrameDlg* panel = OpenPanel();
  ASSERT_NE(panel, nullptr);
  XOptions.ContLyrs = CONT_LYRS_VISIBLE;
  panel->SelectTrace(FRAME_CHOICE_CONTOUR);
  ASSERT_EQ(OpenFramePanel()->TraceKind, TR_CONT);
  ASSERT_TRUE(gFrameSet.HasFrames(TR_CONT));
  Frame->OnCommand(ID_PANEL_LAYER);
  auto* layers = dynamic_cast<CLayerDlg*>(Frame->Panels().Panel(PANEL_LAYERS));
  ASSERT_NE(layers, nullptr);
  layers->resize(360, 320);
  QApplication::processEvents();
  layers->RenderList();
  const TLyrPanelGeom& g = layers->Geom();
  const int pos = gLayers->GetLyrPos(Layer->Slot);
  const QPoint eye(g.List.left + g.C1 / 2,
                   g.List.top + g.RowTop(pos, gLayers->Count, gLayers->PanelScroll) +
                       g.M.RowHeight / 2);
  // The only visible layer hidden: no layer is left for the contour, which the builder says.
  TScriptedUi ui;
  ui.Answer(IDOK);
  QTest::mouseClick(layers, Qt::LeftButton, {}, eye);
  ASSERT_FALSE(Layer->IsVisible());
  EXPECT_FALSE(gFrameSet.HasFrames(TR_CONT));
  ASSERT_EQ(ui.Shown().size(), 1u);
  EXPECT_EQ(ui.Shown()[0].Text, "No layers found accepted to given selection");
}

TEST_F(FramesPanelWindow, TheContourMoveDialogHoldsThePanelsContourChoicesWhileItIsOpen) {
  CFrameDlg* panel = OpenPanel();
  ASSERT_NE(panel, nullptr);
  XOptions.ContLyrs = CONT_LYRS_CURRENT;
  panel->SelectTrace(FRAME_CHOICE_CONTOUR);
  ASSERT_TRUE(gFrameSet.HasFrames(TR_CONT));
  panel->UpdateEnable();
  auto* layersChoice = Control<CLightButton>(panel, IDC_FRM_CONT_LYRS);
  auto* typeChoice = Control<CLightButton>(panel, IDC_FRM_CONT_TYPE);
  ASSERT_TRUE(layersChoice->isEnabled());
  ASSERT_TRUE(typeChoice->isEnabled());
  {
    CDlgStartContour dialog(Frame.get());
    EXPECT_FALSE(layersChoice->isEnabled());
    EXPECT_FALSE(typeChoice->isEnabled());
  }
  EXPECT_TRUE(layersChoice->isEnabled());
  EXPECT_TRUE(typeChoice->isEnabled());
}

}  // namespace

namespace {

// The marker's fill (0xA0FFB0B0) over a grey pixel leaves red about 50 above green and blue, over
// the highlighted line's fill too (about 64); the line's fill (0x80FFB0B0) alone about 40.
bool ShowsMarkerOverLine(QRgb c) {
  return qRed(c) - qGreen(c) >= 46 && std::abs(qGreen(c) - qBlue(c)) <= 2;
}

TEST_F(FramesPanelWindow, TheViewMarksWhereThePanelsFrameStarts) {
  CFrameDlg* panel = OpenPanel();
  ASSERT_NE(panel, nullptr);
  Control<CLightButton>(panel, IDC_FRM_NEXT)->click();
  const TFramePanelState* s = OpenFramePanel();
  ASSERT_NE(s, nullptr);
  ASSERT_EQ(s->CurFrame, 2);
  CKweltView* view = Frame->GetMainView();
  const TStepPt at = TracePointToDisplay(s->MarkerX, s->MarkerY);
  const TViewPoint px = MachinePosToView(view->MarkerMap(), at.x, at.y);
  ASSERT_TRUE(view->viewport()->rect().contains(px.x, px.y)) << px.x << ", " << px.y;
  const QImage grab = view->viewport()->grab().toImage();
  EXPECT_TRUE(ShowsMarkerOverLine(grab.pixel(px.x, px.y))) << std::hex << grab.pixel(px.x, px.y);
}

}  // namespace
