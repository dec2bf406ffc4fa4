/*
 * Rounds first and then lets Saturate make the conversion to int defined for every input.
 */
#include "common/math/rounding.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

template <class T>
int Saturate(T rounded) {
  if (std::isnan(rounded)) return 0;
  // INT_MAX becomes 2147483648 as a float, so equality must saturate too; casting that value would
  // be undefined.
  if (rounded >= static_cast<T>(INT_MAX)) return INT_MAX;
  if (rounded <= static_cast<T>(INT_MIN)) return INT_MIN;
  return static_cast<int>(rounded);
}

}  // namespace

int RoundToInt(double value) { return Saturate(std::round(value)); }

int RoundFloatToInt(float value) { return Saturate(std::round(value)); }

int RoundTimes10(double value) { return RoundToInt(value * 10.0); }

int ClampToInt(int64_t value) { return static_cast<int>(std::clamp<int64_t>(value, INT_MIN, INT_MAX)); }
