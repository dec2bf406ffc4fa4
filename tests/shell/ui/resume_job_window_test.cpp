// A raster job on the simulated machine paused by the controller, saved with Save & Exit from
// "Pause & Wait", and the next start of the program in the same home, whose "Resume Job" dialog
// continues the job on the machine, stops it or leaves the program, each as the operator
// presses it. The work-state files are read by the test's own reader (task_run_fixture.h).

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <utility>

#include "document/doc/stone_info.h"
#include "document/layers/layer_mask.h"
#include "link/work_state/work_offsets.h"
#include "shell/ui/task_run_fixture.h"
#include "sim/wire_transcript.h"
#include "support/golden_file.h"
#include "trace/thread/trace_check.h"
#include "views/selection/selection.h"
#include "work/resume/apply_work_state.h"
#include "work/start/assign_offsets.h"

namespace {

// Where the saved record keeps the position the job stopped at (three int32).
constexpr size_t kAtStartPos = 324;
constexpr int kRows = 24;

class ResumeJobWindow : public TTaskRunTest {
 protected:
  // The dialog of the template number while it shows; null when none does.
  static QWidget* ShownDialog(const char* name) {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->objectName() == name && w->isVisible()) return w;
    return nullptr;
  }
  // The operator presses the dialog's button once the event loop runs.
  static void ClickLater(const char* dialog, int button) {
    QTimer::singleShot(0, [dialog, button] {
      QWidget* d = ShownDialog(dialog);
      ASSERT_NE(d, nullptr) << dialog;
      d->findChild<QPushButton*>(QString::number(button))->click();
    });
  }

  // The first run: the engraving of the dot picture starts, the controller pauses it after
  // frame pauseAt and the pause dialog opens. With runOnTo the operator first presses Continue
  // there, the job runs on and pauses again after that frame. Then Save & Exit, which closes
  // the window. The Save & Exit record, read from its file.
  TSavedJob SaveJobAtAPause(int32_t pauseAt, int32_t runOnTo = -1,
                            const std::function<void()>& arrange = {}) {
    CMainFrame& f = OpenPictureJob(kRows);
    if (arrange) arrange();
    TScriptedUi ui;
    CIdleHook idle([&f] { f.OnIdleStep(); });
    Sim.WithWork([pauseAt](TSimWorkModel& m) {
      m.FaultKind = MCMD_ENGRAVE;
      m.Faults.PauseAfter = pauseAt;
    });
    PressStartWhenAsked();
    QTimer::singleShot(0, [&f] { f.OnCommand(ID_WORK_START); });
    EXPECT_TRUE(
        RunLoopUntil([] { return ShownDialog("151") != nullptr; }, std::chrono::seconds(60)))
        << "\"Pause & Wait\" did not open";
    StartAnswer.stop();
    if (runOnTo > 0) {
      EXPECT_EQ(ShownDialog("151")->windowTitle(), "Pause & Wait");
      Sim.WithWork([runOnTo](TSimWorkModel& m) { m.Faults.PauseAfter = runOnTo; });
      ClickLater("151", 1129);
      // The job runs on and the dialog closes by itself, until the second pause.
      EXPECT_TRUE(RunLoopUntil([&f] { return !f.IsPauseDialogOpen(); }, std::chrono::seconds(60)))
          << "the dialog stayed after Continue";
      EXPECT_TRUE(RunLoopUntil(
          [this, pauseAt] {
            const TSimWorkModel m = Sim.WorkSnapshot();
            return !m.Runs.empty() && !m.Runs.back().Actions.empty() &&
                   m.Runs.back().Actions.back().Data.Frame > pauseAt;
          },
          std::chrono::seconds(60)))
          << "the job did not run on";
      EXPECT_TRUE(RunLoopUntil([&f] { return f.IsPauseDialogOpen(); }, std::chrono::seconds(60)))
          << "no second pause";
    }
    ClickLater("151", 1084);
    EXPECT_TRUE(RunLoopUntil([&f] { return !f.isVisible(); }, std::chrono::seconds(60)))
        << "Save & Exit did not close the window";
    JoinWorkThread();
    EXPECT_TRUE(ui.Shown().empty());
    TSavedJob exitRecord;
    for (int i : {0, 1}) {
      const TSavedJob job = ReadSaved(i);
      if (job.At(kAtSaveExit) == 1) exitRecord = job;
    }
    EXPECT_FALSE(exitRecord.Bytes.empty()) << "no Save & Exit record";
    return exitRecord;
  }

