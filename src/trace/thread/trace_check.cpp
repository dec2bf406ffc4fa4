/*
 * Decides whether the stored raster trace still fits a layer and starts a new build when it does
 * not. The request passes through the checks on program state and layer, is turned into a key, and
 * that key is compared with the one in gFrameSet under its lock. A stale build that is still
 * running has to end before StartBuild resets the set and stores the new key. The build then runs
 * on the trace thread, which reports its end through State and gTraceThread.
 */
#include "trace/thread/trace_check.h"

#include <cstdint>
#include <mutex>

#include "common/frame/main_frame.h"
#include "common/frame/options_dialog_state.h"
#include "common/motion/timer_periods.h"
#include "common/options/options_record.h"
#include "document/doc/kwelt_doc.h"
#include "document/layers/layer_table.h"
#include "document/seams/work_thread_services.h"
#include "trace/frame_set.h"
#include "trace/thread/trace_key.h"
#include "trace/thread/trace_stop.h"
#include "trace/thread/trace_thread.h"
#include "trace/thread/trace_wait.h"
#include "trace/thread/trace_work_rect.h"
#include "trace/trace_kinds.h"

namespace {

void SetReason(int reason) {
  std::lock_guard lock(gFrameSet.Lock);
  gFrameSet.Reason = reason;
}

// The layer's trace time in the layer table: -1 unknown, 0 nothing to engrave, else ms.
void SetLyrTime(int slot, int64_t ms) {
  // The time goes over as two 32-bit halves, low word first. The unknown mark -1 becomes -1 in
  // both, and 0 becomes 0 in both.
  gLayers->SetLyrFramesDirty(slot, static_cast<int32_t>(static_cast<uint32_t>(ms)),
                             static_cast<int32_t>(ms >> 32));
}

bool IsNothingToDo() {
  return !gMainFrame || XOptions.Mode != MD_ENGRAVE || WorkThreadServices().IsWorkRunning(true) ||
         IsOptionsDialogOpen();
}

// A used raster layer, not being loaded, whose material has a step and the curve table of
// the machine.
TLayer* TraceableLayer(int slot) {
  if (!gLayers) return nullptr;
  if (slot == -1) slot = gLayers->CurSlot;
  if (slot < 0 || slot >= MAX_N_LAYERS) return nullptr;
  TLayer& l = gLayers->GetLyr(slot);
  if (!l.IsUsed() || !l.IsRaster() || (l.Flags & LF_LOADING)) return nullptr;
  if (!l.Material.HasMaterialTable()) return nullptr;
  return &l;
}

bool HasPictureFile(const TLayer& l) { return !l.ImgPath.empty() && l.Img.IsMapped(); }

// Starts the build of the key: 0 with the Reason set when none starts.
int StartBuild(const TTraceKey& key, int slot) {
  gFrameSet.Reset(true);
  {
    // The key is written under the lock because other threads read the set's fields under it.
    std::lock_guard lock(gFrameSet.Lock);
    StoreTraceKey(gFrameSet, key, gDoc);
  }
  const TRect& r = key.Rect;
  if (r.right <= r.left || r.bottom <= r.top) {
    SetReason(TRC_EMPTY_RECT);
    gFrameSet.Reset(true);
    // An empty rectangle is a known result, so the table gets 0 here and not the -1 that the
    // failures below leave.
    SetLyrTime(slot, 0);
    return 0;
  }
  SetLyrTime(slot, -1);
  if (r.right - r.left > GetMaxWorkWidthPix()) {
    SetReason(TRC_TOO_WIDE);
    gFrameSet.Reset(true);
    return 0;
  }
  if (!gDoc || !key.Layer || !HasPictureFile(*key.Layer)) {
    SetReason(TRC_NO_PICTURE);
    return 0;
  }
  // The lock is held across the start: the new thread needs it before it can store its final
  // State, so TRS_BUILDING cannot overwrite the result of a very short build. StartTraceThread
  // locks it again on this same thread, so the lock has to allow nesting.
  std::lock_guard lock(gFrameSet.Lock);
  gFrameSet.State = TRS_BUILDING;
  if (!StartTraceThread()) gFrameSet.State = TRS_NONE;
  return 1;
}

}  // namespace

int CheckIfBmpTraceExists(int flags, int slot) {
  SetReason(TRC_STARTED);
  if (IsNothingToDo()) {
    SetReason(TRC_NOTHING);
    return 1;
  }
  TLayer* layer = TraceableLayer(slot);
  if (!layer) return 0;
  // TRACE_WHOLE has the same value, 4, as SELRECT_WHOLE_PICTURE and is passed straight through.
  // The 3 is SELRECT_ANY_LAYER with SELRECT_NO_POSITION.
  const TTraceKey key = MakeTraceKey(*layer, GetTraceWorkRect(*layer, (flags & TRACE_WHOLE) | 3));

  bool stale = false;
  bool running = false;
  bool building = false;
  {
    // One lock covers the whole snapshot, so that the key, the thread and State belong to the same
    // moment.
    std::lock_guard lock(gFrameSet.Lock);
    stale = (flags & TRACE_REBUILD) || !IsTraceKeyEqual(gFrameSet, key);
    running = gTraceThread != nullptr;
    building = gFrameSet.State == TRS_BUILDING;
    // A matching key is not enough: a trace that is not ready, or has no frames, goes on to the
    // steps below.
    if (!stale && gFrameSet.State == TRS_READY && gFrameSet.Lists[TR_BMP].GetCount() > 0) {
      gFrameSet.Reason = TRC_UP_TO_DATE;
      SetLyrTime(gFrameSet.Layer->Slot, static_cast<int64_t>(gFrameSet.TimeMs));
      return 1;
    }
  }
  if (stale && running) {
    if (building && !StopTraceThread(flags & TRACE_WAIT)) {
      SetReason(TRC_NOT_STOPPED);
      return 0;
    }
    // Read again because the stop has changed it: a build that ended has cleared gTraceThread,
    // which lets StartBuild run below.
    std::lock_guard lock(gFrameSet.Lock);
    running = gTraceThread != nullptr;
  }
  // A build that already runs for the same key is left alone and only waited for if asked. The
  // layer's own Slot is passed on since the argument may be -1.
  if (!running && !StartBuild(key, layer->Slot)) return 0;
  if (!(flags & TRACE_WAIT)) return 1;
  return TraceWait().WaitForTrace();
}
