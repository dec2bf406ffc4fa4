/*
 * Works out, in motor steps, the offsets that place a trace, the frame, the marker and the shown
 * position for one trace kind and view, and publishes them in gWorkOffsets. AssignOffsets fills a
 * local record, first the base points and then the three offsets derived from them. Store copies
 * the whole record under the work lock, so a reader holding that lock doesn't see it half filled.
 */
#include "work/start/assign_offsets.h"

#include <cstdio>
#include <mutex>

#include "common/frame/state_queries.h"
#include "common/log/log.h"
#include "common/math/rounding.h"
#include "common/units/step_units.h"
#include "document/layers/layer_table.h"
#include "link/worker/work_queries.h"
#include "link/worker/work_thread.h"
#include "trace/escan/escan_record.h"
#include "trace/frames/frame_list.h"
#include "trace/trace_kinds.h"
#include "work/start/work_offsets_mode.h"

namespace {

TStepPt Add(TStepPt a, TStepPt b) { return {a.x + b.x, a.y + b.y}; }
TStepPt Sub(TStepPt a, TStepPt b) { return {a.x - b.x, a.y - b.y}; }

int32_t ToSteps(int32_t fine, int32_t step) {
  // A step of zero or less gives 0 instead of a division by it; 16000 fine units at a step of 80
  // give 200.
  return step > 0 ? RoundToInt(static_cast<double>(fine) / step) : 0;
}

// The layer whose place on the workpiece the offsets take: the running work's, else the current.
const TLayer* OffsetsLayer() {
  // The running work's layer is looked up under the lock. If no work runs, or it has no layer, the
  // current one is taken.
  if (IsWorkRunning(false)) {
    std::lock_guard lock(gWorkThread.WorkLock);
    if (gWorkThread.WorkLyr && gWorkThread.WorkLyr->Layer) return gWorkThread.WorkLyr->Layer;
  }
  return gLayers ? gLayers->GetLyrAt(-1) : nullptr;
}

// A point shifted from trace to machine coordinates by the trace kind's own offset.
TStepPt ShiftByProbe(const TWorkOffsets& o, TStepPt p, bool layoutView) {
  switch (o.TraceId) {
    case TR_CONT:
    case TR_SGRID:
      // Outside the layout view the layer's own place is taken off: a layer at (100, 50) and a
      // probe offset of (10, 0) give (-90, -50), while the layout view gives (10, 0).
      if (!layoutView) p = Sub(p, o.PtImgSteps);
      return Add(p, o.PtProbeSteps);
    case TR_MOVE: return layoutView ? Add(p, o.PtWpzSteps) : p;
    case TR_BMP:
    case TR_VEC: return layoutView ? Add(p, o.PtImgSteps) : p;
    default: return p;
  }
}

// One derived offset by its request bit.
TStepPt MakeOffset(const TWorkOffsets& o, uint32_t request, bool layoutView) {
  // Without OFS_MODE_2 the three requests share one offset, except that in the layout view the
  // info offset is counted from the workpiece point.
  if (!(o.ModeFlags & OFS_MODE_2)) {
    TStepPt p = ShiftByProbe(o, {}, layoutView);
    if (request == OFS_INFO && layoutView) p = Sub(p, o.PtWpzSteps);
    return p;
  }
  switch (request) {
    case OFS_FRAME: return ShiftByProbe(o, {}, layoutView);
    // With OFS_MODE_2 the marker sits at the workpiece point, counted from the layer outside the
    // layout view.
    case OFS_MARKER: return layoutView ? o.PtWpzSteps : Sub(o.PtWpzSteps, o.PtImgSteps);
    default: return layoutView ? TStepPt{} : Sub(o.PtWpzSteps, o.PtImgSteps);
  }
}

void LogOffsets(const TWorkOffsets& o, bool layoutView) {
  if (!IsLogOn()) return;
  char line[320];
  std::snprintf(line, sizeof line,
                "AssignOffsets(): idtr=%s (%d), cofs_mode_flags=0x%02X, IsStone=%d\n"
                " PtImgSteps(%d,%d), PtWpzSteps(%d,%d), PtProbeSteps(%d,%d) steps,"
                " PtOfsFrame(%d,%d), PtOfsMarker(%d,%d), PtOfsInfo(%d,%d) steps\n",
                TraceName(o.TraceId), o.TraceId, static_cast<unsigned>(o.ModeFlags),
                layoutView ? 1 : 0, o.PtImgSteps.x, o.PtImgSteps.y, o.PtWpzSteps.x,
                o.PtWpzSteps.y, o.PtProbeSteps.x, o.PtProbeSteps.y, o.PtOfsFrame.x,
                o.PtOfsFrame.y, o.PtOfsMarker.x, o.PtOfsMarker.y, o.PtOfsInfo.x, o.PtOfsInfo.y);
  gWorkThread.LogUi(line);
}

void Store(const TWorkOffsets& o) {
  std::lock_guard lock(gWorkThread.WorkLock);
  gWorkOffsets = o;
}

}  // namespace

void InitWorkOffsets() { Store(TWorkOffsets{}); }

void AssignOffsets(int32_t traceId, bool layoutView, int32_t mode) {
  TWorkOffsets o;
  // This has to be tested first: the edge scan passes a trace id of -1, which the next check would
  // answer with plain defaults and no step sizes.
  if (mode & OFS_EDGE_SCAN) {
    // The edge scan's step sizes; without its record, the motor steps.
    o.StepX = gEScan ? gEScan->ScanStepX : GetAxisStepLen(0);
    o.StepY = gEScan ? gEScan->ScanStepY : GetAxisStepLen(1);
    Store(o);
    LogOffsets(o, layoutView);
    return;
  }
  const int32_t m = mode & 3;
  // A negative trace id or a mode of 0 in the low two bits resets the offsets to their defaults.
  if (traceId < 0 || m == 0) {
    Store(o);
    LogOffsets(o, layoutView);
    return;
  }
  o.StepX = GetAxisStepLen(0);
  o.StepY = GetAxisStepLen(1);
  // Outside the engrave mode, the layer and workpiece points keep their defaults.
  if (IsEngraveMode()) {
    if (const TLayer* l = OffsetsLayer())
      o.PtImgSteps = {ToSteps(l->X, o.StepX), ToSteps(l->Y, o.StepY)};
    o.PtWpzSteps = GetAlignAnchor(true);
  }
  o.PtProbeSteps = GetMarkerOffset(traceId, true);
  o.TraceId = traceId;
  o.ModeFlags = m;
  // MakeOffset reads the trace id, the mode flags and the three base points, so all of them must
  // be set by now.
  o.PtOfsFrame = MakeOffset(o, OFS_FRAME, layoutView);
  o.PtOfsMarker = MakeOffset(o, OFS_MARKER, layoutView);
  o.PtOfsInfo = MakeOffset(o, OFS_INFO, layoutView);
  Store(o);
  LogOffsets(o, layoutView);
}
