/*
 * Turns a start request into the dialog that belongs to it and, by the answer, into the first
 * machine command. ProcessStartWork stores the trace and frame in the worker's Command, works on a
 * copy of them, and routes the answer from ChooseAnswer: Yes to StartAnswered, No to
 * StartWithoutTouch, the two move answers to MoveBeforeMillStart. A request that starts nothing
 * ends in EndRequest, which clears the stored task. WorkLock is held just long enough to copy or
 * set the shared fields, and is released before a dialog or machine call.
 */
#include "work/start/process_start.h"

#include <climits>
#include <cstdio>
#include <mutex>

#include "common/frame/message_boxes.h"
#include "common/frame/state_queries.h"
#include "common/frame/ui_services.h"
#include "common/log/log.h"
#include "common/options/options_record.h"
#include "document/layers/layer_table.h"
#include "document/seams/scan_surface_services.h"
#include "document/undo/undo_record.h"
#include "document/work_layers/work_layer_sequence.h"
#include "link/modal/modal_mcmd.h"
#include "link/wire/mx_codes.h"
#include "link/wire/mx_names.h"
#include "link/work_state/work_state_capture.h"
#include "link/worker/start_work.h"
#include "link/worker/work_queries.h"
#include "link/worker/work_thread.h"
#include "raster/material/ramp_services.h"
#include "surface/build/work_scan_grid.h"
#include "toolpath/model/toolpath.h"
#include "trace/frames/frame_list.h"
#include "trace/trace_kinds.h"
#include "work/exec/work_exec.h"
#include "work/frame/work_frame.h"
#include "work/moves/move_flags.h"
#include "work/moves/move_machine.h"
#include "work/prescan/prepare_layers.h"
#include "work/prescan/prescan_init.h"
#include "work/start/assign_offsets.h"
#include "work/start/prestart_questions.h"
#include "work/start/scan_grid_prepare.h"
#include "work/start/start_calls.h"
#include "work/start/start_helpers.h"

