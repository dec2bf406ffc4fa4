/*
 * Holds the state and texts of the panel that steps through the frames of one chosen trace.
 * SelectTrace checks or builds the trace and switches the state to it, InitFrameEdits then reads
 * its counts and fills the texts, and each later step, typed number or click ends in SelectFrame,
 * which moves the marker and asks for the redraw. The traces live in gFrameSet under its lock; the
 * contour and move lists are emptied when the panel goes, unless work is running.
 */
#include "work/frames/frame_panel.h"

#include <algorithm>
#include <cstdlib>
#include <mutex>

#include "common/frame/state_queries.h"
#include "common/options/options_record.h"
#include "document/layers/layer.h"
#include "document/layers/layer_table.h"
#include "document/seams/mill_view_services.h"
#include "document/seams/scan_surface_services.h"
#include "link/wire/mx_codes.h"
#include "link/work_state/work_offsets.h"
#include "link/worker/work_queries.h"
#include "link/worker/work_thread.h"
#include "surface/grid/scan_grid.h"
#include "trace/frame_set.h"
#include "trace/trace_kinds.h"
#include "work/exec/next_actions.h"
#include "work/frame/work_frame.h"
#include "work/monitor/work_view_marks.h"
#include "work/frames/frame_contour.h"
#include "work/frames/frame_move_start.h"
#include "work/frames/frame_pick.h"
#include "work/frames/frame_stepping.h"
#include "work/frames/frame_text.h"
#include "work/moves/move_flags.h"
#include "work/start/assign_offsets.h"
#include "work/start/start_calls.h"

namespace {

// The milling pane shows the panel's trace and frame.
void RedrawMillPane() {
  if (IsMillMode()) MillViewServices().Redraw3DView();
}

TLayer* FramePanelCurLayer() { return gLayers ? gLayers->GetLyrAt(-1) : nullptr; }
bool FramePanelHasLayers() { return gLayers && gLayers->HasLayers(); }
bool FramePanelCurIsVector() {
  const TLayer* layer = FramePanelCurLayer();
  return layer && layer->IsVector();
}

// A whole number typed into an edit; false for anything else.
bool FramePanelParseInt(const std::string& text, int& out) {
  if (text.empty()) return false;
  char* end = nullptr;
  const long v = std::strtol(text.c_str(), &end, 10);
  while (*end == ' ') ++end;
  // Trailing blanks pass but other text does not: "12 " gives 12 and "12a" fails. The limits keep
  // the value inside an int and leave room to add to it; a number too long for strtol comes back
  // as the end of long's range and is refused too.
  if (*end != '\0' || v < -1000000000L || v > 1000000000L) return false;
  out = static_cast<int>(v);
  return true;
}

// The kind the panel first shows (TraceKind) from the one the main frame kept.
int FirstFrameKind(int kept, bool& wpContour) {
  if (IsMillMode()) return TR_CONT;
  const bool layers = FramePanelHasLayers();
  const bool grid = ScanSurfaceServices().HasScanGrid();
  const int byLayer = FramePanelCurIsVector() ? TR_VEC : TR_BMP;
  switch (kept) {
    case FRAME_CHOICE_ENGRAVE:
    // The kept choice says only that a layer's work was shown; whether it is now the raster or the
    // vector trace depends on the current layer.
    case FRAME_CHOICE_VECTOR:
      if (layers) return byLayer;
      break;
    case FRAME_CHOICE_CONTOUR:
    case FRAME_CHOICE_MOVE_START:
      // The kept choice is returned as a trace kind, which relies on the two numberings agreeing
      // for these cases.
      if (layers) return kept;
      break;
    case FRAME_CHOICE_SCAN:
      if (grid) return TR_SGRID;
      break;
    // The workpiece has a contour without any layers, so nothing is checked here. It is also the
    // one choice whose kind alone does not tell it, hence the flag.
    case FRAME_CHOICE_WP_CONTOUR:
      wpContour = true;
      return TR_CONT;
    default:
      break;
  }
  if (layers) return byLayer;
  return grid ? TR_SGRID : TR_NULL;
}

}  // namespace

void DropFramePanelTraces() {
  std::lock_guard lock(gFrameSet.Lock);
  // While work runs the machine may still be following one of these lists, so they stay; the hold
  // on the layer is dropped either way.
  if (!TFramePanel::IsBusy()) {
    gFrameSet.Lists[TR_CONT].Clear();
    gFrameSet.Lists[TR_MOVE].Clear();
  }
  gFrameSet.BusyLayer = nullptr;
}

