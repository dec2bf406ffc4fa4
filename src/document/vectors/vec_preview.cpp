/*
 * Works out the scale, size and offset of a vector layer's preview raster, and turns drawn
 * coverage into palette entries.
 */
#include "document/vectors/vec_preview.h"

#include <algorithm>
#include <cmath>

#include "document/previews/screen_palette.h"

bool GetVecPreviewGeometry(float x, float y, float sx, float sy, double viewScale, int sw, int sh,
                           TVecPreviewGeometry& g) {
  const double s = std::max(sx, sy);
  const int side = sx >= sy ? sw : sh;
  // A 20000 x 10000 drawing at viewScale 0.01 on a 1050-wide screen: min(3200, 1000) gives 1000
  // pixels, hence Scale 20 and a 1006 x 506 raster.
  const double m = std::min(16.0 * viewScale * s, static_cast<double>(side - 50));
  if (!(s > 0) || !(m > 0)) return false;
  g.Scale = s / m;
  g.Width = static_cast<int>(std::lround(sx / g.Scale + 6.4));
  g.Height = static_cast<int>(std::lround(sy / g.Scale + 6.4));
  g.OffsetX = 3.2 - x / g.Scale;
  g.OffsetY = 3.2 - y / g.Scale;
  return true;
}

void MapVecCoverage(uint8_t* pixels, size_t n, int slot) {
  for (size_t i = 0; i < n; ++i)
    if (pixels[i]) pixels[i] = static_cast<uint8_t>(VecPaletteIndex(slot, pixels[i]));
}
