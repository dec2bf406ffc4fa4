/*
 * Converts between layer pixels, millimetres and Y motor steps. The two millimetre conversions
 * share PixelMm, so they agree on the pixel length, while the step conversion works from CpStep
 * directly.
 */
#include "raster/material/layer_pixels.h"

#include <cstdint>

#include "common/units/cylinder_scale.h"
#include "common/options/options_record.h"
#include "common/math/rounding.h"
#include "common/frame/state_queries.h"
#include "common/motion/step_dividers.h"
#include "common/units/step_units.h"
#include "common/units/units.h"
#include "raster/material/material.h"

namespace {

double StepMm(const TMaterial& m) { return static_cast<double>(m.CpStep) / FINE_PER_MM; }

double PixelMm(int kind, const TMaterial& m) {
  // The cylinder test comes first, so rows on a cylinder keep their arc length even in the relief
  // scanning mode.
  if (kind == LYR_PIX_Y && IsCylinderY()) return CylinderSurfaceMm(StepMm(m));
  if (IsSurfMode()) return XOptions.ScanOpt.SurfStepS;
  return StepMm(m);
}

bool IsPixelKind(int kind) { return kind == LYR_PIX_X || kind == LYR_PIX_Y; }

}  // namespace

int MmToLayerPixels(int kind, double mm, const TMaterial& curMat) {
  if (!IsPixelKind(kind)) return 0;
  const double pixel = PixelMm(kind, curMat);
  return pixel > 0 ? RoundToInt(mm / pixel) : 0;
}

double LayerPixelsToMm(int pixels, int kind, const TMaterial& curMat) {
  return IsPixelKind(kind) ? pixels * PixelMm(kind, curMat) : 0.0;
}

int LayerPixelsToSteps(int pixels, const TMaterial& curMat) {
  if (IsCylinderY()) return RoundToInt(pixels * CylinderFactor(StepMm(curMat)));
  const int yStep = GetAxisStepLen(AXIS_Y);
  if (yStep <= 0) return 0;
  // Multiplied in 64 bits and before dividing, so the fraction is lost once: 3 pixels of 4400 at a
  // Y step of 1000 give 13, not 12.
  const int64_t steps = int64_t{pixels} * curMat.CpStep / yStep;
  return ClampToInt(steps);
}
