/*
 * Picks the scan offset that the options give for the current mode and converts it to motor steps
 * on the step grid.
 */
#include "surface/grid/scan_offset.h"

#include "common/frame/state_queries.h"
#include "common/motion/step_dividers.h"
#include "common/options/options_record.h"
#include "common/units/step_units.h"
#include "trace/step_grid.h"

namespace {

// A laser scan with the level laser takes precedence over LaserType; modes without an offset give
// 0, 0.
void OffsetMkm(const TOptions& o, int32_t& x, int32_t& y) {
  x = y = 0;
  if (IsMillMode()) {
    x = o.MillScanOfsX_Mkm;
    y = o.MillScanOfsY_Mkm;
  } else if (o.Mode == MD_ENGRAVE && o.IsLaserEngrave) {
    if (o.IsLaserScan && o.IsLdLevelLaser) {
      x = o.LaserLScanOfsX_Mkm;
      y = o.LaserLScanOfsY_Mkm;
    } else if (o.LaserType == 1) {
      x = o.LaserScanOfsDiodeX_Mkm;
      y = o.LaserScanOfsDiodeY_Mkm;
    } else {
      x = o.LaserScanOfsX_Mkm;
      y = o.LaserScanOfsY_Mkm;
    }
  }
}

}  // namespace

TScanOffset GetScanOffset() {
  const TOptions& o = XOptions;
  TScanOffset s;
  OffsetMkm(o, s.XMkm, s.YMkm);
  // Snapping can move the value, so XSteps need not equal XMkm exactly.
  s.XSteps = SnapToStepGrid(MkmToSteps(AXIS_X, s.XMkm), AXIS_X, o);
  s.YSteps = SnapToStepGrid(MkmToSteps(AXIS_Y, s.YMkm), AXIS_Y, o);
  return s;
}
