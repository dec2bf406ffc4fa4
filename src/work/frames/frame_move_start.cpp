/*
 * Builds the TR_MOVE trace that leads to the first point of the current layer's work.
 * BuildMoveStartTrace finds the layer worked before it, makes that layer's work current to read
 * where it ends, then makes the current layer's work again and has the move computed from that
 * end. Both layers' work goes through the same TR_VEC and TR_BMP lists, so the end point must be
 * copied out before the second step.
 */
#include "work/frames/frame_move_start.h"

#include <mutex>

#include "common/frame/state_queries.h"
#include "common/motion/step_dividers.h"
#include "common/options/options_record.h"
#include "common/units/step_units.h"
#include "common/units/units.h"
#include "document/layers/layer.h"
#include "document/layers/layer_table.h"
#include "document/seams/mill_view_services.h"
#include "document/seams/toolpath_services.h"
#include "document/seams/trace_services.h"
#include "document/seams/view_services.h"
#include "document/work_layers/layer_work_prep.h"
#include "link/wire/mx_state.h"
#include "trace/frame_set.h"
#include "trace/thread/trace_check.h"
#include "trace/trace_kinds.h"
#include "work/exec/next_actions.h"
#include "work/moves/move_flags.h"
#include "work/moves/move_machine.h"
#include "work/start/assign_offsets.h"
#include "work/start/start_calls.h"

namespace {

constexpr int kMoveStartOpenFlags = OLG_BUILD_FRAMES | OLG_EMPTY_FAILS;
constexpr int32_t kMoveStartNoQuery = -1;

// The nearest used and visible layer below the current one in the work order; null when there
// is none or only the current layer is worked.
TLayer* MoveStartEarlierLayer() {
  // The caller has checked gLayers. With the current layer at position 0 the loop does not run and
  // there is no earlier layer.
  TLayers& t = *gLayers;
  if (XOptions.IsProcessLyrCurOnly) return nullptr;
  for (int pos = t.CurPos - 1; pos >= 0; --pos) {
    TLayer* l = t.GetLyrAt(pos);
    if (l && l->IsUsed() && l->IsVisible()) return l;
  }
  return nullptr;
}

// Where the work of the layer ends on the workpiece (steps), once its work is made current.
bool MoveStartEndOf(TLayer& layer, TMxState& at) {
  int msgId = 0;
  // A drawing gets its frames by opening its file, a picture by waiting for its raster trace.
  // Failure of either means no known end point, not a failed build.
  const bool ready = layer.IsVector()
                         ? OpenLyrGFile(layer, kMoveStartOpenFlags, &msgId, nullptr) != 0
                         : TraceServices().CheckIfBmpTraceExists(TRACE_WAIT, layer.Slot) != 0;
  if (!ready) return false;
  int32_t start[2], end[2];
  {
    // The count and the last frame are read under one lock, so the index still fits the list.
    std::lock_guard lock(gFrameSet.Lock);
    const TFrameList& list = gFrameSet.Lists[layer.IsVector() ? TR_VEC : TR_BMP];
    const int count = list.GetCount();
    if (count <= 0 || !list.GetFramePoints(count - 1, start, end)) return false;
  }
  // The frame's end is relative to the layer, whose corner is added in steps: an X of 160000 units
  // of 1/16000 mm is 10 mm, converted by the axis's own step length.
  at.X = end[0] + MmToSteps(AXIS_X, static_cast<double>(layer.X) / FINE_PER_MM);
  at.Y = end[1] + MmToSteps(AXIS_Y, static_cast<double>(layer.Y) / FINE_PER_MM);
  return true;
}

}  // namespace

bool IsMoveStartAvailable() {
  // The null test of gLayers must stay ahead of HasLayers.
  return IsEngraveMode() && !MillViewServices().Has3DView() && IsStone() && gLayers &&
         gLayers->HasLayers() && (gFrameSet.HasFrames(TR_BMP) || gFrameSet.HasFrames(TR_VEC));
}

bool BuildMoveStartTrace() {
  if (!IsStone() || !gLayers) return false;
  TLayers& t = *gLayers;
  TMxState from;
  bool hasFrom = false;
  // When the earlier layer's end cannot be found, hasFrom stays false and the move is asked for
  // without a start point of its own.
  if (TLayer* earlier = MoveStartEarlierLayer()) hasFrom = MoveStartEndOf(*earlier, from);
  // The current layer's own work again, after the earlier layer's was made current.
  if (t.RecalcLyrWork(t.CurPos, false) && !t.GetLyrAt(-1)) return false;
  TLayer* cur = t.GetLyrAt(-1);
  const bool vector = cur && cur->IsVector();
  if (vector) {
    int msgId = 0;
    // A drawing that does not open is not refused here; only its saved view and the size text are
    // skipped, and the frames present at the end decide.
    if (OpenLyrGFile(*cur, OLG_BUILD_FRAMES, &msgId, nullptr) &&
        ToolpathServices().GetToolpathCmdCount() > 0) {
      cur->SaveVecView(1);
      ViewServices().UpdateSizeText();
    }
  }
  const int kind = vector ? TR_VEC : TR_BMP;
  AssignOffsets(kind, true, 1);
  const uint32_t flags = LOCKZ | NORUN | LOCKENDCOORDS | (IsLaserEngrave() ? 0u : BMPACCEL);
  // NORUN is among the flags because the trace is only to be shown. The offsets for this kind have
  // been assigned just before.
  StartCalls().MoveToTraceFrame(1, kind, flags, NEXTACTION_NONE, kMoveStartNoQuery, NO_Z_MOVE,
                                hasFrom ? &from : nullptr);
  // The answer comes from the list itself, not from what the call returned.
  return gFrameSet.HasFrames(TR_MOVE);
}
