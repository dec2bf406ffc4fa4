/*
 * Sends a panel value to the routine of its control and then does the follow-up the controls
 * share: Layers panel rows, bitmap trace check and stone preview. Vector and unused layers are
 * turned away before anything is applied. StepFrequency computes a new frequency from a copy of
 * the material and feeds it back through ApplyToLayer as a direct value.
 */
#include "materials/tones/tones_apply.h"

#include <mutex>

#include "common/frame/panel_rules.h"
#include "common/frame/state_queries.h"
#include "document/layers/layer_table.h"
#include "document/seams/panel_services.h"
#include "document/seams/stone_preview_services.h"
#include "document/seams/trace_services.h"
#include "link/worker/work_queries.h"
#include "link/worker/work_thread.h"
#include "materials/tones/freq_steps.h"
#include "materials/tones/tone_level_jump.h"
#include "materials/tones/tones_apply_steps.h"
#include "materials/tones/tones_marks.h"
#include "raster/material/material.h"

namespace {

// The value of the control reaches the layer's material; true when the material changed.
bool ApplyControl(TLayer& l, int index, int ctrlId, int direct, int delta, double value,
                  const TApplyInput& in) {
  switch (ctrlId) {
    // Selecting a level changes panel state and not the material, so it reports false and starts
    // no trace or stone preview work.
    case TC_LEVEL: ApplyToneLevel(direct, delta, value, in); return false;
    case TC_AMP: return ApplyCurveValue(l, 0, direct, value, in);
    case TC_POWER: return ApplyCurveValue(l, 1, direct, value, in);
    case TC_STEP: return ApplyStepValue(l, index, direct, value, in);
    case TC_FREQ: return ApplyFreqValue(l, index, direct, value, in);
    case TC_FEED: return ApplyFeedValue(l, index, direct, value, in);
    case TC_CLRNCE: return ApplyClearanceValue(l, index, direct, value, in);
    case TC_METHOD: return ApplyMethodValue(l, index, direct, value, in);
    default: return false;
  }
}

}  // namespace

void ApplyToLayer(int ctrlId, int direct, int delta, double value, const TApplyInput& in) {
  if (!gLayers) return;
  TLayer& l = gLayers->GetLyr(gLayers->CurSlot);
  if (!l.IsUsed() || l.Material.MtMode == MT_VECTOR) return;
  const int index = l.MaterialIndex;
  const bool changed = ApplyControl(l, index, ctrlId, direct, delta, value, in);
  // This depends on a table entry and not on a change, so a refused value refreshes the rows too.
  if (TonesTableEntry(index)) PanelServices().UpdateToolDlgs(PANEL_LAYERS, TONES_LAYERS_PANEL_BITS);
  if (!l.Img.IsMapped() || IsStone()) return;
  if (changed && !IsWorkRunning(true)) TraceServices().CheckIfBmpTraceExists(0, -1);
  // The stone preview sees whether it still fits the layer's new method.
  if (changed && ctrlId == TC_METHOD) StonePreviewServices().SetStonePreviewDirty(1);
}

double StepFrequency(double hz, bool coarse, bool downward) {
  if (!gLayers) return hz;
  TMaterial m;
  {
    // The lock covers the copy alone and is released before ApplyToLayer, whose steps take the
    // work lock themselves.
    std::lock_guard lock(gWorkThread.WorkLock);
    CopyMaterial(m, gLayers->GetLyr(gLayers->CurSlot).Material);
  }
  // NextFrequency answers in tenths of a hertz: 8000 becomes 800.0 Hz.
  const double stepped = NextFrequency(hz, coarse, downward, m) / 10.0;
  ApplyToLayer(TC_FREQ, 1, 0, stepped);
  return stepped;
}
