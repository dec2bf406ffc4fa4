// StartWork: one machine command of a task, prepared in the worker and started on the work
// thread.

#include "work/moves/start_work.h"

#include <cstdint>
#include <mutex>

#include "common/frame/message_boxes.h"
#include "common/frame/state_queries.h"
#include "common/log/log.h"
#include "common/options/options_record.h"
#include "common/texts/append_format.h"
#include "common/texts/caption_ids.h"
#include "document/layers/layer.h"
#include "document/layers/layer_queries.h"
#include "document/layers/layer_table.h"
#include "document/seams/toolpath_services.h"
#include "document/seams/trace_services.h"
#include "document/work_layers/work_layer_sequence.h"
#include "link/wire/mx_codes.h"
#include "link/wire/mx_names.h"
#include "link/worker/start_work.h"
#include "link/worker/work_thread.h"
#include "link/worker/work_thread_wait.h"
#include "trace/frame_set.h"
#include "trace/thread/trace_work_rect.h"
#include "toolpath/spindle_load/spindle_load.h"
#include "trace/trace_kinds.h"
#include "work/cstart/contour_tip.h"
#include "work/exec/work_exec.h"
#include "work/frame/work_frame.h"
#include "work/info/info_bar_outputs.h"
#include "work/monitor/mill_work_time.h"
#include "work/monitor/work_monitor.h"
#include "work/moves/coord_query.h"
#include "work/moves/work_status_pos.h"
#include "work/start/assign_offsets.h"

