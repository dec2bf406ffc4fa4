// MoveToTraceFrame: the move to the first point of a trace frame.

#include <cstdint>
#include <mutex>

#include "common/frame/state_queries.h"
#include "link/work_state/work_offsets.h"
#include "link/worker/work_thread.h"
#include "trace/trace_kinds.h"
#include "work/frame/work_frame.h"
#include "work/moves/move_machine.h"
#include "work/start/assign_offsets.h"

namespace {

constexpr int CURRENT_LAYER = -1;

// The frame's start in work coordinates (steps): trace positions of the picture's traces lie
// on the picture, those of the contour and the scan grid on the workpiece.
TStepPt TargetOf(const TStepPt& p, int32_t traceKind) {
  TWorkOffsets o;
  {
    std::lock_guard lock(gWorkThread.WorkLock);
    o = gWorkOffsets;
  }
  if (traceKind < 0 || traceKind == TR_MOVE) return p;
  if (traceKind == TR_BMP || traceKind == TR_VEC)
    return {p.x + o.PtImgSteps.x - o.PtWpzSteps.x, p.y + o.PtImgSteps.y - o.PtWpzSteps.y};
  return {p.x - o.PtWpzSteps.x, p.y - o.PtWpzSteps.y};
}

}  // namespace

int MoveToTraceFrame(int32_t frame, int32_t traceKind, uint32_t flags, int32_t nextAction,
                     int32_t minfCmd, int32_t z, const TMxState* state) {
  TStepPt p;
  if (!GetTraceFramePos(CURRENT_LAYER, traceKind, frame, p)) return 0;
  TStepPt t = TargetOf(p, traceKind);
  if (traceKind == TR_BMP && !(flags & BMPACCEL)) {
    int32_t step = 0;
    if (!GetTraceFrameStep(traceKind, frame, step)) return 0;
    t.x += step;
  }
  if (z == NO_Z_MOVE) {
    flags |= LOCKZ;
    z = 0;
  } else if (flags & DZADDFRMSTART) {
    int32_t endZ = 0;
    {
      std::lock_guard lock(gWorkThread.WorkLock);
      endZ = gWorkThread.Results.MCmdEndCoords.State.Z;
    }
    z += endZ - WorkFrame().GetWZero().Z;
  }
  if (IsMillMode()) t.y = -t.y;
  return MoveMachinePos(t.x, t.y, z, flags | POS, nextAction, minfCmd, state);
}
