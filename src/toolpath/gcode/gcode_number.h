#pragma once
// The numbers of G-code words, read straight from the line's bytes. A word's number is the
// run of digits, signs and points after its letter; it is read as the C library's "%d" and
// "%lf" would read it (a sign, digits, for reals one point and more digits; what follows in the
// run is ignored), without copying the run and without the locale's decimal point.

#include <cstdint>

// The characters of a word's number run: digits, '+', '-' and '.'.
inline bool IsGNumberChar(char c) {
  return (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.';
}

// "%d" of [p, end): false when no digit follows the optional sign. A magnitude beyond the int
// range reads as INT_MAX (or INT_MIN when negative).
bool ReadGInt(const char* p, const char* end, int& value);
// "%lf" of [p, end): false when the run holds no digit before what ends the number. The value is
// the correctly rounded double of the decimal, as strtod gives it.
bool ReadGReal(const char* p, const char* end, double& value);
// Rounds half away from zero; |x| must be below 2^62.
inline int64_t RoundHalfAway(double x) {
  int64_t i = static_cast<int64_t>(x);  // toward zero
  const double rest = x - static_cast<double>(i);
  if (rest >= 0.5) ++i;
  else if (rest <= -0.5) --i;
  return i;
}
