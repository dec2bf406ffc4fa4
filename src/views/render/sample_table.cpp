#include "views/render/sample_table.h"

#include <cmath>

int32_t MagnifyStep(int zoom) { return static_cast<int32_t>(std::lround(6553600.0 / zoom)); }

int32_t MinifyStep(int zoom) { return static_cast<int32_t>(std::lround(zoom * 65536.0 / 100.0)); }

int BuildSampleTable(int zoom, int count, int available, int32_t* out) {
  if (zoom <= 0 || count <= 0 || available <= 0) return 0;
  if (zoom >= 100) {
    const int32_t q = MagnifyStep(zoom);
    int32_t acc = 0, k = 0;
    for (int d = 0; d < count; ++d) {
      acc += q;
      if (acc > 65536) {
        if (k < available - 1) ++k;
        acc -= 65536;
      }
      out[d] = k;
    }
    return count;
  }
  // The d-th pixel given is the first picture pixel i whose sum (i + 1) × A reaches
  // 65536 × (d + 1): the accumulator's answer, without walking the pixels it skips.
  const int64_t a = MinifyStep(zoom);
  if (a <= 0) return 0;
  int d = 0;
  for (; d < count; ++d) {
    const int64_t i = (65536 * static_cast<int64_t>(d + 1) + a - 1) / a - 1;
    if (i >= available) break;
    out[d] = static_cast<int32_t>(i);
  }
  return d;
}
