#pragma once
// What a relief scan shows of its progress: the done percentage and the times, from the points
// measured since the scan run began against the unmasked points.

#include <cstdint>

// (measured - start) x 100 / (unmasked - start); 0 when the divisor is below 1.
int32_t ReliefScanPercent(int32_t measured, int32_t start, int32_t unmasked);

struct TReliefScanTimes {
  double SecPerPoint = -1;  // -1 before the first point
  int64_t Elapsed = 0, Remaining = 0, Total = 0;  // ms
  bool operator==(const TReliefScanTimes&) const = default;
};

// Seconds per point from the elapsed work time; the total and remaining time only while a point
// takes more than 0 and at most 0.7 s (a slower scan is not estimated): elapsed x (unmasked -
// start) / (measured - start), at least the elapsed time.
TReliefScanTimes ReliefScanTimes(int64_t elapsedMs, int32_t measured, int32_t start,
                                 int32_t unmasked);