  // The program started again (StartAgain) on the same machine, shown: its first idle step
  // opens "Resume Job".
  static void OpenResumeDialog(CMainFrame& next) {
    XOptions.MxPort = kPort;
    XOptions.IsReturnFinish = 0;
    XOptions.IsLogFile = 0;
    next.show();
    next.OnIdleStep();
    EXPECT_TRUE(next.IsResumeDialogOpen());
    EXPECT_NE(ShownDialog("153"), nullptr);
  }

  // Both work-state files as they are now.
  static std::vector<std::vector<uint8_t>> BothFiles() {
    return {ReadSaved(0).Bytes, ReadSaved(1).Bytes};
  }
};

// The acceptance run: paused by the controller, run on, paused again and saved with Save &
// Exit; at the next start "Resume Job"'s Continue gives the machine the zero point and the
// saved frame's start point, reads the position and engraves from the saved frame with no
// positioning move; the rows are the trace's from there on.
TEST_F(ResumeJobWindow, ContinueEngravesTheSavedRasterJobOnFromItsFrameWithoutAMove) {
  const TSavedJob saved = SaveJobAtAPause(3, 9);
  const int32_t frame = saved.At(kAtFrame);
  ASSERT_GT(frame, 9) << "saved after the second pause";
  const TWpz zero{saved.At(kAtWZero), saved.At(kAtWZero + 4), saved.At(kAtWZero + 8)};

  CMainFrame& next = StartAgain();
  TScriptedUi ui;
  OpenResumeDialog(next);
  CIdleHook idle([&next] { next.OnIdleStep(); });
  TLayer* layer = gLayers->GetLyrAt(-1);
  // Where the saved frame starts on the machine, as the dialog's offsets place it.
  TStepPt start;
  ASSERT_EQ(GetTraceFramePos(-1, TR_BMP, frame, start), 1);
  const TWorkOffsets o = gWorkOffsets;
  const int32_t startX = start.x + zero.X - o.PtWpzSteps.x + o.PtImgSteps.x;
  const int32_t startY = start.y + zero.Y - o.PtWpzSteps.y + o.PtImgSteps.y;
  const size_t runsBefore = Sim.WorkSnapshot().Runs.size();
  const size_t exchangesBefore = Sim.Snapshot().Exchanges.size();

  ClickLater("153", 1129);
  ASSERT_TRUE(
      RunLoopUntil([&next] { return !next.IsResumeDialogOpen(); }, std::chrono::seconds(60)))
      << "the dialog stayed";
  ASSERT_TRUE(RunEvents(std::chrono::seconds(60))) << "the job did not end";
  JoinWorkThread();

  const TSimWorkModel machine = Sim.WorkSnapshot();
  const std::vector<TSimCommandRun> runs(machine.Runs.begin() + static_cast<long>(runsBefore),
                                         machine.Runs.end());
  ASSERT_EQ(runs.size(), 1u) << "the engraving alone, no positioning move";
  const TSimCommandRun& engraving = runs[0];
  EXPECT_EQ(engraving.Kind, MCMD_ENGRAVE);
  EXPECT_TRUE(engraving.Ended);
  EXPECT_EQ(engraving.End.Err, OE_END);
  EXPECT_EQ(engraving.Start.X, startX);
  EXPECT_EQ(engraving.Start.Y, startY);
  EXPECT_EQ(engraving.Start.Z, saved.At(kAtStartPos + 8));
  EXPECT_EQ(Sim.Snapshot().Wpz, (std::array<int32_t, 3>{zero.X, zero.Y, zero.Z}));
  EXPECT_EQ(gWorkThread.Results.MCmdExitCode, EXIT_DONE);
  // The rows from the saved frame on, each the trace's.
  const std::vector<int32_t> lines = CheckRows(layer, engraving);
  std::vector<int32_t> expected;
  for (int32_t line : TraceLines())
    if (line >= frame) expected.push_back(line);
  EXPECT_FALSE(expected.empty());
  EXPECT_EQ(lines, expected);
  EXPECT_TRUE(ui.Shown().empty());

  const std::vector<TSimExchange> all = Sim.Snapshot().Exchanges;
  const std::vector<TSimExchange> resumed(all.begin() + static_cast<long>(exchangesBefore),
                                          all.end());
  EXPECT_TRUE(MatchesGolden(
      "wire/resumed_raster.txt",
      WireTranscript(
          {"\"Resume Job\"'s Continue at the next start after Save & Exit: a 40 x 24 dot",
           "picture's raster job, impact engraving, paused by the controller after",
           "frames 3 and 9 and saved; the machine is given the zero point and the",
           "saved frame's start point, read, and engraves on from that frame."},
          resumed)));
}

