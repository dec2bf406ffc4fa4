// The Frames panel's machine moves in the main frame, run on the simulated controller over the
// port's pseudo-terminal: a grey picture with its raster trace ready, the panel open on it,
// "Move tool to the beginning of the current frame" asks about the workpiece zero point the
// first time only ("Set worpiece zero point", kept) and moves; "Move to workpiece zero point"
// moves to 0, 0, 0 by the Z rules.
// The wire exchange of the moves is kept as a transcript.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <fstream>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "common/files/data_folder.h"
#include "common/setup/setup_state.h"
#include "common/ui/light_button.h"
#include "common/units/step_units.h"
#include "document/layers/layer_flags.h"
#include "document/seams/toolpath_services.h"
#include "document/work_layers/work_layer_sequence.h"
#include "link/serial/rs_channel.h"
#include "link/usb/usb_link.h"
#include "link/wire/mx_cmd_block.h"
#include "link/wire/mx_codes.h"
#include "link/worker/start_work.h"
#include "link/worker/work_thread.h"
#include "shell/command_ids.h"
#include "shell/ui/frame_fixture.h"
#include "shell/ui/idle_hook.h"
#include "shell/ui/main_frame.h"
#include "shell/ui/tool_panels.h"
#include "sim/sim_work_controller.h"
#include "sim/wire_transcript.h"
#include "support/com_port_file.h"
#include "support/golden_file.h"
#include "support/scripted_ui.h"
#include "support/test_clocks.h"
#include "support/ui/modal_answerer.h"
#include "support/ui/run_loop.h"
#include "trace/frame_set.h"
#include "trace/thread/trace_thread.h"
#include "trace/thread/trace_thread_test_env.h"
#include "trace/trace_kinds.h"
#include "work/cstart/start_contour_choices.h"
#include "work/exec/work_exec.h"
#include "work/frames/frame_contour.h"
#include "work/frames/frame_panel_state.h"
#include "work/frames/frame_panel_work.h"
#include "work/moves/move_flags.h"
#include "work/moves/move_trace.h"
#include "work/start/process_start.h"
#include "work/start/work_start.h"
#include "work/trace_rows_check.h"
#include "work/ui/frame_dlg.h"

