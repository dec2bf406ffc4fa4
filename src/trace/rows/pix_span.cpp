/*
 * Cuts a ramp off each end of the travel in 64-bit 1/16000 mm, then rounds inward so only whole
 * pixels remain.
 */
#include "trace/rows/pix_span.h"

#include <algorithm>

#include "common/math/rounding.h"

int AfGetFramePixRow(int32_t xEnd, int32_t xStart, const TPixSpanKey& key, int32_t& bx, int32_t& bw,
                     int32_t& rem) {
  bx = bw = rem = 0;
  if (key.CpStep <= 0) return 0;
  const int64_t lo = std::min(xStart, xEnd), hi = std::max(xStart, xEnd);
  const int64_t a = (lo + key.RampSteps) * key.EffStepX;
  const int64_t b = (hi - key.RampSteps) * key.EffStepX;
  const int64_t first = CeilDiv(a, key.CpStep);
  const int64_t end = FloorDiv(b, key.CpStep);
  bx = static_cast<int32_t>(first);
  bw = static_cast<int32_t>(end - first);
  // Moving forward, a = 1000 with pitch 300 gives first = 4 and rem = 1200 - 1000 = 200.
  rem = static_cast<int32_t>(xStart < xEnd ? first * key.CpStep - a : b - end * key.CpStep);
  return bw > 0 ? 1 : 0;
}
