/*
 * Parses with std::from_chars, which also accepts "inf" and "nan", so callers check the range; a
 * failure leaves value untouched.
 */
#include "toolpath/placement/placement_number.h"

#include <charconv>

bool ReadPlacementNumber(const std::string& text, double& value) {
  const char* p = text.data();
  const char* end = p + text.size();
  while (p < end && (*p == ' ' || *p == '\t')) ++p;
  if (p < end && *p == '+') ++p;
  double v = 0;
  const auto [next, ec] = std::from_chars(p, end, v);
  if (ec != std::errc() || next == p) return false;
  value = v;
  return true;
}