namespace {

constexpr int kFrameMovesPort = 7;

// "Set worpiece zero point": "1. Do not change WPZ".
void KeepZeroPoint(QWidget* modal) {
  EXPECT_EQ(modal->objectName(), "420");
  auto* button = modal->findChild<QPushButton*>("7");
  ASSERT_NE(button, nullptr);
  button->click();
}

class FrameMovesWindow : public TFrameTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(Sim.Line().IsOpen());
    AnswerModalsInTest();
    gFrameSet.Reset(false);
    gFrameSet.Reason = TRC_STARTED;
    gWorkThread.Reset();
    ResetWorkExec();
    // A panel opens on the raster trace, whatever an earlier panel showed last.
    SetLastFrameChoice(-1);
    InitMxUsb();
    PointComPort(kFrameMovesPort, Sim.PortPath());
    Sim.With([](TSimModel& m) {
      m.TextCount = 3;
      m.TextBlock = {'M', '3', '2'};
      m.HubState = HS_READY;
      m.State.X = 5000;
      m.State.Y = 3000;
      m.State.Z = -200;
      // The machine knows its reference point: no reference move is asked for.
      m.State.Flags = MXS_REF_KNOWN;
    });
    Sim.StartMachine();
    Frame = std::make_unique<CMainFrame>();
    Frame->OnCreate();
    XOptions.Mode = MD_ENGRAVE;
    XOptions.BoardIC = 0;
    XOptions.IsLaserEngrave = 0;
    // Absolute coordinates: the move to the zero point is offered.
    XOptions.IsAbsCoords = 1;
    XOptions.IsLogFile = 0;
    XOptions.MxPort = kFrameMovesPort;
    Layer = &MakeDotLayer(40, 12);
    gLayers->ModifiedMask = 0;
    Frame->show();
    // The first idle pass after the window shows arranges the panels, before the operator can
    // open one.
    Frame->OnIdleStep();
    // The raster trace is built and waited for as a start does, so that the moves find it
    // current and show no wait box.
    SetLyr_Work(Layer);
    ASSERT_EQ(CheckWorkTrace(), 1);
    ASSERT_TRUE(gFrameSet.HasFrames(TR_BMP));
    Idle = std::make_unique<CIdleHook>([this] { Frame->OnIdleStep(); });
  }
  void TearDown() override {
    gWorkThread.Flags.StopWorkFlag = true;
    gWorkThread.Handshake.RsErrStopFlag = true;
    RunEvents(std::chrono::seconds(10));
    JoinWorkThread();
    EndTraceThread();
    Idle.reset();
    Frame.reset();
    SetLastFrameChoice(-1);
    StopFramePanelContour();
    gWorkThread.Reset();
    ResetWorkExec();
    ResetRsLayer();
    gFrameSet.Reset(false);
    gFrameSet.Reason = TRC_STARTED;
  }

  // Qt's events with the idle passes until no command runs or waits to be finished; false
  // when that took longer than the limit.
  bool RunEvents(std::chrono::milliseconds limit) {
    return RunLoopThenUntil([] { return !TaskBusy(); }, limit);
  }

  // A visible drawing of a 5 mm square, its top-left corner x mm right of the picture's.
  void AddDrawing(int x) {
    const int slot = gLayers->NewLyr(gLayers->Count, LF_VECTOR);
    TLayer& l = gLayers->GetLyr(slot);
    l.Flags |= LF_VISIBLE;
    l.Material.MtMode = MT_VECTOR;
    l.Material.SetName("cut");
    l.VecPath = std::make_shared<TVecPath>();
    l.VecPath->points = {{0, 0}, {5000, 0}, {5000, 5000}, {0, 5000}, {0, 0}};
    l.VecPath->types = {0, 1, 1, 1, 1};
    l.VecW = l.VecH = 5000;
    l.SrcPath = GetDataPath("square" + std::to_string(slot) + ".kvx");
    l.X = x * 16000;
    gLayers->ModifiedMask = 0;
  }
  // A pocket of 20 x 10 mm read as the milling toolpath.
  static bool LoadPocketToolpath() {
    const std::string path = GetDataPath("pocket.tap");
    std::ofstream(path) << "G0 X0 Y0\nG1 X20 Y0 F600\nX20 Y10\nX0 Y10\nX0 Y0\nX20 Y5\n";
    return ToolpathServices().ReadToolpath(path, false, -1) == 0 &&
           ToolpathServices().GetToolpathCmdCount() > 0;
  }

  CFrameDlg* OpenPanel() {
    Frame->OnCommand(ID_MANAGE_FRAMES);
    return dynamic_cast<CFrameDlg*>(Frame->Panels().Panel(PANEL_FRAMES));
  }
  static CLightButton* Button(CFrameDlg* panel, int id) {
    return panel->findChild<CLightButton*>(QString::number(id));
  }
  // A click as the operator makes it, and the move it started run to its end.
  void ClickAndRun(CFrameDlg* panel, int id) {
    CLightButton* b = Button(panel, id);
    ASSERT_NE(b, nullptr);
    ASSERT_TRUE(b->isEnabled()) << "button " << id;
    b->click();
    ASSERT_TRUE(RunEvents(std::chrono::seconds(60))) << "the move did not end";
    JoinWorkThread();
    ASSERT_TRUE(Sim.WaitIdle());
    EXPECT_EQ(gWorkThread.Results.MCmdExitCode, EXIT_DONE);
  }

  TScaledClock Clock{1};
  TSimWorkController Sim;
  std::unique_ptr<CMainFrame> Frame;
  std::unique_ptr<CIdleHook> Idle;
  TLayer* Layer = nullptr;
};

