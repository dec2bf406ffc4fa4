/*
 * Answers the layer table from gFrameSet, holding the trace lock for each read or change of its
 * fields.
 */
#include "trace/frame_set_services.h"

#include "document/layers/layer.h"
#include "trace/frame_set.h"
#include "trace/trace_kinds.h"

std::recursive_mutex& TFrameSetServices::Lock() { return gFrameSet.Lock; }

int TFrameSetServices::GetReasonCode() {
  std::lock_guard lock(gFrameSet.Lock);
  return gFrameSet.Reason;
}

// The lock covers only the reading of the pointer; to keep it valid as the busy layer for longer,
// the caller holds Lock() around the call.
const TLayer* TFrameSetServices::GetBusyLayer() {
  std::lock_guard lock(gFrameSet.Lock);
  return gFrameSet.BusyLayer;
}

bool TFrameSetServices::HasLyrFrames(const TLayer& layer) {
  return gFrameSet.HasFrames(layer.IsVector() ? TR_VEC : TR_BMP);
}

void TFrameSetServices::SetTraceDoc(CKweltDoc* doc) {
  std::lock_guard lock(gFrameSet.Lock);
  gFrameSet.Doc = doc;
  gFrameSet.Reason = TRC_STARTED;
  gFrameSet.NCells = 0;
}
