#include "materials/tones/tones_state.h"

#include <mutex>

#include "common/options/options_record.h"
#include "document/layers/layer.h"
#include "link/work_loop/work_state_steps.h"
#include "link/worker/work_thread.h"

TTonesState gTonesState;

void ResetTonesState() { gTonesState = TTonesState{}; }

int ActiveGraph() { return XOptions.ToneGraphSel == 1 ? 1 : 0; }

void SetActiveGraphValue(int n) { XOptions.ToneGraphSel = n == 1 ? 1 : 0; }

void OrChangeFlags(uint32_t flags) {
  TWorkThread& w = gWorkThread;
  std::lock_guard lock(w.WorkLock);
  // A job works from its own copy of the layer's material, taken when it started: what it is
  // told of goes into that copy before it looks.
  if (w.WorkLyr && w.WorkLyr->Layer) {
    const TMaterial& from = w.WorkLyr->Layer->Material;
    TMaterial& to = w.WorkLyr->Material;
    if (w.WorkLyr->IsVector) {
      to.VecA = from.VecA;
      to.VecP = from.VecP;
      to.VecOverride = from.VecOverride;
    } else {
      if (flags & MTH_SPEED) {
        to.F = from.F;
        to.V = from.V;
      }
      if (flags & MTH_TONES0) to.AC_A = from.AC_A;
      if (flags & MTH_TONES1) to.AC_P = from.AC_P;
    }
  }
  w.Loop.MThPcMask.fetch_or(static_cast<int>(flags));
}
