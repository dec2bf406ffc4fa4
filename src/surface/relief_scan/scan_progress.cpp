/*
 * Turns point counts and elapsed milliseconds into a percentage and time estimates, keeping no
 * state.
 */
#include "surface/relief_scan/scan_progress.h"

#include <algorithm>

int32_t ReliefScanPercent(int32_t measured, int32_t start, int32_t unmasked) {
  // In 64 bits neither the difference nor the product with 100 overflows: measured 60, start 20,
  // unmasked 120 gives 40 x 100 / 100 = 40.
  const int64_t divisor = int64_t{unmasked} - start;
  if (divisor < 1) return 0;
  return static_cast<int32_t>((int64_t{measured} - start) * 100 / divisor);
}

TReliefScanTimes ReliefScanTimes(int64_t elapsedMs, int32_t measured, int32_t start,
                                 int32_t unmasked) {
  constexpr double kMaxEstimatedSecPerPoint = 0.7;
  TReliefScanTimes t;
  t.Elapsed = elapsedMs;
  const int64_t done = int64_t{measured} - start;
  if (done > 0) t.SecPerPoint = static_cast<double>(elapsedMs) / (static_cast<double>(done) * 1000);
  if (t.SecPerPoint > 0 && t.SecPerPoint <= kMaxEstimatedSecPerPoint) {
    const int64_t all = int64_t{unmasked} - start;
    // With 10 of 40 points done in 5000 ms the total is 20000 and 15000 remain.
    t.Total = std::max(elapsedMs, static_cast<int64_t>(static_cast<double>(elapsedMs) * all / done));
    t.Remaining = t.Total - elapsedMs;
  }
  return t;
}
