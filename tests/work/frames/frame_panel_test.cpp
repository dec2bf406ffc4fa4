// The Frames panel's rules without its window: stepping through frames and cells of a trace in
// the trace set, the texts it shows, and the frame moves it asks for.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <mutex>
#include <string>
#include <vector>

#include "common/texts/string_table.h"
#include "common/units/step_units.h"
#include "document/layers/layer.h"
#include "document/seams/null/window/null_mill_view_services.h"
#include "link/wire/mx_codes.h"
#include "link/worker/work_thread.h"
#include "support/fake_main_frame.h"
#include "support/installed_seam.h"
#include "support/options_guard.h"
#include "surface/grid/scan_grid.h"
#include "trace/frame_set.h"
#include "trace/trace_kinds.h"
#include "work/frames/frame_panel.h"
#include "work/frames/frame_stepping.h"
#include "work/frames/frame_text.h"
#include "work/moves/move_flags.h"
#include "work/start/start_calls.h"

namespace {

// The moves a panel asks for, one text a call, each answered by Answer.
class TFrameMoveCalls final : public IStartCalls {
 public:
  int ReadMachineCoords(int32_t, bool, bool) override { return Note("ReadMachineCoords"); }
  int CheckMachineRef(int32_t, bool) override { return Note("CheckMachineRef"); }
  int CheckMillStartPos(bool, bool, bool) override { return Note("CheckMillStartPos"); }
  int AskWpzWarn(bool restart, int32_t frame, int32_t kind, uint32_t, bool* ask) override {
    // The flag is written down before it is cleared below, so the text shows what the caller
    // passed in. A null pointer reads as ask=0.
    const int r = Note("AskWpzWarn " + std::to_string(restart) + " " + std::to_string(frame) +
                       " " + std::to_string(kind) + " ask=" + std::to_string(ask && *ask));
    // The real one clears the flag after a success while the panel is open.
    if (r && ask) *ask = false;
    return r;
  }
  int MoveMachinePos(int32_t x, int32_t y, int32_t z, uint32_t flags, int32_t, int32_t,
                     const TMxState*) override {
    return Note("MoveMachinePos " + std::to_string(x) + "," + std::to_string(y) + "," +
                std::to_string(z) + FormatMovePosFlags(flags));
  }
  int MoveToTraceFrame(int32_t, int32_t, uint32_t, int32_t, int32_t, int32_t,
                       const TMxState*) override {
    return Note("MoveToTraceFrame");
  }
  int StartWork(int) override { return Note("StartWork"); }
  int CheckMxPort(bool) override { return Note("CheckMxPort"); }
  int DoMCoordInfo(int32_t, unsigned, int, int) override { return Note("DoMCoordInfo"); }

  // One answer serves every call; 0 plays a refusal.
  int Answer = 1;
  std::vector<std::string> Calls;