namespace {

constexpr int ANSWER_MOVE_WPZ = 1250;
constexpr int ANSWER_MOVE_REF = 1251;
// No coordinate query with a move.
constexpr int32_t NO_QUERY = -1;

// A copy of the task's fields, so that dialogs and checks can use them without holding WorkLock.
struct TTask {
  int32_t TraceId;
  int32_t StartFrame;
};

TTask GetTask() {
  std::lock_guard lock(gWorkThread.WorkLock);
  return {gWorkThread.Command.TaskTraceId, gWorkThread.Command.TaskStartFrame};
}

// A value from 0 up means the run resumes at that line; a negative one means there is no resume.
int32_t GetResumeLine() {
  std::lock_guard lock(gWorkThread.WorkLock);
  return gWorkThread.VecCtl.ResumeFrame;
}

// Shows the arguments beside the stored task, because the two differ when a caller passes -1 to
// keep what is stored.
void LogRequest(int mcmd, int32_t trace, int32_t frame, int32_t minf, uint32_t flags) {
  if (!IsLogOn()) return;
  const TTask t = GetTask();
  char line[320];
  std::snprintf(line, sizeof line,
                "ProcessStartWork(): StartMCmd=%s (%u), XTaskTraceId=%s (%d), XStartFrame=%d, "
                "TaskTraceId=%s (%d), TaskStartFrame=%d, MInfCmd_Start=%d, Flags=0x%04X\n",
                GetMCmdName(mcmd), static_cast<unsigned>(mcmd), TraceName(trace), trace, frame,
                TraceName(t.TraceId), t.TraceId, t.StartFrame, minf, flags);
  gWorkThread.LogUi(line);
}

// The answer of the dialog that belongs to the command and the trace; false when the request
// has no dialog and no answer and so ends.
bool ChooseAnswer(int mcmd, const TTask& task, uint32_t flags, int& answer) {
  // Cancel is the default, so a case that reaches no dialog, such as a refused scan surface
  // question, ends the request.
  answer = IDCANCEL;
  switch (mcmd) {
    case MCMD_TOUCH:
      if (task.TraceId == TR_SGRID)
        answer = WorkFrame().RunWStartMill(TMillStartForm::ScanGrid);
      else
        answer = AskNoAutoClearance() ? IDNO : IDCANCEL;
      return true;
    case MCMD_ENGRAVE:
      if (XOptions.IsLaserScan && task.TraceId == TR_SGRID) {
        answer = WorkFrame().RunWStartMill(TMillStartForm::ScanGrid);
        return true;
      }
      answer = IDYES;
      // Apart from the laser's scan grid, an engrave request has no dialog and goes on only in
      // this resume state.
      return IsResumeSaveExit();
    case MCMD_SURF: answer = IDYES; return true;
    case MCMD_VECTOR:
      // A resume has had its questions answered by the earlier run, so it skips both the surface
      // question and the dialog.
      if (GetResumeLine() >= 0)
        answer = IDYES;
      else if (IsMillMode() && AskUseScanSurface())
        answer = WorkFrame().RunWStartMill(TMillStartForm::Normal);
      return true;
    case MCMD_MOVEPOS:
      if (task.TraceId == TR_CONT) {
        WorkFrame().SaveConfig();
        answer = WorkFrame().RunStartContourDlg();
      } else if (task.TraceId == TR_SGRID) {
        answer = WorkFrame().RunWStartMill(TMillStartForm::ScanGrid);
      } else if (IsEngraveMode() && (IsResumeContinue() || gWorkExec.IsSecondPass)) {
        // A continued task or a second pass goes on without the start dialog; this must be tested
        // before the general engraving case below, which would open it.
        answer = IDYES;
      } else if (IsEngraveMode() || IsSurfMode()) {
        TWorkStartDlgRequest req;
        req.TraceId = task.TraceId;
        req.Relief = IsSurfMode();
        // A relief scan starts from its first frame and has no toolpath selection.
        req.StartFrame = req.Relief ? 1 : task.StartFrame;
        req.SelVec = !req.Relief && (flags & SELVEC) != 0;
        answer = WorkFrame().RunWorkStartDlg(req);
      } else {
        return false;
      }
      return true;
    default: return false;
  }
}

// What must hold before the first command of an engraving task; the touch request may become
// a vector run.
int CheckEngravingStart(int& mcmd, const TTask& task, int32_t minf, bool& retry) {
  // The coordinates are read first because CheckWpzKept judges the controller's state from the
  // worker's results.
  if (!StartCalls().ReadMachineCoords(minf, false, true) || !CheckWpzKept()) return 0;
  // Only a fresh start is asked about the zero point and has its layer traces prepared; a resume
  // or second pass goes on with what the task already has.
  const bool fresh = !IsResumeContinue() && !gWorkExec.IsSecondPass;
  if (task.TraceId == TR_BMP) return !fresh || (AskScanGridWpzShift() && PrepareWorkLayersTraces());
  if (task.TraceId == TR_VEC && IsLaserEngrave() && CurLayer() && CurLayer()->IsVector()) {
    if (fresh && !(AskScanGridWpzShift() && PrepareWorkLayersTraces())) return 0;
    // Without automatic clearance no touch is made. mcmd is a reference, so StartAnswered starts
    // the vector run instead, while the caller's own command stays as it was for a retry.
    if (mcmd == MCMD_TOUCH && !IsAutoClearance()) mcmd = MCMD_VECTOR;
    return 1;
  }
  if (task.TraceId == TR_SGRID) {
    // May set retry on failure, which makes ProcessStartWork show the dialog again.
    if (!PrepareScanGrid(retry)) return 0;
    ScanSurfaceServices().ShowScanSurface(1);
    WorkFrame().RedrawWorkView();
  }
  return 1;
}

// A vector run that starts inside the toolpath: the worker's vector control is prepared from
// a work state of that start, as a resume would prepare it, so that the run begins at its line
// and place.
void PrepareVectorStartInside(int32_t startFrame, uint32_t flags) {
  // With a toolpath selection the worker also needs the last selected command, as the start frame
  // alone does not say where to end.
  if (flags & SELVEC) {
    std::lock_guard lock(gWorkThread.WorkLock);
    gWorkThread.Loop.MillEndFrame_Sel = gToolpath.SelLastCmd;
  }
  TWorkState ws;
  if (PrepareWorkCtl(WS_START_TASK, ws, startFrame)) SaveStateToVectorCtl(ws);
}

// The move to the task's first frame in engraving mode.
int MoveToFirstFrame(const TTask& task, uint32_t flags) {
  // Frame 1 is the toolpath's own beginning and needs no prepared state.
  if (task.TraceId == TR_VEC && task.StartFrame > 1) PrepareVectorStartInside(task.StartFrame, flags);
  IStartCalls& calls = StartCalls();
  const bool cont = IsResumeContinue();
  uint32_t g = flags | ZWPZ | OUTZSW;
  // The reference flag is added only for a continued task on a machine with absolute coordinates.
  if (IsAbsCoordsOn() && cont) g |= REF;
  if (IsLaserEngrave()) {
    // With a prescan due, the machine goes to the zero point and touches there; the trace frame is
    // not approached yet.
    if (IsPrescanOn()) return calls.MoveMachinePos(0, 0, 0, g, NEXTACTION_TOUCH, NO_QUERY, nullptr);
    // With ZCtlMode 1 the move goes to frame 1 whatever the task's start: a task starting at frame
    // 40 moves to 1 in this mode and to 40 otherwise. DZEND replaces LOCKZ only if the task is
    // also a continued one.
    const bool prescan = XOptions.ZCtlMode == 1;
    return calls.MoveToTraceFrame(prescan ? 1 : task.StartFrame, task.TraceId,
                                  g | (prescan && cont ? DZEND : LOCKZ), NEXTACTION_MPOSSTART,
                                  NO_QUERY, 0, nullptr);
  }
  if (cont)
    return calls.MoveToTraceFrame(task.StartFrame, task.TraceId,
                                  g | BMPACCEL | DZEND | OUTZSW | ZWPZ, NEXTACTION_MPOSSTART,
                                  NO_QUERY, 0, nullptr);
  // A fresh start keeps Z locked during the approach, while the continued one above uses DZEND
  // instead.
  return calls.MoveToTraceFrame(task.StartFrame, task.TraceId, g | BMPACCEL | LOCKZ,
                                NEXTACTION_MPOSSTART, NO_QUERY, NO_Z_MOVE, nullptr);
}

// Answer 6: the machine position and the mode's checks, then the first command. retry: the scan
// grid of an engraving scan found nothing in the chosen area, and the dialog comes again.
int StartAnswered(int mcmd, const TTask& task, int32_t minf, uint32_t flags, bool& retry) {
  IStartCalls& calls = StartCalls();
  if (IsSurfMode()) {
    if (mcmd != MCMD_SURF || !calls.ReadMachineCoords(minf, false, true)) return 0;
    gUndo.Clear();
    // One bit per layer slot: slot 3 sets 0x8. The slot must be within 0 to 31 for the shift to be
    // valid.
    if (gLayers) gLayers->ModifiedMask |= 1u << gLayers->CurSlot;
    WorkFrame().UpdateWindowTitle();
  } else if (IsMillMode()) {
    // A resume skips the coordinate read; the other milling starts must pass it.
    if (GetResumeLine() < 0 && !calls.ReadMachineCoords(minf, false, true)) return 0;
    if (task.TraceId == TR_SGRID) {
      if (!MakeWorkScanGrid()) return 0;
      ScanSurfaceServices().ShowScanSurface(1);
      WorkFrame().RedrawWorkView();
    } else if (!AskScanGridWpzShift() || !CheckWpzKept()) {
      return 0;
    }
  } else if (!CheckEngravingStart(mcmd, task, minf, retry)) {
    return 0;
  }
  // Only a position move goes on below; other commands go straight to the worker, using mcmd as
  // the checks may have changed it.
  if (mcmd != MCMD_MOVEPOS) return calls.StartWork(mcmd);
  // The offsets tie the trace to the machine, so they must be set before a move to a trace frame
  // is requested.
  AssignOffsets(task.TraceId, IsStone(), 2);
  if (task.TraceId == TR_CONT)
    return calls.MoveToTraceFrame(task.StartFrame, TR_CONT, flags | ZWPZ | LOCKZ | OUTZSW,
                                  NEXTACTION_MPOSSTART, NO_QUERY, 0, nullptr);
  if (!IsEngraveMode()) return 0;
  return MoveToFirstFrame(task, flags);
}

// Answer 7 of a touch request: the gap was set by hand, so the work starts at the tool's Z.
int StartWithoutTouch(int mcmd, const TTask& task, int32_t minf, uint32_t flags) {
  // For other requests No means no start, and the returned 0 leads to EndRequest.
  if (mcmd != MCMD_TOUCH || !IsEngraveMode()) return 0;
  IStartCalls& calls = StartCalls();
  CloseRemotePanel();
  if (!calls.CheckMxPort(false) ||
      !calls.DoMCoordInfo(minf, MODAL_SHOW_ERROR, MX_PORT_OF_OPTIONS, -1))
    return 0;
  // With these two queries the zero point is taken from the coordinate answer. It is copied under
  // the lock and passed on after release, so the window code does not run with WorkLock held.
  if (minf == MINF_RDWPZPOS || minf == MINF_SETWPZ) {
    TWpz z;
    {
      std::lock_guard lock(gWorkThread.WorkLock);
      const auto& w = gWorkThread.CoordInfo.xyz_wpz;
      z = {w[0], w[1], w[2]};
    }
    WorkFrame().SetWPZ(z);
  }
  if (!CheckWpzKept()) return 0;
  {
    std::lock_guard lock(gWorkThread.WorkLock);
    // The tool's present Z stands in for a touched base; INT_MAX leaves the prescan base without a
    // value.
    gWorkThread.Command.ZTchBase = gWorkThread.Results.MCmdEndCoords.State.Z;
    gWorkThread.Command.ZTchBasePScan = INT_MAX;
  }
  AssignOffsets(task.TraceId, IsStone(), 2);
  // The laser first moves to the start frame and engraves as the next action; other engraving
  // starts its work command at once.
  if (IsLaserEngrave())
    return calls.MoveToTraceFrame(task.StartFrame, task.TraceId,
                                  flags | LOCKZ | (task.TraceId == TR_BMP ? static_cast<uint32_t>(BMPACCEL) : 0u),
                                  NEXTACTION_ENGR, NO_QUERY, NO_Z_MOVE, nullptr);
  return calls.StartWork(task.TraceId == TR_VEC ? MCMD_VECTOR : MCMD_ENGRAVE);
}

// The request ends without a command: the task's fields start clean again.
int EndRequest() {
  {
    // The start frame must return to 1 because ProcessStartWork overwrites it only with a positive
    // frame; a leftover would otherwise carry over into the next request.
    std::lock_guard lock(gWorkThread.WorkLock);
    gWorkThread.Command.WorkTraceId = -1;
    gWorkThread.Command.TaskTraceId = -1;
    gWorkThread.Command.TaskStartFrame = 1;
  }
  WorkFrame().UpdateToolDlgs(-1, 0x80000000u);
  return 0;
}

}  // namespace

