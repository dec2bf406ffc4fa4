/*
 * Takes a needle clearance in millimetres, checks its range and stores it in thousandths under the
 * work lock, then updates the difference mark and the modified flag.
 */
#include <cmath>
#include <mutex>

#include "document/layers/layer.h"
#include "link/worker/work_thread.h"
#include "materials/material_tables.h"
#include "materials/tones/tones_apply_steps.h"
#include "materials/tones/tones_bits.h"
#include "materials/tones/tones_marks.h"
#include "raster/material/material_marks.h"

namespace {

constexpr double TONES_MAX_CLRNCE_MM = 6;

}  // namespace

bool ApplyClearanceValue(TLayer& layer, int index, int direct, double value,
                         const TApplyInput& in) {
  double mm = 0;
  bool changed = false;
  if (ReadApplyValue(direct, value, in, mm) && mm >= 0 && mm <= TONES_MAX_CLRNCE_MM) {
    // Rounding comes before the comparison, so 0.35 and 0.3501 both give 350 and count as the same
    // clearance.
    const int raw = static_cast<int>(std::llround(mm * 1000));
    changed = raw != layer.Material.ZClrnce;
    if (changed) {
      {
        std::lock_guard lock(gWorkThread.WorkLock);
        layer.Material.ZClrnce = raw;
      }
      FollowMtDiff(layer.Material, index, MTD_ZCLRNCE, &TMaterial::ZClrnce);
      MaterialTables().SetMtModified(1);
    }
  }
  // Shown after a refusal too, which puts the stored clearance back into the edit.
  ShowTonesValues(TSV_CLRNCE);
  return changed;
}
