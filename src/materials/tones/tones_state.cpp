#include "materials/tones/tones_state.h"

#include <mutex>

#include "common/options/options_record.h"
#include "link/worker/work_thread.h"

TTonesState gTonesState;

void ResetTonesState() { gTonesState = TTonesState{}; }

int ActiveGraph() { return XOptions.ToneGraphSel == 1 ? 1 : 0; }

void SetActiveGraphValue(int n) { XOptions.ToneGraphSel = n == 1 ? 1 : 0; }

void OrChangeFlags(uint32_t flags) {
  std::lock_guard lock(gWorkThread.WorkLock);
  gWorkThread.Loop.MThPcMask.fetch_or(static_cast<int>(flags));
}
