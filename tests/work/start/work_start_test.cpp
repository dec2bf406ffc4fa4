// The Start command and the checks of PrepareStartWork.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <string>

#include "common/options/options_record.h"
#include "common/texts/string_table.h"
#include "document/doc/kwelt_doc.h"
#include "link/wire/mx_codes.h"
#include "support/test_scan_grid.h"
#include "surface/grid/scan_grid.h"
#include "views/selection/selection.h"
#include "work/moves/move_flags.h"
#include "work/moves/move_machine.h"
#include "work/start/start_test_env.h"
#include "work/start/work_start.h"

namespace {

class WorkStartTest : public TStartTest {
 protected:
  // Only the texts of the message boxes shown.
  std::vector<std::string> Texts() const {
    std::vector<std::string> out;
    for (const auto& s : Ui.Shown()) out.push_back(s.Text);
    return out;
  }
  // Reads the trace the start wrote into the global work command, not the one shown in the dialog.
  int32_t TaskTraceId() const { return gWorkThread.Command.TaskTraceId; }
  int32_t TaskStartFrame() const { return gWorkThread.Command.TaskStartFrame; }
};

TEST_F(WorkStartTest, StartWhileWorkRunsOrIsPendingDoesNothing) {
  AddPictureLayer();
  InstallRasterFrames(3);
  for (const bool running : {true, false}) {
    SCOPED_TRACE(running ? "running" : "pending");
    gWorkThread.Flags.WorkRunning = running;
    gWorkThread.Flags.StartPending = !running;
    // Exactly one of the two flags is set in each pass, so each has to refuse the start by itself.
    gWorkExec.NextAction = NEXTACTION_ENGR;
    // The menu command and PrepareStartWork are both called, because each must refuse by itself; a
    // box, call or dialog from either would show in the shared records below.
    OnWorkStart();
    EXPECT_EQ(PrepareStartWork(TR_BMP, MINF_SETWPZ, CHKABS, 1), 0);
    EXPECT_TRUE(Ui.Shown().empty());
    EXPECT_TRUE(Calls.Calls.empty());
    EXPECT_TRUE(Window.Dialogs.empty());
    // The refused start leaves the running task's chain alone.
    EXPECT_EQ(gWorkExec.NextAction, NEXTACTION_ENGR);
  }
}

TEST_F(WorkStartTest, EngravingStartRefusals) {
  struct TCase {
    const char* Name;
    bool Visible;       // the picture layer is visible
    bool OtherVisible;  // a second, visible layer above it (not current)
    bool DataAcq;
    int MxPort;
    int TextId;
  };
  // A hidden layer gives 429 when nothing else is visible, but 652 when another layer is. Data
  // acquisition is refused with the same text on port 0 and port 3, with a visible layer in both
  // rows so that the layer checks pass first.
  const TCase cases[] = {
      {"no visible layer", false, false, false, 1, 429},
      {"current layer hidden", false, true, false, 1, 652},
      {"data acquisition on the automatic port", true, false, true, 0, 679},
      {"data acquisition without a USB machine", true, false, true, 3, 679},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // Drops the layers of the row before; a visible one left over would turn the 429 case into the
    // 652 case.
    ResetLayers();
    const int slot = AddPictureLayer();
    if (c.OtherVisible) AddPictureLayer();
    // Makes the first layer current by its position in the table, since the slot and the position
    // are different numbers and a second layer may have been added after it.
    gLayers->SetCurLyr(gLayers->GetLyrPos(slot), true);
    if (!c.Visible) gLayers->GetLyr(slot).Flags &= ~LF_VISIBLE;
    gWorkExec.IsDataAcqOn = c.DataAcq;
    XOptions.MxPort = c.MxPort;
    // A fresh script for each row, so the count of boxes starts at zero and the single expected
    // box is always at index 0.
    TScriptedUi ui;
    ui.Answer(IDOK);
    Calls.Calls.clear();
    OnWorkStart();
    ASSERT_EQ(ui.Shown().size(), 1u);
    EXPECT_EQ(ui.Shown()[0].Text, LoadStr(c.TextId));
    EXPECT_TRUE(Calls.Calls.empty());
    EXPECT_TRUE(Window.Dialogs.empty());
    // The tool panels are refreshed from the document after the refused start.
    ASSERT_FALSE(Window.PanelRefreshes.empty());
    EXPECT_EQ(Window.PanelRefreshes.back(), std::make_pair(-1, 0x80000000u));
  }
}

TEST_F(WorkStartTest, StartEngravesTheFirstVisibleLayerAndMovesToItsFirstFrame) {
  const int slot = AddPictureLayer();
  // The frames are installed without ReadyPictureLayer, so no work layer is chosen here; the check
  // of WorkLyr below shows that OnWorkStart picks it.
  InstallRasterFrames(3);
  Window.StartAnswer = IDYES;
  // The chain, the Z values and the accumulated time get leftovers of an earlier task, so the
  // checks at the end can tell cleared values from ones that were never set.
  gWorkExec.NextAction = NEXTACTION_ENGR;
  gWorkExec.WorkTB.ZPosStart = 5;
  gWorkThread.Command.ZTchBase = 7;
  gWorkExec.WorkTimeAccumMs = 90000;
  OnWorkStart();
  EXPECT_TRUE(Ui.Shown().empty());
  ASSERT_EQ(Window.Dialogs.size(), 1u);
  EXPECT_EQ(Window.Dialogs[0].TraceId, TR_BMP);
  EXPECT_EQ(Window.Dialogs[0].StartFrame, 1);
  EXPECT_FALSE(Window.Dialogs[0].SelVec);
  // The order matters: the port is checked and the position read before anything moves, and the
  // move to the first frame comes last.
  const std::vector<std::string> expected = {
      "CheckMxPort", "DoMCoordInfo 1", "ReadMachineCoords 2",
      "MoveToTraceFrame frame=1 trace=0 next=1 minf=-1"};
  EXPECT_EQ(Calls.Calls, expected);
  EXPECT_EQ(Calls.LastFlags, CHKABS | ZWPZ | OUTZSW | BMPACCEL | LOCKZ);
  EXPECT_EQ(Calls.LastZ, NO_Z_MOVE);
  EXPECT_EQ(gWorkThread.WorkLyr->Slot, slot);
  EXPECT_EQ(TaskTraceId(), TR_BMP);
  // The start cleared the chain and the task's Z values and took the start Z from the query.
  EXPECT_EQ(gWorkExec.NextAction, NEXTACTION_NONE);
  // 345 is the Z that SetUp put into the machine's last results; the recorded calls change no
  // state, so it can come from nowhere else, and the 5 set above is gone.
  EXPECT_EQ(gWorkExec.WorkTB.ZPosStart, 345);
  EXPECT_EQ(gWorkThread.Command.ZTchBase, INT_MAX);
  // The new task's times start from nothing, not from the time an earlier one folded in.
  EXPECT_EQ(gWorkExec.WorkTimeAccumMs, 0);
  EXPECT_EQ(Window.ConfigSaves, 1);
  EXPECT_EQ(gWorkOffsets.TraceId, TR_BMP);
}

TEST_F(WorkStartTest, StartFramesBelowOneStartAtFrameOne) {
  ReadyPictureLayer(3);
  for (const int frame : {0, -5}) {
    SCOPED_TRACE(frame);
    Window.Dialogs.clear();
    // Start is answered here, so the corrected frame can be followed through the dialog and the
    // task to the move itself.
    Window.StartAnswer = IDYES;
    Calls.Calls.clear();
    EXPECT_EQ(PrepareStartWork(TR_BMP, MINF_SETWPZ, CHKABS, frame), 1);
    ASSERT_EQ(Window.Dialogs.size(), 1u);
    EXPECT_EQ(Window.Dialogs[0].StartFrame, 1);
    EXPECT_EQ(TaskStartFrame(), 1);
    ASSERT_FALSE(Calls.Calls.empty());
    EXPECT_EQ(Calls.Calls.back(), "MoveToTraceFrame frame=1 trace=0 next=1 minf=-1");
  }
}

TEST_F(WorkStartTest, StartFromAFrameGoesOnToTheNextLineAndNeverFromTheLast) {
  // Frames: 0 start, 1 move, 2 line, 3 move, 4 line, 5 move, 6 line, 7 end.
  ReadyPictureLayer(3);
  struct TCase {
    int Frame;
    int StartsAt;  // 0: refused with 352
  };
  // Frame 3 is a move, so the start goes on to the line at 4; 4 and 6 are lines and stay. Frame 7
  // is the end frame and 9 lies past the eight frames, so both are refused. Frame 1 is a move too,
  // but a start there stays at 1, as the tests above show.
  for (const TCase c : {TCase{3, 4}, TCase{4, 4}, TCase{6, 6}, TCase{7, 0}, TCase{9, 0}}) {
    SCOPED_TRACE(c.Frame);
    TScriptedUi ui;
    Window.Dialogs.clear();
    Window.StartAnswer = IDCANCEL;
    Calls.Calls.clear();
    if (!c.StartsAt) ui.Answer(IDOK);
    // Both outcomes return 0, the refusal and the cancelled dialog, so the dialog and the message
    // box have to tell them apart.
    EXPECT_EQ(PrepareStartWork(TR_BMP, MINF_SETWPZ, CHKABS, c.Frame), 0);
    if (c.StartsAt) {
      ASSERT_EQ(Window.Dialogs.size(), 1u);
      EXPECT_EQ(Window.Dialogs[0].StartFrame, c.StartsAt);
      EXPECT_TRUE(ui.Shown().empty());
    } else {
      ASSERT_EQ(ui.Shown().size(), 1u);
      EXPECT_EQ(ui.Shown()[0].Text, "Can't start work from the last frame");
      EXPECT_TRUE(Window.Dialogs.empty());
      // Refused before the machine was asked anything.
      EXPECT_TRUE(Calls.Calls.empty());
    }
  }
}

TEST_F(WorkStartTest, RasterChecksRefuseWithoutAMachineCommand) {
  const int slot = ReadyPictureLayer(2);
  // No trace could be built.
  Trace.Checks.clear();
  Trace.TraceOk = false;
  EXPECT_EQ(PrepareStartWork(TR_BMP, MINF_SETWPZ, CHKABS, 1), 0);
  // The trace was asked for once, for the work layer's slot. No box was scripted for this refusal,
  // and the count of one after the next start confirms that it was silent.
  EXPECT_EQ(Trace.Checks, std::vector<int>{slot});
  // A built trace without frames.
  Trace.TraceOk = true;
  {
    // The lock is held only in this block, because the trace check that the next start runs takes
    // the same lock on this thread.
    std::lock_guard lock(gFrameSet.Lock);
    gFrameSet.Lists[TR_BMP].InitArray();
  }
  Ui.Answer(IDOK);
  EXPECT_EQ(PrepareStartWork(TR_BMP, MINF_SETWPZ, CHKABS, 1), 0);
  ASSERT_EQ(Ui.Shown().size(), 1u);
  EXPECT_EQ(Ui.Shown()[0].Text, LoadStr(351));
  // A layer without a picture is refused silently.
  InstallRasterFrames(2);
  // The frames are back in place, so the missing picture is the only thing left to refuse the
  // start.
  gLayers->GetLyr(slot).Img.Pixels = nullptr;
  EXPECT_EQ(PrepareStartWork(TR_BMP, MINF_SETWPZ, CHKABS, 1), 0);
  EXPECT_EQ(Ui.Shown().size(), 1u);
  EXPECT_TRUE(Calls.Calls.empty());
}

TEST_F(WorkStartTest, AFailedPositionQueryEndsTheStart) {
  ReadyPictureLayer(2);
  // Every recorded call now fails, so the list ends at the first one the start makes: a single
  // entry shows that it stopped there and asked nothing more.
  Calls.Answer = 0;
  EXPECT_EQ(PrepareStartWork(TR_BMP, MINF_SETWPZ, CHKABS, 1), 0);
  EXPECT_EQ(Calls.Calls, std::vector<std::string>{"CheckMxPort"});
  EXPECT_TRUE(Window.Dialogs.empty());
  // On an absolute machine the reference point is checked instead.
  XOptions.IsAbsCoords = 1;
  Calls.Calls.clear();
  EXPECT_EQ(PrepareStartWork(TR_BMP, MINF_SETWPZ, CHKABS, 1), 0);
  EXPECT_EQ(Calls.Calls, std::vector<std::string>{"CheckMachineRef 1"});
}

TEST_F(WorkStartTest, QuestionsAnsweredNoEndTheStart) {
  ReadyPictureLayer(2);
  XOptions.IsZCtl = 0;
  // SetUp leaves level control on and the warnings off; the question comes up only with both
  // turned round.
  XOptions.IsShowWarnNoLevelCtl = 1;
  Ui.Answer(IDNO);
  EXPECT_EQ(PrepareStartWork(TR_BMP, MINF_SETWPZ, CHKABS, 1), 0);
  ASSERT_EQ(Ui.Shown().size(), 1u);
  EXPECT_EQ(Ui.Shown()[0].Text, LoadStr(504));
  EXPECT_TRUE(Window.Dialogs.empty());
  // With its switch off the question is not asked.
  XOptions.IsShowWarnNoLevelCtl = 0;
  EXPECT_EQ(PrepareStartWork(TR_BMP, MINF_SETWPZ, CHKABS, 1), 0);
  EXPECT_EQ(Ui.Shown().size(), 1u);
  // The start returns 0 again, but now because the start dialog is cancelled by default; the one
  // recorded dialog shows that it got past the question.
  EXPECT_EQ(Window.Dialogs.size(), 1u);
}

TEST_F(WorkStartTest, EndlessWorkIsConfirmedInMilling) {
  XOptions.Mode = MD_MILL;
  gWorkExec.IsProcessEndless = true;
  Ui.Answer(IDNO);
  OnWorkStart();
  ASSERT_EQ(Ui.Shown().size(), 1u);
  EXPECT_EQ(Ui.Shown()[0].Text, LoadStr(644));
  // Engraving asks only while the 3D view is shown: this start goes on to find no layer.
  XOptions.Mode = MD_ENGRAVE;
  // IsProcessEndless is still set, so getting 429 instead of a second 644 proves that engraving
  // skipped the question.
  Ui.Answer(IDOK);
  OnWorkStart();
  ASSERT_EQ(Ui.Shown().size(), 2u);
  EXPECT_EQ(Ui.Shown()[1].Text, LoadStr(429));
}

TEST_F(WorkStartTest, MillingSelectionWithoutMovesGives550) {
  XOptions.Mode = MD_MILL;
  Ui.Answer(IDOK);
  EXPECT_EQ(StartMillWork(), 0);
  ASSERT_EQ(Ui.Shown().size(), 1u);
  EXPECT_EQ(Ui.Shown()[0].Text, LoadStr(550));
  EXPECT_TRUE(Calls.Calls.empty());
}

TEST_F(WorkStartTest, SurfaceScanChecks) {
  Ui.Answer(IDOK);
  EXPECT_EQ(PrepareStartWork(TR_SGRID, MINF_SETWPZ, CHKABS, 1), 0);
  ASSERT_EQ(Ui.Shown().size(), 1u);
  EXPECT_EQ(Ui.Shown()[0].Text, LoadStr(370));
  AddPictureLayer();
  // With a layer present the first check passes, and the start gets as far as the level control
  // check.
  XOptions.IsZCtl = 0;
  Ui.Answer(IDOK);
  EXPECT_EQ(PrepareStartWork(TR_SGRID, MINF_SETWPZ, CHKABS, 1), 0);
  ASSERT_EQ(Ui.Shown().size(), 2u);
  EXPECT_EQ(Ui.Shown()[1].Text, LoadStr(574));
  EXPECT_TRUE(Calls.Calls.empty());
}

TEST_F(WorkStartTest, AScanOverACompleteGridAsksFirstAndDropsItOnYes) {
  XOptions.IsLaserEngrave = 1;
  AddPictureLayer();
  TTestScanGrid grid(0, 0, 4, 3, 2000);
  grid.Fill([](int col, int row) { return col + row; });
  // Copied while the grid is open, because the file is looked for after the scan has dropped the
  // grid.
  const std::string path = gScanGrid.Path;
  Ui.Answer(IDNO);
  EXPECT_EQ(PrepareStartWork(TR_SGRID, MINF_SETWPZ, CHKABS, 1), 0);
  ASSERT_EQ(Ui.Shown().size(), 1u);
  EXPECT_EQ(Ui.Shown()[0].Text, LoadStr(559));
  // The second button, No, is the default, so confirming the box without reading it keeps the
  // scanned surface.
  EXPECT_EQ(Ui.Shown()[0].Flags & MB_DEFMASK, static_cast<unsigned>(MB_DEFBUTTON2));
  EXPECT_TRUE(gScanGrid.IsOpen());
  EXPECT_TRUE(Calls.Calls.empty());
  Ui.Answer(IDYES);
  // The result is left unchecked: this test is about the grid being closed and its file deleted,
  // not about how the scan start goes on.
  PrepareStartWork(TR_SGRID, MINF_SETWPZ, CHKABS, 1);
  EXPECT_EQ(Ui.Shown().size(), 2u);
  EXPECT_FALSE(gScanGrid.IsOpen());
  EXPECT_FALSE(std::filesystem::exists(path));
}

TEST_F(WorkStartTest, ASelectionFromTheScanAreaIsAskedForOrCutToTheArea) {
  // The scan area and selections in 1/16000 mm on the workpiece.
  const TRect area{0, 0, 160000, 160000};
  struct TCase {
    const char* Name;
    bool Applied;   // the scanned surface corrects the work
    bool FromScan;  // the selection was made from the scan area
    TRect Sel;
    int Answer;   // to the box shown
    int Shown;    // 0, 961 or 1011
    bool Starts;  // the start goes on to its dialog
    TRect SelAfter;
  };
  // With 16000 units to the millimetre the area spans 0 to 10 mm and this selection 5 to 15 mm
  // both ways, so the cut leaves 5 to 10 mm, which is 80000 to 160000.
  const TRect moved{80000, 80000, 240000, 240000};
  // Overlaps the area in height but begins at 12.5 mm, right of its edge at 10 mm, so nothing
  // would remain after a cut.
  const TRect outside{200000, 0, 240000, 80000};
  const TCase cases[] = {
      {"the scan area, dropped", true, true, area, IDYES, 961, true, TRect{}},
      {"the scan area, kept", true, true, area, IDNO, 961, true, area},
      {"the scan area, cancelled", true, true, area, IDCANCEL, 961, false, area},
      {"changed since, cut to the area", true, true, moved, IDOK, 0, true,
       TRect{80000, 80000, 160000, 160000}},
      {"moved off the area", true, true, outside, IDOK, 1011, false, outside},
      {"the surface not applied", false, true, area, IDOK, 0, true, area},
      {"drawn by the operator", true, false, area, IDOK, 0, true, area},
  };
  ReadyPictureLayer(2);
  gScanGrid.Rect[0] = area.left;
  gScanGrid.Rect[1] = area.top;
  gScanGrid.Rect[2] = area.right;
  gScanGrid.Rect[3] = area.bottom;
  Work.ScanGrid = true;
  CKweltDoc doc;
  gDoc = &doc;
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    XOptions.IsMillScanGridOn = c.Applied;
    ResetSelection();
    // Emptied for each row, so a rectangle kept by an earlier row cannot satisfy the check for
    // reselecting.
    doc.Rect = {};
    gSelection.Rect = c.Sel;
    gSelection.IsFromScanArea = c.FromScan;
    TScriptedUi ui;
    // An answer is queued only where a box is expected; the other rows must show none.
    if (c.Shown != 0) ui.Answer(c.Answer);
    Window.Dialogs.clear();
    Window.StartAnswer = IDCANCEL;
    PrepareStartWork(TR_BMP, MINF_SETWPZ, CHKABS, 1);
    if (c.Shown == 0) {
      EXPECT_TRUE(ui.Shown().empty());
    } else {
      ASSERT_EQ(ui.Shown().size(), 1u);
      EXPECT_EQ(ui.Shown()[0].Text, LoadStr(c.Shown));
      EXPECT_EQ(ui.Shown()[0].Caption, c.Shown == 961 ? "Warning" : "Error");
    }
    // The dialog is cancelled in every row, so its count, not the return value, shows whether the
    // selection let the start go on.
    EXPECT_EQ(Window.Dialogs.size(), c.Starts ? 1u : 0u);
    EXPECT_EQ(gSelection.Rect, c.SelAfter);
    // A dropped selection is kept for reselecting.
    if (c.Answer == IDYES) {
      EXPECT_EQ(doc.Rect, area);
    }
  }
  // The document is local to this test, so the global pointer must not outlive it; the grid's area
  // and the selection are global too and would reach later tests.
  gDoc = nullptr;
  std::fill(std::begin(gScanGrid.Rect), std::end(gScanGrid.Rect), 0);
  ResetSelection();
}

TEST_F(WorkStartTest, CheckWorkTraceWaitsForTheWorkLayersTrace) {
  const int slot = ReadyPictureLayer(2);
  Trace.Checks.clear();
  Trace.TraceOk = false;
  EXPECT_EQ(CheckWorkTrace(), 0);
  Trace.TraceOk = true;
  EXPECT_EQ(CheckWorkTrace(), 1);
  // Two entries mean that the second call asked again and did not reuse the failed answer of the
  // first.
  EXPECT_EQ(Trace.Checks, (std::vector<int>{slot, slot}));
}

}  // namespace
