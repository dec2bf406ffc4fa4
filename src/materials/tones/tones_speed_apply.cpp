#include <cmath>
#include <mutex>

#include "common/frame/state_queries.h"
#include "common/motion/timer_periods.h"
#include "common/options/options_record.h"
#include "common/units/display_units.h"
#include "document/layers/layer.h"
#include "document/layers/layer_table.h"
#include "link/work_loop/work_state_steps.h"
#include "link/worker/work_thread.h"
#include "materials/material_tables.h"
#include "materials/tones/freq_steps.h"
#include "materials/tones/tones_apply_steps.h"
#include "materials/tones/tones_bits.h"
#include "materials/tones/tones_marks.h"
#include "materials/tones/tones_state.h"
#include "raster/material/material_marks.h"

namespace {

// After feed or frequency changed: the difference mark of the value the machine kind keeps
// (feed on laser heads, frequency on impact heads), a new trace, the edited mark.
void SpeedChanged(TLayer& layer, int index) {
  if (IsLaserEngrave())
    FollowMtDiff(layer.Material, index, MTD_V, &TMaterial::V);
  else
    FollowMtDiff(layer.Material, index, MTD_F, &TMaterial::F);
  gLayers->InvalidateLyrFrames(&layer);
  MaterialTables().SetMtModified(1);
}

// The panel shows feed and frequency, and a running engraving takes them.
void SpeedShown() {
  ShowTonesValues(TSV_F | TSV_V);
  OrChangeFlags(MTH_SPEED);
}

}  // namespace

bool ApplyFreqValue(TLayer& layer, int index, int direct, double value, const TApplyInput& in) {
  double hz = 0;
  if (!ReadApplyValue(direct, value, in, hz)) {
    ShowTonesValues(TSV_F | TSV_V);
    return false;
  }
  int f = static_cast<int>(std::llround(hz * 10));
  // A stepped value comes from StepFrequency, within the material's range already.
  if (!direct) f = ClampFreqToMaterial(f, layer.Material);
  const bool changed = f != layer.Material.F;
  if (changed) {
    {
      std::lock_guard lock(gWorkThread.WorkLock);
      layer.Material.QuantizeSpeed(f, XOptions);
    }
    SpeedChanged(layer, index);
  }
  SpeedShown();
  return changed;
}

bool ApplyFeedValue(TLayer& layer, int index, int direct, double value, const TApplyInput& in) {
  double feed = 0;
  if (!ReadApplyValue(direct, value, in, feed)) {
    ShowTonesValues(TSV_F | TSV_V);
    return false;
  }
  const int v = static_cast<int>(std::llround(direct ? feed : UnitsToMm(feed)));
  const bool changed = v != layer.Material.V;
  if (changed) {
    {
      std::lock_guard lock(gWorkThread.WorkLock);
      TMaterial& m = layer.Material;
      if (IsLaserEngrave()) {
        m.SetFeed(v, XOptions);
      } else {
        m.QuantizeSpeed(ClampFreqToMaterial(FeedToFreq(v, m.CpStep), m), XOptions);
      }
    }
    SpeedChanged(layer, index);
  }
  SpeedShown();
  return changed;
}