 private:
  // Notes the call before answering, so refused calls show up in the list too.
  int Note(const std::string& call) {
    Calls.push_back(call);
    return Answer;
  }
};

// The dx and dy arguments are stored for FRM_MOVE only; with another kind they are dropped without
// notice.
TFrame FrameOf(int16_t kind, uint16_t flags, int32_t x, int32_t y, int32_t line, int32_t dx = 0,
               int32_t dy = 0) {
  TFrame f{};
  f.kind = kind;
  f.flags = flags;
  f.x = x;
  f.y = y;
  f.line = line;
  if (kind == FRM_MOVE) {
    f.dx = dx;
    f.dy = dy;
  }
  return f;
}

// A scan-grid trace of three cells: frame 0 starts, cells 0 and 1 hold frames 1-3 and 4-6,
// cell 2 frames 7-8, frame 9 stops.
void InstallCells() {
  std::lock_guard lock(gFrameSet.Lock);
  TFrameList& list = gFrameSet.Lists[TR_SGRID];
  list.Clear();
  list.kind = TR_SGRID;
  list.InitArray();
  // FRF_FIRST marks the frame that opens a cell, and the line field carries the cell's number.
  // Each x, y is where the frame ends, so a frame starts at the end of the one before it.
  const std::vector<TFrame> frames = {
      FrameOf(FRM_START, 0, 0, 0, 0),
      FrameOf(FRM_MOVE, FRF_FIRST, 100, 50, 0, 100, 50),
      FrameOf(FRM_LINE, FRF_FWD, 300, 50, 0),
      FrameOf(FRM_MOVE, 0, 300, 60, 0, 0, 10),
      FrameOf(FRM_MOVE, FRF_FIRST, 400, 60, 1, 100, 0),
      FrameOf(FRM_LINE, 0, 200, 60, 1),
      FrameOf(FRM_MOVE, FRF_ROWRET, 400, 70, 1, 200, 10),
      FrameOf(FRM_MOVE, FRF_FIRST, 500, 70, 2, 100, 0),
      FrameOf(FRM_LINE, FRF_FWD, 600, 70, 2),
      FrameOf(FRM_END, 0, 600, 70, 2),
  };
  for (size_t i = 0; i < frames.size(); ++i) list.SetFrame(static_cast<int>(i), frames[i]);
}

class FramePanelTest : public ::testing::Test {
 protected:
  // The order counts: the frames must be in the set and TraceKind must name their list before
  // InitFrameEdits reads the counts and writes the texts.
  void SetUp() override {
    gFrameSet.Reset(false);
    gWorkThread.Reset();
    SetStartCalls(&Calls);
    InstallCells();
    Panel.State.TraceKind = TR_SGRID;
    Panel.InitFrameEdits();
  }
  void TearDown() override {
    SetStartCalls(nullptr);
    gFrameSet.Reset(false);
  }
  TOptionsGuard Options;
  TFrameMoveCalls Calls;
  TFramePanel Panel;
};

// Ten frames give "(1..9)", because frame 0 is left out and the last number is the count less one.
// Cells do start at 0, so three of them give "(0..2)".
TEST_F(FramePanelTest, OpensOnFrameOneWithTheRangesOfTheList) {
  EXPECT_EQ(Panel.State.NFrames, 10);
  EXPECT_EQ(Panel.State.NCells, 3);
  EXPECT_EQ(Panel.State.CurFrame, 1);
  EXPECT_EQ(Panel.FrameEdit, "1");
  EXPECT_EQ(Panel.CellEdit, "0");
  EXPECT_EQ(Panel.FrameRange, "(1..9)");
  EXPECT_EQ(Panel.CellRange, "(0..2)");
  EXPECT_EQ(OpenFramePanel(), &Panel.State);
}

TEST_F(FramePanelTest, InMillingTheScanTraceTellsItsLengthAndTime) {
  TFakeMainFrame frame;
  gScanGrid.TraceLenMm = 254;
  gScanGrid.TraceTimeMs = 12345;
  XOptions.Mode = MD_MILL;
  Panel.InitFrameEdits();
  EXPECT_EQ(Panel.ContourText, "Contour length: 254 mm, time: 12.3 sec");
  // The scan grid still holds 254 mm and 12345 ms here, yet engraving shows zeros: the grid's
  // figures are used in milling only.
  XOptions.Mode = MD_ENGRAVE;
  Panel.InitFrameEdits();
  EXPECT_EQ(Panel.ContourText, "Contour length: 0 mm, time: 0.0 sec");
  // The grid is global and TearDown does not touch it, so the test clears it itself.
  gScanGrid.Reset(true);
}

// Takes the place of the view services and counts the redraws. The test makes a new one for each
// mode, so each count starts at 0.
class TFramePaneRedraws final : public TNullMillViewServices {
 public:
  void Redraw3DView() override { ++Count; }
  int Count = 0;