// The record Save & Exit leaves holds what the main frame showed and how the layer was worked:
// the work region with its proportion lock, the workpiece, the trace's speed and the layer's
// inverted mask. The next start finds the same workpiece, so the job is offered again, and the
// layer takes its mask and the trace's speed back.
TEST_F(ResumeJobWindow, TheSavedJobKeepsTheWorkDisplayTheTraceSpeedAndTheMaskForTheNextStart) {
  const std::string mask = Home.Path + "/mask.bmp";
  const TSavedJob saved = SaveJobAtAPause(4, -1, [&mask] {
    TStoneInfo& stone = gDoc->Stone;
    stone.ZeroX = 1600;
    stone.ZeroY = 3200;
    stone.Width = 1600000;
    stone.Height = 960000;
    // The work region is the whole workpiece.
    gSelection.Rect = {0, 0, 1600000, 960000};
    gSelection.Layer = SEL_WORK_UNITS;
    SetProportionLock(true, 3.0, 2.0);
    // A mask of zeros, inverted, leaves every dot as it is.
    TLayer& layer = *gLayers->GetLyrAt(-1);
    ASSERT_TRUE(WritePicture(mask, 40, kRows, [](int, int) { return 0; }));
    ASSERT_EQ(OpenLyrMask(layer.Slot, MASK_NO_ASK, mask, nullptr, nullptr), 1);
    layer.MaskState = TMaskState{1, 1};
  });
  ASSERT_EQ(saved.Bytes.size(), kWorkStateFileSize);
  const std::pair<size_t, int32_t> fields[] = {
      {356, 0},     {360, 0},        {364, 1600000}, {368, 960000},      {372, SEL_WORK_UNITS},
      {376, 1},     {3528, 1600000}, {3532, 960000}, {3536, STONE_RECT}, {3540, ZP_LT},
      {3544, 1600}, {3548, 3200},    {3820, 3000},   {3824, 3000},       {3832, 1},
      {3836, 1},
  };
  for (const auto& [at, value] : fields) EXPECT_EQ(saved.At(at), value) << "@" << at;
  double locked[2] = {};
  std::memcpy(locked, saved.Bytes.data() + 380, sizeof locked);
  EXPECT_EQ(locked[0], 3.0);
  EXPECT_EQ(locked[1], 2.0);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(saved.Bytes.data() + 3840)), mask);

  CMainFrame& next = StartAgain();
  TScriptedUi ui;
  OpenResumeDialog(next);
  EXPECT_TRUE(ui.Shown().empty()) << "the workpiece is the saved one";
  const TLayer* layer = gLayers->GetLyrAt(-1);
  ASSERT_NE(layer, nullptr);
  EXPECT_EQ(layer->MaskSrcPath, mask);
  EXPECT_EQ(layer->MaskState.IsMaskOn, 1);
  EXPECT_EQ(layer->MaskState.MaskMode, 1);
  // The job's material comes back with its step; the trace's feed of 3000 mm/min needs more
  // dots a second at that step than the machine gives, so the speed is the fastest it gives.
  EXPECT_EQ(layer->Material.CpStep, 1600);
  const int fastest = layer->Material.GetMaxFreq(&XOptions);
  EXPECT_LE(layer->Material.F, fastest + 1);
  EXPECT_GE(layer->Material.F, fastest * 95 / 100);
  EXPECT_LT(layer->Material.V, 3000);
}