TEST_F(FrameMovesWindow, FrameMoveAsksOnceAndZeroPointMoveRunsOnTheMachine) {
  TScriptedUi ui;
  CFrameDlg* panel = OpenPanel();
  ASSERT_NE(panel, nullptr);
  ASSERT_EQ(Frame->GetFramePanelMode(), TR_BMP);
  ASSERT_NE(OpenFramePanel(), nullptr);
  EXPECT_TRUE(OpenFramePanel()->AskWpz) << "a new panel asks before its first move";

  // The first move to the frame asks about the zero point (kept) and moves.
  {
    TModalAnswerer keep([](QWidget* modal) { KeepZeroPoint(modal); });
    ClickAndRun(panel, IDC_FRM_GOTO);
  }
  EXPECT_FALSE(OpenFramePanel()->AskWpz) << "asked once";
  TSimWorkModel machine = Sim.WorkSnapshot();
  ASSERT_EQ(machine.RunKinds(), (std::vector<int>{MCMD_MOVEPOS}));
  EXPECT_TRUE(machine.Runs[0].Ended);
  EXPECT_EQ(machine.Runs[0].End.Err, OE_END);

  // On the next frame a second click does not ask again and moves there.
  Button(panel, IDC_FRM_NEXT)->click();
  ASSERT_EQ(OpenFramePanel()->CurFrame, 2);
  ClickAndRun(panel, IDC_FRM_GOTO);
  EXPECT_FALSE(OpenFramePanel()->AskWpz);
  machine = Sim.WorkSnapshot();
  ASSERT_EQ(machine.RunKinds(), (std::vector<int>{MCMD_MOVEPOS, MCMD_MOVEPOS}));

  // The move to the workpiece zero point.
  ClickAndRun(panel, IDC_FRM_WPZ);
  EXPECT_EQ(gWorkExec.MovePos.Flags & (ZWPZ | OUTZSW), ZWPZ | OUTZSW);
  machine = Sim.WorkSnapshot();
  // The tool stands over the zero point; the engraving mode keeps its height.
  const TWpz zero = Frame->GetWZero();
  EXPECT_EQ(machine.Runs.back().End.X, zero.X);
  EXPECT_EQ(machine.Runs.back().End.Y, zero.Y);
  EXPECT_EQ(machine.Runs.back().End.Z, machine.Runs.back().Start.Z);
  ASSERT_EQ(machine.RunKinds(), (std::vector<int>{MCMD_MOVEPOS, MCMD_MOVEPOS, MCMD_MOVEPOS}));
  for (const TSimCommandRun& r : machine.Runs) EXPECT_EQ(r.End.Err, OE_END);
  EXPECT_TRUE(Frame->IsFramePanelOpen()) << "the panel stays open";
  EXPECT_TRUE(ui.Shown().empty());

  EXPECT_TRUE(MatchesGolden(
      "wire/frame_moves.txt",
      WireTranscript(
          {"The Frames panel's moves in the main frame, engraving mode, absolute coordinates:",
           "\"Move tool to the beginning of the current frame\" on frames 1 and 2 of the raster",
           "trace of a 40 x 12 dot picture (the zero point kept), then \"Move to workpiece",
           "zero point\"; the machine stands at x 5000, y 3000, z -200 at first, referenced."},
          Sim.Snapshot().Exchanges)));
}

TEST_F(FrameMovesWindow, AContourStartShowsThePanelOnItsContourAndAFailedOneLeavesNone) {
  TScriptedUi ui;
  XOptions.ContLyrs = CONT_LYRS_CURRENT;
  ASSERT_FALSE(Frame->IsFramePanelOpen());
  ASSERT_TRUE(ShowFramePanelContour());
  EXPECT_TRUE(Frame->IsFramePanelOpen());
  EXPECT_EQ(Frame->GetFramePanelMode(), TR_CONT);
  EXPECT_TRUE(gFrameSet.HasFrames(TR_CONT));
  Frame->OnCommand(ID_MANAGE_FRAMES);
  ASSERT_FALSE(Frame->IsFramePanelOpen());

  // The contour move opens the panel for itself; Cancel in the move dialog leaves no panel
  // behind.
  {
    TModalAnswerer cancel([](QWidget* dialog) {
      ASSERT_EQ(dialog->objectName(), "423");
      auto* button = dialog->findChild<QAbstractButton*>(QString::number(IDCANCEL));
      ASSERT_NE(button, nullptr);
      button->click();
    });
    EXPECT_EQ(PrepareStartWork(TR_CONT, MINF_RDPOS, 0, 1), 0);
  }
  EXPECT_FALSE(Frame->IsFramePanelOpen());
  EXPECT_EQ(OpenFramePanel(), nullptr);
  EXPECT_EQ(ContourLitButton(), CONT_LIT_FORWARD) << "the move was to run forwards";
  ASSERT_TRUE(RunEvents(std::chrono::seconds(30)));
  EXPECT_TRUE(Sim.WorkSnapshot().Runs.empty()) << "nothing moved";
  EXPECT_TRUE(ui.Shown().empty());
}