 private:
  TInstalledSeam<IMillViewServices> Installed{gMillViewServices, this};
};

TEST_F(FramePanelTest, InMillingEveryFrameTheOperatorStepsToRedrawsThe3DPane) {
  TFakeMainFrame frame;
  for (const int mode : {MD_MILL, MD_ENGRAVE}) {
    XOptions.Mode = mode;
    TFramePaneRedraws pane;
    // Goes from frame 1 to 2 and back. Both steps change the frame, which makes two redraws in
    // milling, and the next mode starts from frame 1 again.
    Panel.StepFrame(1);
    Panel.StepFrame(-1);
    EXPECT_EQ(pane.Count, mode == MD_MILL ? 2 : 0) << mode;
  }
}

TEST_F(FramePanelTest, FrameZeroNeverBecomesCurrent) {
  Panel.StepFrame(-1);
  EXPECT_EQ(Panel.State.CurFrame, 1);
  EXPECT_EQ(Panel.FrameEdit, "1") << "the edit is written again";
  // The valid numbers are 1 to 9, so 10 is the first one too high. Text that is no number, or
  // empty, is refused in the same way.
  for (const char* typed : {"0", "-3", "10", "abc", ""}) {
    // Junk in the edit proves that a refused entry writes the current number back instead of
    // leaving the text alone.
    Panel.FrameEdit = "junk";
    Panel.EnterFrame(typed);
    EXPECT_EQ(Panel.State.CurFrame, 1) << typed;
    EXPECT_EQ(Panel.FrameEdit, "1") << typed;
  }
  Panel.EnterFrame("9");
  EXPECT_EQ(Panel.State.CurFrame, 9);
  Panel.StepFrame(1);
  EXPECT_EQ(Panel.State.CurFrame, 9) << "no frame after the last";
  Panel.StepFrame(-1);
  EXPECT_EQ(Panel.State.CurFrame, 8);
  // Stepping by frames keeps the cell in line: frame 8 belongs to cell 2, which holds frames 7 and
  // 8.
  EXPECT_EQ(Panel.State.CurCell, 2);
}

TEST_F(FramePanelTest, CellsStepAndJumpToTheCurrentCellsStartFirst) {
  struct TCellCase {
    int fromFrame;
    const char* typed;
    int frame;  // current afterwards
    int cell;
  };
  const TCellCase cases[] = {
      {1, "2", 7, 2},   // forward: the first frame of the cell
      {1, "1", 4, 1},
      {8, "0", 7, 2},   // below, inside cell 2: first its own first frame
      {7, "0", 1, 0},   // already at that frame: the typed cell
      {5, "1", 4, 1},   // the current cell itself: its first frame
      {5, "3", 5, 1},   // beyond the last cell: nothing
      {5, "-1", 5, 1},
      {5, "x", 5, 1},
  };
  for (const TCellCase& c : cases) {
    Panel.SelectFrame(c.fromFrame, true);
    Panel.CellEdit = "junk";
    // Going down takes two entries from inside a cell. From frame 8, typing 0 leads to frame 7;
    // from 7, typing 0 leads to cell 0, which shows as frame 1 because frame 0 cannot be current.
    Panel.EnterCell(c.typed);
    EXPECT_EQ(Panel.State.CurFrame, c.frame) << c.fromFrame << " " << c.typed;
    EXPECT_EQ(Panel.State.CurCell, c.cell) << c.fromFrame << " " << c.typed;
    // The edit shows the cell reached, not the number typed: after 0 is typed at frame 8 it reads
    // 2.
    EXPECT_EQ(Panel.CellEdit, std::to_string(c.cell)) << c.fromFrame << " " << c.typed;
  }
  // The previous cell from inside cell 1 goes to its start, a second click to cell 0.
  Panel.SelectFrame(6, true);
  Panel.StepCell(-1);
  EXPECT_EQ(Panel.State.CurFrame, 4);
  Panel.StepCell(-1);
  EXPECT_EQ(Panel.State.CurFrame, 1);
  Panel.StepCell(-1);
  EXPECT_EQ(Panel.State.CurFrame, 1) << "no cell before 0";
}

TEST_F(FramePanelTest, CellTargetIsAtLeastFrameOne) {
  TFramePanelState s;
  s.NFrames = 10;
  s.NCells = 3;
  s.CurFrame = 2;
  s.CurCell = 0;
  // CellTarget is handed the shared list by reference, so the lock is held here for as long as it
  // reads.
  std::lock_guard lock(gFrameSet.Lock);
  // Cell 0 starts at the start frame 0, which is never current.
  EXPECT_EQ(CellTarget(s, gFrameSet.Lists[TR_SGRID], 0), 1);
}

TEST_F(FramePanelTest, EmptyListLeavesEveryTextEmpty) {
  gFrameSet.Reset(false);
  Panel.InitFrameEdits();
  EXPECT_EQ(Panel.State.NFrames, 0);
  // CurFrame stays 1 although there are no frames, so it is a valid index only when NFrames is
  // above it.
  EXPECT_EQ(Panel.State.CurFrame, 1);
  for (const std::string* t : {&Panel.FrameEdit, &Panel.CellEdit, &Panel.FrameRange,
                               &Panel.CellRange, &Panel.FrameText})
    EXPECT_EQ(*t, "");
  // With no frames, stepping and typing must change nothing.
  Panel.StepFrame(1);
  Panel.EnterCell("1");
  EXPECT_EQ(Panel.State.CurFrame, 1);
}

TEST_F(FramePanelTest, MarkerFollowsTheCurrentFrame) {
  Panel.SelectFrame(2, true);  // a line to +X from the end of frame 1
  // The marker stands where the frame begins: 100,50 is the end of frame 1, while frame 2 itself
  // ends at 300,50.
  EXPECT_EQ(Panel.State.MarkerX, 100);
  EXPECT_EQ(Panel.State.MarkerY, 50);
  EXPECT_EQ(Panel.State.MarkerDir, MARKER_TO_PLUS_X);
  Panel.SelectFrame(5, true);
  // Frame 5 runs from 400,60 back to 200,60, so X falls.
  EXPECT_EQ(Panel.State.MarkerDir, MARKER_TO_MINUS_X);
  Panel.SelectFrame(3, true);  // a move in Y only
  EXPECT_EQ(Panel.State.MarkerDir, MARKER_TO_PLUS_Y);
  Panel.SelectFrame(9, true);
  EXPECT_EQ(Panel.State.MarkerDir, MARKER_NONE);
}

TEST(FrameMarkerDir, YDecidesFirstUnlessTheMoveWentXFirst) {
  // From a to diag X falls by 10 and Y rises by 10, so both axes have a direction to offer. Y wins
  // unless FRF_XFIRST is set. From a to a nothing changes, which gives no direction even for a
  // scan move.
  const int32_t a[2] = {10, 10}, diag[2] = {0, 20};
  EXPECT_EQ(FrameMarkerDir(FrameOf(FRM_MOVE, 0, 0, 0, 0), a, diag), MARKER_TO_PLUS_Y);
  EXPECT_EQ(FrameMarkerDir(FrameOf(FRM_MOVE, FRF_XFIRST, 0, 0, 0), a, diag), MARKER_TO_MINUS_X);
  EXPECT_EQ(FrameMarkerDir(FrameOf(5, FRF_XFIRST, 0, 0, 0), a, a), MARKER_NONE);
  EXPECT_EQ(FrameMarkerDir(FrameOf(FRM_START, 0, 0, 0, 0), a, diag), MARKER_NONE);
}

// Several flags can be set at once, and the rows fix which one wins: FRF_FIRST goes before
// FRF_VEC, that before FRF_ROWRET, and that before 0x0400. Kinds without a name of their own give
// "Other".
TEST(FrameTypeText, EveryKindAndFlagNamesItsType) {
  struct TTypeCase {
    int16_t kind;
    uint16_t flags;
    const char* text;
  };
  const TTypeCase cases[] = {
      {FRM_LINE, 0, "Line"},
      {FRM_MOVE, FRF_FIRST | FRF_VEC, "Cell"},
      {FRM_MOVE, FRF_VEC | FRF_ROWRET, "Vector"},
      {FRM_MOVE, FRF_ROWRET | 0x0400, "Return"},
      {FRM_MOVE, 0x0400, "ZBase"},
      {FRM_MOVE, FRF_CELLMOVE, "Feed"},
      {FRM_END, 0, "Stop"},
      {5, 0, "Scan"},
      {FRM_START, 0, "Other"},
      {4, 0, "Other"},
  };
  for (const TTypeCase& c : cases)
    EXPECT_EQ(LoadStr(FrameTypeTextId(FrameOf(c.kind, c.flags, 0, 0, 0))), c.text)
        << c.kind << " " << c.flags;
}

TEST(FrameText, CoordinatesTakeTheOffsetsByModeAndUnit) {
  const int32_t start[2] = {100, 100}, end[2] = {400, 500};
  const TFrame line = FrameOf(FRM_LINE, 0, 0, 0, 0);
  const double sx = StepsToMm(1, 0), sy = StepsToMm(1, 1);
  // Builds the expected text from millimetres, with k applied before rounding to three places. The
  // length is taken after each axis is scaled, because the steps of X and Y may differ in size.
  const auto expect = [&](double x0, double y0, double x1, double y1, double k,
                          const char* unit) {
    char text[200];
    std::snprintf(text, sizeof text, "Line: %.3f,%.3f : %.3f,%.3f, L = %.3f %s", x0 * k, y0 * k,
                  x1 * k, y1 * k, std::hypot(x1 - x0, y1 - y0) * k, unit);
    return std::string(text);
  };
  EXPECT_EQ(FormatFrameText(line, start, end, {}, true, false),
            expect(100 * sx, 100 * sy, 400 * sx, 500 * sy, 1, "mm"));
  EXPECT_EQ(FormatFrameText(line, start, end, {10, 20}, true, false),
            expect(110 * sx, 120 * sy, 410 * sx, 520 * sy, 1, "mm"));
  // With an offset of 20, a start Y of 100 steps becomes 80 here and 120 in engraving, while X
  // gains its 10 in both. The length stays the same, as both ends shift alike.
  EXPECT_EQ(FormatFrameText(line, start, end, {10, 20}, false, false),
            expect(110 * sx, 80 * sy, 410 * sx, 480 * sy, 1, "mm"))
      << "outside engraving Y has the offset taken off";
  EXPECT_EQ(FormatFrameText(line, start, end, {}, true, true),
            expect(100 * sx, 100 * sy, 400 * sx, 500 * sy, 1 / 25.4, "inch"));
}

TEST(FrameText, RangesAndContourLength) {
  EXPECT_EQ(FrameRangeText(10), "(1..9)");
  // No cells still reads "(0..0)", not a range that ends at -1.
  EXPECT_EQ(CellRangeText(0), "(0..0)");
  EXPECT_EQ(CellRangeText(3), "(0..2)");
  EXPECT_EQ(ContourLengthText(254, 12345, false), "Contour length: 254 mm, time: 12.3 sec");
  // 254 mm divided by 25.4 is 10 inches; the time does not depend on the unit.
  EXPECT_EQ(ContourLengthText(254, 500, true), "Contour length: 10 inch, time: 0.5 sec");
}

TEST(FrameModeButtons, ShowTheFirstLettersOfTheirChoice) {
  const char* lyrs[] = {"Vis", "Cur", "All", "Sel", "WPi"};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(ContLyrsButtonText(i), lyrs[i]) << i;
  // An index past the last choice gives an empty text.
  EXPECT_EQ(ContLyrsButtonText(5), "");
  EXPECT_EQ(ContTypeButtonText(1), "F");
  EXPECT_EQ(ContTypeButtonText(0), "P");
  // Letters, not bytes, in the Russian interface.
  EXPECT_EQ(FirstChars("Видимые", 3), "Вид");
  // A text shorter than the count comes back whole.
  EXPECT_EQ(FirstChars("ab", 3), "ab");
}

TEST_F(FramePanelTest, MoveToFrameAsksTheZeroPointOnce) {
  Panel.SelectFrame(4, true);
  // The noted text holds the restart flag, frame 4, the trace kind and the question flag. The
  // first move succeeds and clears the flag, so the second, which differs by restart = 1, goes out
  // with ask=0.
  EXPECT_EQ(Panel.GoToFrame(FRAME_GO_MOVE), 1);
  EXPECT_EQ(Panel.GoToFrame(FRAME_GO_START), 1);
  EXPECT_EQ(Calls.Calls, (std::vector<std::string>{"AskWpzWarn 0 4 3 ask=1",
                                                   "AskWpzWarn 1 4 3 ask=0"}));
  // A refused move keeps the question for the next one.
  TFramePanel fresh;
  // A new panel has its own state, so the trace kind has to be set again.
  fresh.State.TraceKind = TR_SGRID;
  Calls.Answer = 0;
  Calls.Calls.clear();
  fresh.GoToFrame(FRAME_GO_MOVE);
  EXPECT_TRUE(fresh.State.AskWpz);
}

TEST_F(FramePanelTest, MoveToWorkZeroGoesToZeroByTheZRules) {
  EXPECT_EQ(Panel.MoveToWorkZero(), 1);
  // The port is checked before the move is asked for. With a refusal the list ends at the check,
  // and the result is 0.
  EXPECT_EQ(Calls.Calls,
            (std::vector<std::string>{"CheckMxPort", "MoveMachinePos 0,0,0 ZWPZ OUTZSW"}));
  Calls.Answer = 0;
  Calls.Calls.clear();
  EXPECT_EQ(Panel.MoveToWorkZero(), 0);
  EXPECT_EQ(Calls.Calls, std::vector<std::string>{"CheckMxPort"}) << "no port, no move";
}

TEST_F(FramePanelTest, ClosingIsRefusedWhileAJobRuns) {
  EXPECT_TRUE(TFramePanel::CanClose());
  gWorkThread.Flags.WorkRunning = true;
  EXPECT_FALSE(TFramePanel::CanClose());
  // The flag is global, so it is put back for the code that runs next.
  gWorkThread.Flags.WorkRunning = false;
}

TEST_F(FramePanelTest, DroppedModeDataTakeTheBuiltTracesUnlessAJobRuns) {
  TLayer held;
  for (const bool busy : {false, true}) {
    {
      // The inner block gives the lock back before DropFramePanelTraces runs. Both lists are
      // filled anew in each pass, because the pass without a job empties them.
      std::lock_guard lock(gFrameSet.Lock);
      for (int kind : {TR_CONT, TR_MOVE}) {
        TFrameList& list = gFrameSet.Lists[kind];
        list.Clear();
        list.kind = kind;
        list.InitArray();
        list.SetFrame(0, FrameOf(FRM_START, 0, 0, 0, 0));
      }
      // Only the address matters here. The pointer is cleared in both passes, whereas the traces
      // stay when a job runs.
      gFrameSet.BusyLayer = &held;
    }
    gWorkThread.Flags.WorkRunning = busy;
    DropFramePanelTraces();
    EXPECT_EQ(gFrameSet.HasFrames(TR_CONT), busy) << busy;
    EXPECT_EQ(gFrameSet.HasFrames(TR_MOVE), busy) << busy;
    EXPECT_EQ(gFrameSet.BusyLayer, nullptr) << busy;
  }
  gWorkThread.Flags.WorkRunning = false;
}

}  // namespace