TFramePanel::TFramePanel() {
  State.TraceKind = FirstFrameKind(LastFrameChoice(), State.IsWpContour);
  // The workpiece's contour, and in milling the toolpath's, are shown from the first; a
  // toolpath's contour built for the panel already (or followed by running work) is kept.
  if (State.TraceKind == TR_CONT &&
      (State.IsWpContour || (IsMillMode() && !gFrameSet.HasFrames(TR_CONT))))
    BuildContourTrace(State.IsWpContour, nullptr);
  {
    std::lock_guard lock(gFrameSet.Lock);
    const bool holdsLayer = State.TraceKind != TR_SGRID && State.TraceKind >= 0 &&
                            FramePanelHasLayers();
    gFrameSet.BusyLayer = holdsLayer ? FramePanelCurLayer() : nullptr;
  }
  // The destructor withdraws this pointer as its first act, so it does not outlive the panel.
  SetOpenFramePanel(this);
  RedrawMillPane();
}

TFramePanel::~TFramePanel() {
  SetOpenFramePanel(nullptr);
  // The choice is stored rather than the kind, so that the workpiece's contour comes back as
  // itself in FirstFrameKind.
  SetLastFrameChoice(CurrentChoice());
  std::lock_guard lock(gFrameSet.Lock);
  if (!IsBusy()) {
    gFrameSet.Lists[TR_CONT].Clear();
    gFrameSet.Lists[TR_MOVE].Clear();
  }
  gFrameSet.BusyLayer = nullptr;
}

bool TFramePanel::IsBusy() { return IsWorkRunning(true); }

bool TFramePanel::CanClose() { return !IsBusy(); }

// Neither the constructor nor SelectTrace calls this, so the counts and edits match a new trace
// only once it has run. The counts must be set before SelectFrame, which checks its index against
// NFrames.
void TFramePanel::InitFrameEdits() {
  TFramePanelState& s = State;
  s.CurFrame = 1;
  s.NFrames = s.NCells = s.CurCell = 0;
  s.MarkerX = s.MarkerY = 0;
  s.MarkerDir = MARKER_NONE;
  if (gFrameSet.HasFrames(s.TraceKind)) {
    AssignOffsets(s.TraceKind, IsEngraveMode() && IsStone(), IsBusy() ? 2 : 1);
    {
      std::lock_guard lock(gFrameSet.Lock);
      const TFrameList& list = gFrameSet.Lists[s.TraceKind];
      s.NFrames = list.GetCount();
      s.NCells = list.GetLineCount();
    }
    FrameRange = FrameRangeText(s.NFrames);
    CellRange = CellRangeText(s.NCells);
    s.CurFrame = std::clamp(s.CurFrame, 1, std::max(s.NFrames - 1, 1));
    // CurFrame is 1 already, so without force SelectFrame would see no change and leave the texts
    // of the former trace.
    SelectFrame(s.CurFrame, true);
  } else {
    FrameRange.clear();
    CellRange.clear();
    FrameEdit.clear();
    CellEdit.clear();
    FrameText.clear();
    RedrawMillPane();
  }
  double lengthMm = 0, timeMs = 0;
  // The contour's length and time are shown whenever a contour exists, whichever trace is
  // selected.
  if (gFrameSet.HasFrames(TR_CONT)) {
    std::lock_guard lock(gFrameSet.Lock);
    lengthMm = gFrameSet.ContLenMm;
    timeMs = gFrameSet.ContTimeMs;
  } else if (IsMillMode() && gFrameSet.HasFrames(TR_SGRID)) {
    // The scan trace's own length and time, kept with the grid it scans.
    lengthMm = gScanGrid.TraceLenMm;
    timeMs = gScanGrid.TraceTimeMs;
  }
  ContourText = ContourLengthText(lengthMm, timeMs, XOptions.IsInches != 0);
  WorkFrame().InvalidateWorkView({WVA_LINES, s.CurCell, s.CurCell, s.TraceKind});
}

