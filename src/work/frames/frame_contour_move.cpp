/*
 * Passes the panel's pause, direction, stop and speed requests to the worker by setting fields of
 * gWorkThread; nothing here talks to the controller itself. Pause, move and stop do nothing unless
 * TR_CONT has frames and the running command is the vector command, so other work is not
 * disturbed.
 */
#include "work/frames/frame_contour_move.h"

#include <mutex>

#include "common/options/options_record.h"
#include "link/wire/mx_codes.h"
#include "link/work_loop/work_state_steps.h"
#include "link/worker/work_queries.h"
#include "link/worker/work_thread.h"
#include "materials/tones/tones_state.h"
#include "trace/frame_set.h"
#include "trace/trace_kinds.h"

namespace {

constexpr int kContourFullOvr = 100;

// Whoever calls holds the work lock.
bool ContourMoveRunsLocked() {
  return IsWorkRunning(true) && gWorkThread.Command.MCmd == MCMD_VECTOR;
}

}  // namespace

bool IsVecCmdRunning() {
  std::lock_guard lock(gWorkThread.WorkLock);
  return ContourMoveRunsLocked();
}

bool IsContourFast() {
  std::lock_guard lock(gWorkThread.WorkLock);
  return gWorkThread.Task.IsContourFullOvr;
}

TContourMoveButtons ContourMoveButtons() {
  TContourMoveButtons b;
  if (!gFrameSet.HasFrames(TR_CONT)) return b;
  std::lock_guard lock(gWorkThread.WorkLock);
  b.Move = ContourMoveRunsLocked();
  // Unlike the move buttons, the speed may also be switched while nothing runs, since the flag
  // waits in the task for the next move. Only other running work blocks it.
  b.Speed = !IsWorkRunning(true) || gWorkThread.Command.MCmd == MCMD_VECTOR;
  return b;
}

void ContourPause() {
  if (!gFrameSet.HasFrames(TR_CONT)) return;
  std::lock_guard lock(gWorkThread.WorkLock);
  if (!ContourMoveRunsLocked()) return;
  TPauseBlock& p = gWorkThread.PauseBlock;
  if (p.VecPause)
    p.MxResumeFlag = 1;
  else
    p.IsPauseReq = 1;
}

void ContourMove(bool back) {
  if (!gFrameSet.HasFrames(TR_CONT)) return;
  std::lock_guard lock(gWorkThread.WorkLock);
  if (!ContourMoveRunsLocked()) return;
  TPauseBlock& p = gWorkThread.PauseBlock;
  if (!p.VecPause) {
    // A moving contour is stopped first; the next click turns it.
    p.IsPauseReq = 1;
    return;
  }
  p.MxResumeFlag = 1;
  // The request is to turn round, not a direction: back asked while VecCtl already runs back gives
  // 0, and forward asked then gives 1.
  p.IsVecChDir = back != gWorkThread.VecCtl.IsVecBack ? 1 : 0;
}

void ContourStop() {
  if (gFrameSet.HasFrames(TR_CONT) && IsVecCmdRunning()) gWorkThread.Flags.StopWorkFlag = true;
}

bool ToggleContourSpeed() {
  if (!gFrameSet.HasFrames(TR_CONT)) return IsContourFast();
  std::lock_guard lock(gWorkThread.WorkLock);
  const bool fast = !gWorkThread.Task.IsContourFullOvr;
  gWorkThread.Task.IsContourFullOvr = fast;
  // With no contour move running, flipping the flag is all that happens; the command block then
  // belongs to no move of ours.
  if (ContourMoveRunsLocked()) {
    gWorkThread.CmdBlock.Ovr = fast ? kContourFullOvr : XOptions.VContourOvr;
    // Takes the work lock again, which is recursive.
    OrChangeFlags(MTH_SPEED);
  }
  return fast;
}