int ProcessStartWork(int startMCmd, int32_t traceId, int32_t startFrame, int32_t minfCmdStart,
                     uint32_t flags) {
  {
    std::lock_guard lock(gWorkThread.WorkLock);
    // A negative trace or a frame below 1 keeps the stored value, so StartMillFromPoint can pass
    // -1 for both.
    if (traceId >= 0) gWorkThread.Command.TaskTraceId = traceId;
    if (startFrame > 0) gWorkThread.Command.TaskStartFrame = startFrame;
  }
  LogRequest(startMCmd, traceId, startFrame, minfCmdStart, flags);
  const TTask task = GetTask();
  bool retry = false;
  int started = 0;
  do {
    // Cleared every round; otherwise a Cancel after an empty scan area would find the old true and
    // open the dialog forever.
    retry = false;
    int answer = IDCANCEL;
    if (!ChooseAnswer(startMCmd, task, flags, answer)) return EndRequest();
    // In the contour dialog No means the backward direction. It becomes Yes here, since
    // StartWithoutTouch would refuse a move request.
    if (task.TraceId == TR_CONT && answer == IDNO) {
      {
        std::lock_guard lock(gWorkThread.WorkLock);
        gWorkThread.VecCtl.IsVecBack = true;
      }
      answer = IDYES;
    }
    switch (answer) {
      case IDYES: started = StartAnswered(startMCmd, task, minfCmdStart, flags, retry); break;
      case IDNO: started = StartWithoutTouch(startMCmd, task, minfCmdStart, flags); break;
      case ANSWER_MOVE_WPZ:
      case ANSWER_MOVE_REF:
        // The first flag selects the scan grid's follow-up action; the selection form is not used
        // on this path.
        started = MoveBeforeMillStart(answer, task.TraceId == TR_SGRID, false);
        break;
      default: break;
    }
  } while (!started && retry);
  return started ? 1 : EndRequest();
}