// Forward in the contour move dialog runs the contour on the machine; the command block tells
// the controller whether the sensor follows the outline. The start runs with the dialog
// answered Forward; the flags of the contour command the controller received, with the dialog
// opened (flags 0 when no contour command came).
uint32_t RunContourForward(TSimWorkController& sim, const std::function<int()>& start,
                           const std::function<bool(std::chrono::milliseconds)>& runEvents,
                           std::string* shown = nullptr) {
  sim.With([](TSimModel& m) {
    TSetupState s;
    LoadSetupFromOptions(s, XOptions);
    m.SetSetup(s);
    m.CmdBlocks.clear();
  });
  bool opened = false;
  {
    TModalAnswerer forward([&](QWidget* dialog) {
      ASSERT_EQ(dialog->objectName(), "423");
      opened = true;
      if (shown)
        for (const QLabel* label : dialog->findChildren<QLabel*>())
          *shown += label->text().toStdString() + "\n";
      auto* button = dialog->findChild<QAbstractButton*>(QString::number(IDYES));
      ASSERT_NE(button, nullptr);
      button->click();
    });
    EXPECT_EQ(start(), 1);
  }
  EXPECT_TRUE(opened);
  EXPECT_TRUE(runEvents(std::chrono::seconds(60))) << "the contour move did not end";
  JoinWorkThread();
  EXPECT_TRUE(sim.WaitIdle());
  const std::vector<TMCmdBytes> blocks = sim.Snapshot().CmdBlocks;
  const auto vector = std::find_if(blocks.begin(), blocks.end(), [](const TMCmdBytes& b) {
    return DeserializeMCmdBlock(b).MCmd == MCMD_VECTOR;
  });
  if (vector == blocks.end()) return 0;
  return DeserializeMCmdBlock(*vector).Flags;
}

TEST_F(FrameMovesWindow, ForwardInTheContourDialogRunsTheContourWithTheTipInTheCommandBlock) {
  struct TCase {
    const char* What;
    int Laser;
    bool Sensor;
  };
  const TCase cases[] = {{"impact engraving: the tool tip", 0, false},
                         {"laser engraving: the sensor", 1, true}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.What);
    TScriptedUi ui;
    XOptions.IsLaserEngrave = c.Laser;
    XOptions.ContLyrs = CONT_LYRS_WPIECE;
    const uint32_t flags = RunContourForward(
        Sim, [] { return PrepareStartWork(TR_CONT, MINF_RDPOS, 0, 1); },
        [this](std::chrono::milliseconds limit) { return RunEvents(limit); });
    EXPECT_NE(flags & MC_CONTOUR, 0u) << "the contour was run";
    EXPECT_EQ((flags & MC_CONTOUR_SENSOR) != 0, c.Sensor);
    EXPECT_TRUE(ui.Shown().empty());
  }
}

// The contour move in milling goes around the toolpath's working moves; with the sensor
// following the outline the command block carries the sensor flag.
TEST_F(FrameMovesWindow, AMillingContourMoveByTheSensorCarriesTheSensorFlag) {
  TScriptedUi ui;
  XOptions.Mode = MD_MILL;
  XOptions.MillContTipOfs = 1;
  ASSERT_TRUE(LoadPocketToolpath());
  ASSERT_NE(BuildContourTrace(false, nullptr), 0);
  // The start read the machine's position before the dialog, as a start from the menu does.
  TMxState& pos = gWorkThread.Results.MCmdEndCoords.State;
  pos.X = 5000;
  pos.Y = 3000;
  pos.Z = -200;
  const uint32_t flags = RunContourForward(
      Sim, [] { return ProcessStartWork(MCMD_MOVEPOS, TR_CONT, 1, MINF_RDPOS, 0); },
      [this](std::chrono::milliseconds limit) { return RunEvents(limit); });
  EXPECT_NE(flags & MC_CONTOUR, 0u) << "the contour was run";
  EXPECT_NE(flags & MC_CONTOUR_SENSOR, 0u);
  EXPECT_TRUE(ui.Shown().empty());
}