// An index out of range stands for the current frame: with 10 frames, 10 is replaced by CurFrame,
// and unless forced the call then returns false. The callers use that false to put the old number
// back into the edit.
bool TFramePanel::SelectFrame(int i, bool force) {
  TFramePanelState& s = State;
  if (i < 0 || i > s.NFrames - 1) i = s.CurFrame;
  if (!force && i == s.CurFrame) return false;
  if (s.TraceKind < 0 || s.TraceKind >= TRACE_KIND_COUNT) return false;
  TFrame frame{};
  int32_t start[2], end[2];
  {
    std::lock_guard lock(gFrameSet.Lock);
    const TFrameList& list = gFrameSet.Lists[s.TraceKind];
    // Both reads must succeed before any state changes, so a failure leaves the former selection
    // whole.
    if (!list.GetFrame(i, frame) || !list.GetFramePoints(i, start, end)) return false;
  }
  const int oldCell = s.CurCell;
  const int oldFrame = s.CurFrame;
  s.CurFrame = i;
  s.CurCell = frame.line;
  FrameEdit = std::to_string(s.CurFrame);
  SetCellEdit();
  TStepPt offset;
  {
    // The offsets belong to the work lock, taken only after the trace lock has been released, so
    // the two are not nested here.
    std::lock_guard lock(gWorkThread.WorkLock);
    offset = gWorkOffsets.PtOfsInfo;
  }
  FrameText = FormatFrameText(frame, start, end, offset, IsEngraveMode(), XOptions.IsInches != 0);
  // The old marker is converted before its position is overwritten, because the place it leaves
  // has to be redrawn as well as the new one.
  const TStepPt oldMarker = TracePointToDisplay(s.MarkerX, s.MarkerY);
  s.MarkerX = start[0];
  s.MarkerY = start[1];
  s.MarkerDir = FrameMarkerDir(frame, start, end);
  const TStepPt newMarker = TracePointToDisplay(s.MarkerX, s.MarkerY);
  InvalidateToolMarker(oldMarker.x, oldMarker.y);
  InvalidateToolMarker(newMarker.x, newMarker.y);
  IWorkFrame& view = WorkFrame();
  // Going from cell 7 back to cell 3 redraws 3 to 7; min and max make the order of the two
  // irrelevant.
  view.InvalidateWorkView(
      {WVA_LINES, std::min(oldCell, s.CurCell), std::max(oldCell, s.CurCell), s.TraceKind});
  view.InvalidateWorkView({WVA_FRAME, oldFrame, 0, s.TraceKind});
  view.InvalidateWorkView({WVA_FRAME, s.CurFrame, 0, s.TraceKind});
  RedrawMillPane();
  return true;
}

void TFramePanel::SetCellEdit() { CellEdit = std::to_string(State.CurCell); }

void TFramePanel::StepFrame(int delta) {
  const int n = FrameTarget(State, State.CurFrame + delta);
  // On success SelectFrame has written the edit itself; on refusal it may still hold a rejected
  // number, so the current one is restored.
  if (n < 0 || !SelectFrame(n, false)) FrameEdit = std::to_string(State.CurFrame);
}

void TFramePanel::EnterFrame(const std::string& text) {
  int n = 0;
  // The order of the tests matters: n is first the typed number, then the frame FrameTarget makes
  // of it, and only a target that is not negative reaches SelectFrame.
  if (!FramePanelParseInt(text, n) || (n = FrameTarget(State, n)) < 0 || !SelectFrame(n, false))
    FrameEdit = std::to_string(State.CurFrame);
}

// Goes through the text so that stepping and typing share the same checks: from cell 4 a step of 1
// enters "5".
void TFramePanel::StepCell(int delta) { EnterCell(std::to_string(State.CurCell + delta)); }

void TFramePanel::EnterCell(const std::string& text) {
  int c = 0;
  int target = -1;
  if (FramePanelParseInt(text, c) && State.TraceKind >= 0 && State.TraceKind < TRACE_KIND_COUNT) {
    std::lock_guard lock(gFrameSet.Lock);
    target = CellTarget(State, gFrameSet.Lists[State.TraceKind], c);
  }
  // Forced, since the cell found may lead to the frame already selected, and the edit must still
  // be rewritten from it. The lock is released by now because SelectFrame takes it itself.
  if (target < 0 || !SelectFrame(target, true)) SetCellEdit();
}

bool TFramePanel::PickFrameAt(int px, int py) {
  const TLayer* layer = FramePanelCurLayer();
  if (State.NFrames < 2 || !layer || State.TraceKind < 0 || State.TraceKind >= TRACE_KIND_COUNT)
    return false;
  int32_t x = 0, y = 0;
  if (!PixelToFrameSteps(px, py, layer->Material, x, y)) return false;
  int picked = -1;
  {
    std::lock_guard lock(gFrameSet.Lock);
    picked = PickFrame(gFrameSet.Lists[State.TraceKind], x, y);
  }
  // Frame 0 cannot be picked this way. A click on the frame already selected also returns false,
  // as nothing changes.
  return picked > 0 && SelectFrame(picked, false);
}