int MoveBeforeMillStart(int answer, bool scanGridForm, bool selectionForm) {
  IStartCalls& calls = StartCalls();
  if (!IsMillMode() || !calls.CheckMxPort(false)) return 0;
  if (answer == ANSWER_MOVE_WPZ) {
    const int res =
        calls.MoveMachinePos(0, 0, 0, ZWPZ | OUTZSW, NEXTACTION_NONE, MINF_WRWPZ, nullptr);
    // Set after the call, since the move itself was given no next action. A failed move, or one
    // that carries REF, gets no follow-up; the scan grid form takes precedence over the selection
    // form.
    if (res && !(gWorkExec.MovePos.Flags & REF))
      gWorkExec.NextAction = scanGridForm    ? NEXTACTION_MILLSCANSTART
                             : selectionForm ? NEXTACTION_MILLSTART_SEL
                                             : NEXTACTION_MILLSTART;
    return res;
  }
  if (answer == ANSWER_MOVE_REF) {
    SetLyr_Work(CurLayer());
    const int res = calls.MoveMachinePos(0, 0, 0, REF, NEXTACTION_NONE, MINF_WRWPZ, nullptr);
    // After the reference move nothing follows by itself, so the operator has to start anew.
    gWorkExec.NextAction = NEXTACTION_NONE;
    return res;
  }
  gWorkExec.NextAction = NEXTACTION_NONE;
  return 0;
}

