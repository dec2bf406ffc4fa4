/*
 * Writes a dome straight into Heights, whose rows must lie exactly cells apart.
 */
#include "relief_dome.h"

#include <algorithm>
#include <cmath>

#include "surface/relief/relief.h"

void FillReliefDome(TRelief& r, int32_t cells, int16_t base, int16_t rise) {
  const double c = (cells - 1) / 2.0;
  for (int32_t y = 0; y < cells; ++y) {
    int16_t* h = r.Heights + int64_t{y} * cells;
    for (int32_t x = 0; x < cells; ++x) {
      // A corner lies about 1.414 c out, so t stays just above 0 there.
      const double t = 1 - std::hypot(x - c, y - c) / (c * 1.42);
      h[x] = static_cast<int16_t>(base - std::lround(rise * std::sqrt(std::max(0.0, t))));
    }
  }
}