int TFramePanel::CurrentChoice() const {
  // Both contours share TR_CONT, so only the flag tells them apart.
  return State.TraceKind == TR_CONT && State.IsWpContour ? FRAME_CHOICE_WP_CONTOUR
                                                          : State.TraceKind;
}

bool TFramePanel::IsTraceChoiceAvailable(int choice) const {
  const bool engrave = IsEngraveMode();
  switch (choice) {
    case FRAME_CHOICE_ENGRAVE: {
      const TLayer* layer = FramePanelCurLayer();
      return engrave && layer && !layer->IsVector() && gFrameSet.HasFrames(TR_BMP);
    }
    case FRAME_CHOICE_VECTOR:
      return FramePanelCurIsVector() && gFrameSet.HasFrames(TR_VEC);
    case FRAME_CHOICE_CONTOUR:
      // The contour itself need not exist yet, as SelectTrace builds it; a layer's raster or
      // vector trace must.
      return FramePanelHasLayers() &&
             (gFrameSet.HasFrames(TR_BMP) || gFrameSet.HasFrames(TR_VEC));
    case FRAME_CHOICE_SCAN:
      return ScanSurfaceServices().HasScanGrid() && gFrameSet.HasFrames(TR_SGRID);
    case FRAME_CHOICE_MOVE_START:
      return IsMoveStartAvailable();
    case FRAME_CHOICE_WP_CONTOUR:
      return engrave;
    default:
      return false;
  }
}

// The trace is checked or built first and the state switched only on success, so a refused choice
// keeps the former kind. Choosing the current one again does nothing unless forced, which is how a
// contour is rebuilt after its options change.
bool TFramePanel::SelectTrace(int choice, bool force) {
  const int current = CurrentChoice();
  if (choice < 0 || choice >= FRAME_CHOICE_COUNT) return false;
  const bool wp = choice == FRAME_CHOICE_WP_CONTOUR;
  const int kind = wp ? TR_CONT : choice;
  if (!force && choice == current) return true;
  bool ok = false;
  switch (kind) {
    case TR_BMP:
      ok = IsEngraveMode() && gFrameSet.HasFrames(TR_BMP);
      break;
    case TR_VEC:
    case TR_SGRID:
      ok = gFrameSet.HasFrames(kind);
      break;
    case TR_CONT: {
      bool noLayers = false;
      ok = BuildContourTrace(wp, &noLayers) != 0;
      if (!ok && noLayers && !wp) {
        // No layer of the choice qualified: the current layer alone is tried once.
        XOptions.ContLyrs = CONT_LYRS_CURRENT;
        // The option keeps this value afterwards, whether or not the second build succeeds.
        ok = BuildContourTrace(false, nullptr) != 0;
      }
      break;
    }
    case TR_MOVE:
      ok = BuildMoveStartTrace();
      break;
    default:
      break;
  }
  if (!ok) return false;
  std::lock_guard lock(gFrameSet.Lock);
  // A list is emptied only when its kind is left. Going from the layers' contour to the
  // workpiece's stays within TR_CONT, whose frames have just been built.
  if (State.TraceKind == TR_CONT && kind != TR_CONT) gFrameSet.Lists[TR_CONT].Clear();
  if (State.TraceKind == TR_MOVE && kind != TR_MOVE) gFrameSet.Lists[TR_MOVE].Clear();
  State.TraceKind = kind;
  State.IsWpContour = wp;
  gFrameSet.BusyLayer = kind == TR_BMP || kind == TR_VEC ? FramePanelCurLayer() : nullptr;
  return true;
}

int TFramePanel::GoToFrame(int mode) {
  // The call works on a copy, and the changed setting is kept only when it succeeds.
  bool ask = State.AskWpz;
  const int ok = StartCalls().AskWpzWarn(mode == FRAME_GO_START, State.CurFrame,
                                         State.TraceKind, 0, &ask);
  if (ok) State.AskWpz = ask;
  return ok;
}

int TFramePanel::MoveToWorkZero() {
  IStartCalls& calls = StartCalls();
  // Without a usable port the request ends here with 0, before any move is asked for.
  if (!calls.CheckMxPort(false)) return 0;
  // The position is read first, so that the move starts where the tool stands.
  return calls.MoveMachinePos(0, 0, 0, ZWPZ | OUTZSW, NEXTACTION_NONE, MINF_RDPOS, nullptr);
}
