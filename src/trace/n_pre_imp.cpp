/*
 * Derives the lead-in from raster step and ramp: CpStep 800 gives u = 50, and a ramp of 60 gives 3
 * - 90 / 50 = 2.
 */
#include "trace/n_pre_imp.h"

#include <algorithm>

#include "common/options/options_record.h"
#include "raster/material/material.h"

int CalcNPreImp(const TMaterial& m, const TOptions& o) {
  if (o.IsLaserEngrave || m.MtMode == MT_AMPLITUDE) return 0;
  const int u = m.CpStep / 16;
  if (u <= 0) return 0;
  const int r = m.IsTurbo ? o.AccRampTurboMkm : o.AccRampMkm;
  if (3 * u < r) return 1;
  return std::max(0, 3 - (3 * u - r) / u);
}
