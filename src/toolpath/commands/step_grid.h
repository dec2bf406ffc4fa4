#pragma once
// Lengths on a drive's step grid. Command generation works in 1/16000 mm; a length becomes
// motor steps by dividing by the drive's step, rounded half away from zero, so that a move
// and its mirror image take the same number of steps.

#include <cstdint>

// n / d rounded half away from zero (the remainder's magnitude at least half of d moves the
// quotient one away from zero); d > 0.
inline int64_t DivRoundHalfAway(int64_t n, int64_t d) {
  const int64_t q = n / d;
  const int64_t r = n % d;
  if (2 * (r < 0 ? -r : r) >= d) return n < 0 ? q - 1 : q + 1;
  return q;
}

// The grid point nearest to len, halves away from zero.
inline int64_t SnapToStep(int64_t len, int64_t step) {
  return DivRoundHalfAway(len, step) * step;
}

// Steps of a drive in micrometres, truncated toward zero: steps × step / 16.
inline int32_t StepsToMkm(int64_t steps, int64_t step) {
  return static_cast<int32_t>(steps * step / 16);
}