// Ctrl-F9 over a layout of a picture and a drawing 30 mm to its right: the dialog shows the
// length and time of the outline around both, and Forward moves to its first frame and runs the
// machine along it.
TEST_F(FrameMovesWindow, TheContourMoveOverTwoLayersShowsItsRealLengthAndRunsAroundBoth) {
  TScriptedUi ui;
  AddDrawing(30);
  XOptions.ContLyrs = CONT_LYRS_VISIBLE;
  std::string shown;
  const uint32_t flags = RunContourForward(
      Sim, [] { return PrepareStartWork(TR_CONT, MINF_RDPOS, 0, 1); },
      [this](std::chrono::milliseconds limit) { return RunEvents(limit); }, &shown);
  EXPECT_NE(flags & MC_CONTOUR, 0u) << "the contour was run";
  // Around the picture (4 x 1.2 mm, its run-ups beside it) and the 5 mm square 30 mm away:
  // more than the 26 mm between them there and back.
  EXPECT_GT(gFrameSet.ContLenMm, 2 * 26.0);
  EXPECT_GT(gFrameSet.ContTimeMs, 0);
  EXPECT_NE(shown.find(CurrentContourMoveText()), std::string::npos) << shown;
  const TSimWorkModel machine = Sim.WorkSnapshot();
  ASSERT_EQ(machine.RunKinds(), (std::vector<int>{MCMD_MOVEPOS, MCMD_VECTOR}));
  for (const TSimCommandRun& r : machine.Runs) EXPECT_EQ(r.End.Err, OE_END);
  // The move ends where the contour starts, and the closed contour ends there again.
  EXPECT_EQ(machine.Runs[1].Start.X, machine.Runs[0].End.X);
  EXPECT_EQ(machine.Runs[1].Start.Y, machine.Runs[0].End.Y);
  EXPECT_EQ(machine.Runs[1].End.X, machine.Runs[0].End.X);
  EXPECT_EQ(machine.Runs[1].End.Y, machine.Runs[0].End.Y);
  // The frames reach from the picture's left run-up to the far side of the drawing, 35 mm
  // right of the picture, within a cell of the contour grid (0.4 mm).
  int32_t minX = INT32_MAX, maxX = INT32_MIN;
  {
    std::lock_guard lock(gFrameSet.Lock);
    const TFrameList& list = gFrameSet.Lists[TR_CONT];
    for (int i = 0; i < list.GetCount(); ++i) {
      TFrame f;
      ASSERT_TRUE(list.GetFrame(i, f));
      minX = std::min(minX, f.x);
      maxX = std::max(maxX, f.x);
    }
  }
  const double mmPerStep = GetAxisStepLen(0) / 16000.0;
  EXPECT_LT(minX * mmPerStep, -0.4);
  EXPECT_NEAR(maxX * mmPerStep, 35.0, 0.4);
  EXPECT_TRUE(ui.Shown().empty());
}

// Ctrl-F9 in milling builds the toolpath's contour and reaches the contour move dialog.
TEST_F(FrameMovesWindow, CtrlF9InMillingReachesTheContourMoveDialog) {
  TScriptedUi ui;
  XOptions.Mode = MD_MILL;
  Frame->SetModeMenu(MD_MILL);
  // The tool stands away from the zero point: no warning about that here.
  XOptions.IsShowWarnMillWpz = 0;
  ASSERT_TRUE(LoadPocketToolpath());
  bool opened = false;
  {
    TModalAnswerer cancel([&](QWidget* dialog) {
      ASSERT_EQ(dialog->objectName(), "423");
      opened = true;
      auto* button = dialog->findChild<QAbstractButton*>(QString::number(IDCANCEL));
      ASSERT_NE(button, nullptr);
      button->click();
    });
    Frame->OnCommand(ID_MOVE_ALONG_CONTOUR);
    ASSERT_TRUE(RunEvents(std::chrono::seconds(30)));
  }
  EXPECT_TRUE(opened);
  // The pocket's outline: 20 x 10 mm.
  EXPECT_NEAR(gFrameSet.ContLenMm, 60.0, 4 * 0.4);
  ASSERT_TRUE(RunEvents(std::chrono::seconds(30)));
  EXPECT_TRUE(ui.Shown().empty());
}

TEST_F(FrameMovesWindow, AFrameMoveWaitingForTheReferenceGoesOnToThePanelsFrame) {
  TScriptedUi ui;
  Sim.With([](TSimModel& m) { m.State.Flags = 0; });
  XOptions.IsEndSwOn = 1;
  CFrameDlg* panel = OpenPanel();
  ASSERT_NE(panel, nullptr);
  Button(panel, IDC_FRM_NEXT)->click();
  ASSERT_EQ(OpenFramePanel()->CurFrame, 2);
  // The zero point is kept; "Go to the Machine Reference Point?": yes; the move to the frame
  // follows the reference move.
  ui.Answer(IDOK);
  {
    TModalAnswerer keep([](QWidget* modal) { KeepZeroPoint(modal); });
    ClickAndRun(panel, IDC_FRM_GOTO);
  }
  ASSERT_EQ(ui.Shown().size(), 1u);
  const TSimWorkModel machine = Sim.WorkSnapshot();
  ASSERT_EQ(machine.RunKinds(), (std::vector<int>{MCMD_MOVEPOS, MCMD_MOVEPOS}));
  for (const TSimCommandRun& r : machine.Runs) EXPECT_EQ(r.End.Err, OE_END);
  EXPECT_EQ(OpenFramePanel()->CurFrame, 2);
}

}  // namespace
