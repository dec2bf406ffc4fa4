/*
 * Offers the trace functions as methods of TTraceServices and keeps the switch that holds back the
 * periodic check. Most methods only forward; the vector frames are filled here, under the trace
 * lock.
 */
#include "trace/trace_services.h"

#include <atomic>
#include <mutex>

#include "document/layers/layer_table.h"
#include "trace/frame_set.h"
#include "trace/thread/trace_check.h"
#include "trace/thread/trace_stop.h"
#include "trace/trace_kinds.h"

namespace {
// A switch, not a counter: one resume ends any number of suspensions. PollBmpTrace tests it, while
// a direct call of CheckIfBmpTraceExists goes ahead regardless.
std::atomic<bool> gTraceCheckSuspended{false};
}  // namespace

int TTraceServices::CheckIfBmpTraceExists(int flags, int slot) {
  // The leading :: selects the global function; without it the method would call itself.
  return ::CheckIfBmpTraceExists(flags, slot);
}

int TTraceServices::StopTraceCalc() { return ::StopTraceCalc(); }
void TTraceServices::EndTraceCalc() { ::EndTraceCalc(); }

// Slot -1 means the current layer. The result is 0 without a layer table, for a slot out of range,
// or when InitFromLines fails.
int TTraceServices::InitVecFramesFromToolpath(int slot) {
  if (!gLayers) return 0;
  if (slot == -1) slot = gLayers->CurSlot;
  if (slot < 0 || slot >= MAX_N_LAYERS) return 0;
  std::lock_guard lock(gFrameSet.Lock);
  return gFrameSet.Lists[TR_VEC].InitFromLines(gLayers->GetLyr(slot)) ? 1 : 0;
}

void TTraceServices::SuspendTraceCheck() { gTraceCheckSuspended = true; }

void TTraceServices::ResumeTraceCheck() { gTraceCheckSuspended = false; }

bool IsTraceCheckSuspended() { return gTraceCheckSuspended; }
