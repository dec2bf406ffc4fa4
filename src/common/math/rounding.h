#pragma once
// Rounding to integers, half away from zero. Results outside the int range saturate at its
// ends and NaN gives 0, so no input leads to undefined conversions.

#include <cstdint>

// round(value).
int RoundToInt(double value);
// round(value) evaluated in single precision.
int RoundFloatToInt(float value);
// round(value × 10): hertz to 0.1 Hz.
int RoundTimes10(double value);
// A 64-bit value saturated at the ends of the int range.
int ClampToInt(int64_t value);
// a / b rounded toward minus and plus infinity (b != 0), where C++ division truncates toward zero.
inline int64_t FloorDiv(int64_t a, int64_t b) {
  return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}
inline int64_t CeilDiv(int64_t a, int64_t b) { return -FloorDiv(-a, b); }
