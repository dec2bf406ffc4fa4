/*
 * Counts the cells of a relief and finds its height range in one pass over heights and mask, then
 * hands the unmasked count to an installed display function. The picture and the information rows
 * rely on these results and do not recount.
 */
#include "surface/relief/relief_stats.h"

#include <algorithm>
#include <cstdlib>

#include "surface/relief/relief.h"

namespace {
TReliefCountSink gCountSink = nullptr;
}

void SetReliefCountSink(TReliefCountSink sink) { gCountSink = sink; }

void ShowReliefPointCount(int32_t unmaskedPoints) {
  if (gCountSink) gCountSink(unmaskedPoints);
}

int32_t TRelief::UpdateStats() {
  int64_t unmasked = 0, voids = 0, interp = 0, detail = 0;
  // Left as they are when no height is met, so low above high means an empty range.
  int32_t low = 32766, high = -32767;
  if (IsOpen()) {
    for (int32_t r = 0; r < Rows; ++r) {
      const int16_t* h = Heights + int64_t{r} * Columns;
      const uint8_t* m = MaskRow(r);
      for (int32_t c = 0; c < Columns; ++c) {
        // Masked cells enter neither the counts nor the range.
        if (m[c] & RM_OUTSIDE) continue;
        ++unmasked;
        if (m[c] & RM_DETAIL) ++detail;
        const int32_t v = h[c];
        if (v == 0) {
          ++voids;
          continue;
        }
        // A positive value is one the void fill wrote; it still counts as measured below.
        if (v > 0) ++interp;
        const int32_t z = -std::abs(v);
        low = std::min(low, z);
        high = std::max(high, z);
      }
    }
  }
  // The 64-bit counts fit: the largest grid allowed has about 1.07 billion cells.
  NUnmasked = static_cast<int32_t>(unmasked);
  NVoid = static_cast<int32_t>(voids);
  NMeasured = static_cast<int32_t>(unmasked - voids);
  NInterp = static_cast<int32_t>(interp);
  NDetail = static_cast<int32_t>(detail);
  ZLow = static_cast<int16_t>(std::max(low, -32768));
  ZHigh = static_cast<int16_t>(high);
  ShowReliefPointCount(NUnmasked);
  return NUnmasked;
}