namespace {

constexpr uint32_t START_WAIT_MS = 2000;
constexpr int STR_LAST_FRAME = 352;
constexpr int STR_END_SW_OFF = 601;
constexpr int START_OFFSETS_MODE = 2;
// Marks a layer's frames changed without storing a work time.
constexpr int32_t NO_TIME_LOW = 0;
constexpr int32_t NO_TIME_HIGH = -1;
constexpr int CURRENT_SLOT = -1;

void LogStart(int mcmd) {
  if (!IsLogOn()) return;
  const TWorkCommand& c = gWorkThread.Command;
  const std::string line = FormatF(
      "StartWork(): MCmd=%s (%u), XTaskTraceId=%s (%d), XStartFrame=%d\n", GetMCmdName(mcmd),
      static_cast<unsigned>(mcmd), TraceName(c.TaskTraceId), c.TaskTraceId, c.TaskStartFrame);
  gWorkThread.LogUi(line.c_str());
}

// Works under the frame set's lock, and does nothing without a layer table.
void MarkFramesChanged(int slot) {
  if (!gLayers) return;
  std::lock_guard lock(gFrameSet.Lock);
  gLayers->SetLyrFramesDirty(slot, NO_TIME_LOW, NO_TIME_HIGH);
}

// The slot of the work layer, or the current slot while no work layer is set.
int WorkLyrSlot() {
  std::lock_guard lock(gWorkThread.WorkLock);
  return gWorkThread.WorkLyr ? gWorkThread.WorkLyr->Slot : CURRENT_SLOT;
}

int32_t FrameCount(int kind) {
  std::lock_guard lock(gFrameSet.Lock);
  return gFrameSet.Lists[kind].GetCount();
}

// The command's own fields of the worker start afresh; the task's values are handed over. The
// start-pending flag is the link's thread start's to set: it refuses to start while it is set.
void ResetCommandFields(int mcmd) {
  TWorkThread& w = gWorkThread;
  std::lock_guard lock(w.WorkLock);
  // Pause, link error and pixel counters of the previous command must not count for this one.
  w.PauseBlock = TPauseBlock{};
  w.Handshake.RsErrStopFlag = false;
  w.Handshake.IsRsErrDlgShown = false;
  w.Link.RsErrCount = 0;
  w.Loop.ImpactsCount = 0;
  w.Loop.MxPixBufOrig = 0;
  w.Loop.MxPixBufPacked = 0;
  w.Results.MCmdExitCode = EXIT_UNKNOWN;
  w.Command.MCmd = mcmd;
  // Zeroed for each command; PrepareEngrave fills the rectangle afterwards, so this reset has to
  // come first.
  for (int32_t& edge : w.Command.WorkRect) edge = 0;
  // A run along the contour uses the same command but does not count as vector work.
  const bool vecWork = mcmd == MCMD_VECTOR && w.Command.TaskTraceId != TR_CONT;
  w.Command.IsVecWork = vecWork;
  w.Command.IsVecLyrWork = vecWork && IsEngraveMode();
  w.Task.IsSecondPass = gWorkExec.IsSecondPass;
  w.Task.IsResumed = w.Command.IsResume_SaveExit;
  w.Task.IsContourSensor = GetMachineOptFlag() == 1;
  // Copied for every command, so a move must have completed its MovePos before StartWork is
  // called.
  w.MoveRec.Flags = static_cast<int32_t>(gWorkExec.MovePos.Flags);
  w.MoveRec.VelTi = gWorkExec.MovePos.MoveVelTi;
}

// The origin of the vector trace, from which a vector layer's pause point is measured.
void CopyVecTraceOrigin() {
  // Stays 0, 0 when the trace is not mirrored.
  int32_t x = 0;
  int32_t y = 0;
  {
    std::lock_guard lock(gFrameSet.Lock);
    const TFrameList& list = gFrameSet.Lists[TR_VEC];
    if (list.isMirror) {
      x = list.mirrorX;
      y = list.mirrorY;
    }
  }
  std::lock_guard lock(gWorkThread.WorkLock);
  gWorkThread.Task.VecTraceOrgX = x;
  gWorkThread.Task.VecTraceOrgY = y;
}

// The checks that can refuse come first, so a refused start leaves the work display and the
// layer's frames untouched.
int PrepareEngrave() {
  TWorkThread& w = gWorkThread;
  const int32_t start = w.Command.TaskStartFrame;
  const int32_t trace = w.Command.TaskTraceId == TR_SGRID ? TR_SGRID : TR_BMP;
  // The first and last frames are no valid start: with 100 frames, 1 to 98 are accepted.
  if (start <= 0 || start >= FrameCount(trace) - 1) {
    ErrorWinId(STR_LAST_FRAME, 0);
    return 0;
  }
  // Raster work in this Z mode needs its prescan buffer built from the start frame on; a failure
  // refuses the start.
  if (w.Command.TaskTraceId == TR_BMP && XOptions.ZCtlMode == 1) {
    int msgId = 0;
    const bool resume = w.Command.IsResume_SaveExit;
    if (!TraceServices().InitFramesPrescanBuf(CURRENT_SLOT, start, resume, true, msgId)) return 0;
  }
  ResetWorkDisplay();
  MarkFramesChanged(WorkLyrSlot());
  {
    std::lock_guard lock(w.WorkLock);
    // Without a work layer the rectangle keeps the zeros from ResetCommandFields.
    if (w.WorkLyr && w.WorkLyr->Layer) {
      const TRect r = GetLayerSelRectChecked(*w.WorkLyr->Layer, SELRECT_ANY_LAYER);
      w.Command.WorkRect[0] = r.left;
      w.Command.WorkRect[1] = r.top;
      w.Command.WorkRect[2] = r.right;
      w.Command.WorkRect[3] = r.bottom;
    }
  }
  if (gWorkExec.IsRestoreWorkSpeed) {
    // Cleared before use, so the speed is restored for one start and not for the next.
    gWorkExec.IsRestoreWorkSpeed = false;
    RestoreWorkSpeed();
  }
  return 1;
}

int PrepareVector() {
  TWorkThread& w = gWorkThread;
  const bool contour = w.Command.TaskTraceId == TR_CONT;
  // Decides what is counted: toolpath commands in mill mode or on a vector layer, else frames of
  // the contour or of the vector trace.
  const bool toolpath = (IsMillMode() || IsCurLayerVector()) && !contour;
  // A contour move follows the contour's own frames.
  const int32_t count = toolpath  ? ToolpathServices().GetToolpathCmdCount()
                        : contour ? FrameCount(TR_CONT)
                                  : FrameCount(TR_VEC);
  // An empty path is refused without a message.
  if (count <= 0) return 0;
  ResetWorkDisplay();
  MarkFramesChanged(WorkLyrSlot());
  const TWpz zero = WorkFrame().GetWZero();
  std::lock_guard lock(w.WorkLock);
  // A first value; SetWorkTrace puts the task's start frame into the loop counter afterwards.
  w.Loop.WFrame = 0;
  w.WorkStatus.WFrame = 0;
  // A resume shows the pause point at once. Pause positions count from the zero point, with Y
  // running the other way: zero point 1000 and pause 200 in both axes give X 1200 and Y 800.
  if (w.VecCtl.ResumeFrame >= 0) {
    w.WorkStatus.State.X = w.VecCtl.PauseX + zero.X;
    w.WorkStatus.State.Y = zero.Y - w.VecCtl.PauseY;
    w.WorkStatus.State.Z = w.VecCtl.PauseZ + zero.Z;
    w.WorkStatus.Dsp.Index = w.VecCtl.ResumeFrame;
  }
  return 1;
}

// The checks and preparations of the command's kind; 0 refuses the start.
int PrepareKind(int mcmd) {
  switch (mcmd) {
    case MCMD_ENGRAVE: return PrepareEngrave();
    case MCMD_SURF:
    case MCMD_MOVEPOS:
      // No start frame to check here. The current slot is marked, not that of the work layer as
      // engraving and vector work do.
      ResetWorkDisplay();
      MarkFramesChanged(CURRENT_SLOT);
      return 1;
    case MCMD_VECTOR: return PrepareVector();
    case MCMD_SWTOOL:
      // This kind of tool change is refused while the end switches are turned off.
      if (XOptions.MillSwToolType == 1 && !XOptions.IsEndSwOn) {
        ErrorWinId(STR_END_SW_OFF, STR_CAPTION_ERROR);
        return 0;
      }
      return 1;
    // Other commands need no preparation and pass.
    default: return 1;
  }
}

// Which trace the command works and from which frame.
void SetWorkTrace(int mcmd) {
  TWorkThread& w = gWorkThread;
  // These two get their offsets before the thread starts; engraving, vector work and moves get
  // theirs in AfterStart. The call is made before the work lock is taken.
  if (mcmd == MCMD_TOUCH || mcmd == MCMD_SWTOOL)
    AssignOffsets(w.Command.TaskTraceId, IsStone(), START_OFFSETS_MODE);
  std::lock_guard lock(w.WorkLock);
  switch (mcmd) {
    case MCMD_ENGRAVE:
    case MCMD_VECTOR:
      w.Command.WorkTraceId = w.Command.TaskTraceId;
      w.Loop.WFrame = w.Command.TaskStartFrame;
      break;
    case MCMD_MOVEPOS:
      // The move's own trace is worked while TaskTraceId keeps the task's trace. Counting starts
      // at 1 because frame 0 of a move trace is its start frame.
      w.Command.WorkTraceId = TR_MOVE;
      w.Loop.WFrame = 1;
      break;
    case MCMD_ICONT:
      // This command works no trace, so both values say none.
      w.Command.WorkTraceId = -1;
      w.Loop.WFrame = -1;
      break;
    default:
      w.Command.WorkTraceId = w.Command.TaskTraceId;
      w.Loop.WFrame = 1;
      break;
  }
}

// Runs beside the started work thread, so the values it shares with that thread for the status are
// copied under the lock before use.
void AfterStart(int mcmd) {
  TWorkThread& w = gWorkThread;
  // WorkTraceId and not the task's trace is passed, so a move gets the offsets of the move trace.
  if (mcmd == MCMD_ENGRAVE || mcmd == MCMD_VECTOR || mcmd == MCMD_MOVEPOS)
    AssignOffsets(w.Command.WorkTraceId, IsStone(), START_OFFSETS_MODE);
  if (mcmd == MCMD_ENGRAVE || mcmd == MCMD_VECTOR) {
    TMxState end;
    int32_t trace = 0;
    int32_t frame = 0;
    {
      std::lock_guard lock(w.WorkLock);
      end = w.Results.MCmdEndCoords.State;
      trace = w.Command.TaskTraceId;
      frame = w.Command.TaskStartFrame;
    }
    SetWorkStatusFromPos(trace, frame, end);
  }
  // Now that the thread runs, the estimate is of what remains from the start frame on.
  if (w.Command.IsVecWork && (IsMillMode() || IsCurLayerVector())) FindMillWorkTime(true);
  IWorkFrame& f = WorkFrame();
  f.UpdateWindowTitle();
  f.UpdateToolDlgs(-1, 0);
  f.RedrawWorkView();
}

// Drops the task as well as the command: later code finds no trace and start frame 1. Returns 0 so
// that StartWork can return it directly.
int Fail() {
  TWorkThread& w = gWorkThread;
  std::lock_guard lock(w.WorkLock);
  w.Flags.StartPending = false;
  w.Command.WorkTraceId = -1;
  w.Command.TaskTraceId = -1;
  w.Command.TaskStartFrame = 1;
  return 0;
}

}  // namespace

