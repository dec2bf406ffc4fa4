// AskWpzWarn: the start from a frame, after the question whether to keep the workpiece zero
// point.

#include <mutex>

#include "common/frame/state_queries.h"
#include "common/frame/ui_services.h"
#include "document/layers/layer.h"
#include "document/layers/layer_table.h"
#include "document/work_layers/work_layer_sequence.h"
#include "link/wire/mx_codes.h"
#include "link/ports/mx_port_check.h"
#include "link/worker/work_queries.h"
#include "link/worker/work_thread.h"
#include "trace/frame_set.h"
#include "trace/trace_kinds.h"
#include "work/exec/work_exec.h"
#include "work/moves/machine_coords.h"
#include "work/moves/move_machine.h"
#include "work/moves/wpz_questions.h"
#include "work/start/assign_offsets.h"
#include "work/start/work_start.h"

namespace {

constexpr int OFFSETS_MODE = 2;

// False without a layer table or a current layer. A vector layer needs at least one frame in its
// trace; for other layers CheckWorkTrace decides.
bool HasWorkTrace() {
  const TLayer* layer = gLayers ? gLayers->GetLyrAt(-1) : nullptr;
  if (!layer) return false;
  if (!layer->IsVector()) return CheckWorkTrace() != 0;
  std::lock_guard lock(gFrameSet.Lock);
  return gFrameSet.Lists[TR_VEC].GetCount() > 0;
}

int StartFromFrame(bool restart, int32_t frame, int32_t traceKind, uint32_t flags, bool setWpz) {
  // A restart leaves the whole start to PrepareStartWork; otherwise the machine is just moved to
  // the frame with Z locked.
  if (restart)
    return PrepareStartWork(traceKind, setWpz ? MINF_SETWPZ : MINF_RDWPZPOS, flags | CHKABS,
                            frame);
  if (!HasWorkTrace()) return 0;
  AssignOffsets(traceKind, IsStone(), OFFSETS_MODE);
  // The reference check in here can itself start a reference move and still answer 0, which
  // AskWpzWarn tells apart from a plain failure.
  if (!ReadMachineCoords(setWpz ? MINF_SETWPZ : MINF_RDPOS, false, true)) return 0;
  return MoveToTraceFrame(frame, traceKind, flags | LOCKZ, NEXTACTION_NONE,
                          setWpz ? -1 : MINF_RDWPZPOS, NO_Z_MOVE, nullptr);
}

// A reference move runs that the refused start asked for.
bool IsRefMoveRunning() {
  // The flags must equal REF exactly: a position move that begins with the reference sequence
  // carries POS as well and does not count.
  TWorkThread& w = gWorkThread;
  std::lock_guard lock(w.WorkLock);
  return IsWorkThreadActive() && w.Command.MCmd == MCMD_MOVEPOS &&
         gWorkExec.MovePos.Flags == REF;
}

}  // namespace

int AskWpzWarn(bool restart, int32_t frame, int32_t traceKind, uint32_t flags, bool* askFlag) {
  // What an earlier resume left set must not reach this start: PrepareEngrave reads the speed
  // flag, and ResetCommandFields hands IsResume_SaveExit to the task.
  gWorkExec.IsRestoreWorkSpeed = false;
  gWorkThread.Command.IsResume_SaveExit = false;
  gWorkThread.Command.IsResume_Continue = false;
  bool setWpz = false;
  if (askFlag && *askFlag) {
    const int answer = AskWpzWarnDlg();
    // An answer other than yes or no cancels before the port is checked or the work layer changed.
    if (answer != IDYES && answer != IDNO) return 0;
    setWpz = answer == IDYES;
  }
  if (!CheckMxPort(false)) return 0;
  if (gLayers) SetLyr_Work(gLayers->GetLyrAt(-1));
  const int ok = StartFromFrame(restart, frame, traceKind, flags, setWpz);
  // The repeat is booked only while no other next action waits, so a pending one is not
  // overwritten.
  if (!ok && IsAbsCoordsOn() && IsRefMoveRunning() && gWorkExec.NextAction == NEXTACTION_NONE) {
    // The start is repeated once the reference move has ended.
    gWorkExec.NextAction = NEXTACTION_REPEAT_STARTFRM;
    gWorkExec.IsRestartAfterRef = restart;
  }
  // After a refused start the flag stays set, so the next try asks again.
  if (ok && askFlag && IsFramePanelActive()) *askFlag = false;
  return ok;
}
