#include "toolpath/gcode/gcode_number.h"

#include <charconv>
#include <climits>
#include <cmath>

namespace {

// Powers of ten a double holds exactly: a decimal of at most 19 significant digits whose
// mantissa is below 2^53, divided by one of these, is rounded once and so equals strtod.
constexpr double kPow10[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                             1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                             1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
constexpr int kMaxExactPow = 22;
constexpr uint64_t kMaxExactMantissa = uint64_t{1} << 53;
constexpr int kMaxMantissaDigits = 19;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

bool ReadGInt(const char* p, const char* end, int& value) {
  bool negative = false;
  if (p < end && (*p == '+' || *p == '-')) negative = *p++ == '-';
  if (p == end || !IsDigit(*p)) return false;
  int64_t v = 0;
  for (; p < end && IsDigit(*p); ++p) {
    if (v <= INT_MAX) v = v * 10 + (*p - '0');
  }
  if (negative) v = -v;
  value = v > INT_MAX ? INT_MAX : v < INT_MIN ? INT_MIN : static_cast<int>(v);
  return true;
}

bool ReadGReal(const char* p, const char* end, double& value) {
  bool negative = false;
  if (p < end && (*p == '+' || *p == '-')) negative = *p++ == '-';
  const char* digits = p;
  uint64_t mantissa = 0;
  int significant = 0, fraction = 0;
  bool anyDigit = false, point = false, wholeNonZero = false;
  for (; p < end; ++p) {
    const char c = *p;
    if (IsDigit(c)) {
      anyDigit = true;
      if (c != '0' && !point) wholeNonZero = true;
      if (significant >= kMaxMantissaDigits) {
        significant = kMaxMantissaDigits + 1;  // beyond the exact path
        continue;
      }
      mantissa = mantissa * 10 + static_cast<uint64_t>(c - '0');
      if (mantissa) ++significant;
      if (point) ++fraction;
    } else if (c == '.' && !point) {
      point = true;
    } else {
      break;
    }
  }
  if (!anyDigit) return false;
  double v = 0;
  if (significant <= kMaxMantissaDigits && mantissa <= kMaxExactMantissa &&
      fraction <= kMaxExactPow) {
    v = static_cast<double>(mantissa) / kPow10[fraction];
  } else {
    // Long or very fine numbers: the library's correctly rounded conversion of the same digits
    // and point, whatever the locale.
    const std::from_chars_result r = std::from_chars(digits, p, v, std::chars_format::fixed);
    if (r.ec == std::errc::result_out_of_range) v = wholeNonZero ? HUGE_VAL : 0.0;
    else if (r.ec != std::errc()) return false;
  }
  value = negative ? -v : v;
  return true;
}