// A workpiece changed between the runs refuses the saved job: the start-up tells why and
// deletes both files.
TEST_F(ResumeJobWindow, AWorkpieceChangedBeforeTheNextStartRefusesTheSavedJob) {
  SaveJobAtAPause(4);
  CMainFrame& next = StartAgain();
  gDoc->Stone.Width += 16000;
  TScriptedUi ui;
  ui.Answer(IDOK);
  XOptions.MxPort = kPort;
  XOptions.IsLogFile = 0;
  next.show();
  next.OnIdleStep();
  EXPECT_FALSE(next.IsResumeDialogOpen());
  ASSERT_EQ(ui.Shown().size(), 1u);
  EXPECT_EQ(ui.Shown()[0].Text, "Can't resume work cancelled:\n" + LoadStr(WS_ERR_WORKPIECE));
  EXPECT_FALSE(Exists(kWorkStateFiles[0]));
  EXPECT_FALSE(Exists(kWorkStateFiles[1]));
}

// Stop keeps the job only as a stopped one: the program stays, file 0 holds it stopped, and
// the next start offers nothing while "Continue work" can still take it up.
TEST_F(ResumeJobWindow, StopKeepsTheJobForContinueWorkAndTheNextStartOffersNothing) {
  const TSavedJob saved = SaveJobAtAPause(4);
  CMainFrame& next = StartAgain();
  TScriptedUi ui;
  OpenResumeDialog(next);
  const size_t runsBefore = Sim.WorkSnapshot().Runs.size();
  ClickLater("153", 1083);
  ASSERT_TRUE(
      RunLoopUntil([&next] { return !next.IsResumeDialogOpen(); }, std::chrono::seconds(10)));
  EXPECT_TRUE(RunLoopUntil([] { return ShownDialog("153") == nullptr; }, std::chrono::seconds(10)));
  EXPECT_TRUE(next.isVisible());
  EXPECT_EQ(Sim.WorkSnapshot().Runs.size(), runsBefore) << "the machine was not asked";
  const TSavedJob kept = ReadSaved(0);
  ASSERT_EQ(kept.Bytes.size(), kWorkStateFileSize);
  EXPECT_EQ(kept.At(kAtSaveExit), 0);
  EXPECT_EQ(kept.At(kAtStopExit), 1);
  EXPECT_EQ(kept.At(kAtFrame), saved.At(kAtFrame));
  EXPECT_EQ(kept.Picture(), Picture);
  EXPECT_FALSE(Exists(kWorkStateFiles[1]));
  EXPECT_TRUE(next.CommandUi(ID_CONTINUE_WORK, next.CommandState()).Enabled);
  EXPECT_TRUE(ui.Shown().empty());

  CMainFrame& after = StartAgain();
  TScriptedUi ui2;
  after.OnIdleStep();
  EXPECT_TRUE(ui2.Shown().empty()) << "no question 111";
  EXPECT_FALSE(after.IsResumeDialogOpen());
  EXPECT_EQ(ShownDialog("153"), nullptr);
  ASSERT_TRUE(gWorkExec.WorkStateBuf);
  EXPECT_EQ(gWorkExec.WorkStateBuf->IsStopExit, 1);
  EXPECT_EQ(ReadSaved(0).Bytes, kept.Bytes);
  // The stopped job's picture is opened as the operator does before "Continue work".
  ASSERT_NE(gDoc->OpenFile(Picture, 0), 0);
  ASSERT_EQ(CheckIfBmpTraceExists(TRACE_WAIT, -1), 1);
  EXPECT_TRUE(after.CommandUi(ID_CONTINUE_WORK, after.CommandState()).Enabled);
}

// Exit closes the program without asking anything, also over a changed picture, and keeps
// both files: the next start offers the job again.
TEST_F(ResumeJobWindow, ExitClosesTheProgramAndTheNextStartOffersTheJobAgain) {
  SaveJobAtAPause(4);
  CMainFrame& next = StartAgain();
  TScriptedUi ui;
  OpenResumeDialog(next);
  const std::vector<std::vector<uint8_t>> files = BothFiles();
  gLayers->ModifiedMask = 1;
  ClickLater("153", 1084);
  ASSERT_TRUE(RunLoopUntil([&next] { return !next.isVisible(); }, std::chrono::seconds(10)))
      << "the program did not close";
  EXPECT_FALSE(next.IsResumeDialogOpen());
  EXPECT_TRUE(ui.Shown().empty()) << "no save question";
  EXPECT_EQ(BothFiles(), files);

  CMainFrame& again = StartAgain();
  TScriptedUi ui2;
  again.OnIdleStep();
  EXPECT_TRUE(again.IsResumeDialogOpen());
  EXPECT_TRUE(ui2.Shown().empty());
}

}  // namespace