int StartMillFromPoint() {
  // A resume goes on from its loaded work state; any other start from a point begins clear.
  ResetVectorCtl();
  // The reset must come first, or it would wipe the state just loaded.
  if (IsContinueActive() && gWorkExec.WorkStateBuf) SaveStateToVectorCtl(*gWorkExec.WorkStateBuf);
  gWorkThread.Command.IsResume_Continue = false;
  const int32_t line = GetResumeLine();
  // A line from 1 up becomes the start frame; 0 or less leaves the stored one. A line from 0 up
  // also makes ChooseAnswer skip the dialog.
  if (IsEngraveMode()) return ProcessStartWork(MCMD_VECTOR, TR_VEC, line, MINF_RDWPZPOS, 0);
  return ProcessStartWork(MCMD_VECTOR, -1, -1, MINF_RDWPZPOS, 0);
}

int CheckWpzKept() {
  // Milling is exempt, and so is engraving with absolute coordinates; a relief scan is checked
  // even with them.
  if (IsMillMode() || (!IsSurfMode() && XOptions.IsAbsCoords)) return 1;
  uint32_t status = 0;
  {
    std::lock_guard lock(gWorkThread.WorkLock);
    status = gWorkThread.Results.MCmdEndCoords.State.Flags;
  }
  // Otherwise the controller no longer reports a written zero point, and the start is refused with
  // a message.
  if (status & MXS_WPZ_WRITTEN) return 1;
  ErrorWinId(609, 0);
  return 0;
}