// The order matters. The previous thread must have ended before its fields are reset; the reset
// comes before PrepareKind, which fills some of them; SetWorkTrace follows, as it overrides the
// frame counter; zero point and trace origin are handed over last before the thread starts. A
// failed step goes through Fail.
int StartWork(int mcmd) {
  LogStart(mcmd);
  if (!WaitWorkThreadEnd(START_WAIT_MS, mcmd, false)) return Fail();
  // A work layer chosen by the caller is kept; the current layer only fills the gap.
  if (!gWorkThread.WorkLyr && gLayers) SetLyr_Work(gLayers->GetLyrAt(CURRENT_SLOT));
  ResetCommandFields(mcmd);
  ResetWorkMonitor();
  if (!PrepareKind(mcmd)) return Fail();
  SetWorkTrace(mcmd);
  CopyWZeroToWorker();
  CopyVecTraceOrigin();
  // A milling command records its spindle load afresh; the record is made here, before the
  // work thread that fills it runs.
  if (mcmd == MCMD_VECTOR && gWorkThread.Command.TaskTraceId != TR_CONT) gSpindleLoad.Reset();
  // From here on the work thread runs, so whatever it reads has to be set above this call.
  if (!StartWorkThread(mcmd)) return Fail();
  AfterStart(mcmd);
  return 1;
}
