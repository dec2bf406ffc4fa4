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
