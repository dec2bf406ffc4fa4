/*
 * Tests the option switches first, then the material's two selection words as a pair: one zero
 * word alone still counts.
 */
#include "raster/material/tones_layer.h"

#include <cstdint>

#include "common/options/options_record.h"
#include "raster/material/material.h"

bool IsTonesEngraveLayer(const TMaterial& material) {
  if (XOptions.IsTonesEngraveOn == 0 || XOptions.IsTonesEngrave == 0) return false;
  const uint32_t a = material.SelTones0, b = material.SelTones1;
  return !(a == 0 && b == 0) && !(a == 0xFFFFFFFFu && b == 0xFFFFFFFFu);
}
