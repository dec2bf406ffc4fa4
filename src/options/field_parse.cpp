/*
 * Reads typed numbers and checks them against the range of their field. Two basic readers trim the
 * text and insist that all of it is a number; the field parsers build on them, scale the value to
 * its stored unit, and return an empty optional instead of clamping a bad value.
 */
#include "options/field_parse.h"

#include <charconv>
#include <cmath>

namespace {

constexpr double kMmPerInch = 25.4;
constexpr int kStepFieldMin = 50;
constexpr int kLengthMin = 1, kLengthMax = 80000;
constexpr int kCountMin = 10, kCountMax = 10000;
constexpr double kPercentMin = 1.0, kPercentMax = 99.0;

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// The text between leading and trailing blanks.
std::pair<const char*, const char*> Trimmed(const std::string& text) {
  const char* b = text.data();
  const char* e = b + text.size();
  while (b < e && IsBlank(*b)) ++b;
  while (e > b && IsBlank(e[-1])) --e;
  return {b, e};
}

}  // namespace

std::optional<double> ReadDecimal(const std::string& text) {
  auto [b, e] = Trimmed(text);
  // from_chars takes no leading plus sign, so it is skipped by hand.
  if (b < e && *b == '+') ++b;
  double v = 0;
  const auto r = std::from_chars(b, e, v, std::chars_format::general);
  // The end pointer must reach the end of the text, so "12mm" is refused. The finite test is
  // needed because from_chars accepts "inf" and "nan".
  if (r.ec != std::errc() || r.ptr != e || b == e || !std::isfinite(v)) return std::nullopt;
  return v;
}

std::optional<int> ReadWhole(const std::string& text) {
  auto [b, e] = Trimmed(text);
  if (b < e && *b == '+') ++b;
  int v = 0;
  // Parsing stops at a decimal point, so "1.5" fails the end test below; a number too large for
  // int sets an error code.
  const auto r = std::from_chars(b, e, v);
  if (r.ec != std::errc() || r.ptr != e || b == e) return std::nullopt;
  return v;
}

int RoundHalfAway(double v) { return static_cast<int>(std::lround(v)); }

std::optional<int> ParseStepValue(const std::string& text, int axis) {
  const auto mm = ReadDecimal(text);
  if (!mm || std::fabs(*mm) > 1e6) return std::nullopt;
  // A step of 0.025 mm gives 0.025 * 1000 * 16 = 400.
  const int steps = static_cast<int>(*mm * 1000 * 16);
  if (steps < STEP_VALUE_MIN || steps > (axis == 2 ? STEP_VALUE_MAX_Z : STEP_VALUE_MAX))
    return std::nullopt;
  return steps;
}

std::optional<int> ParseZFinishUpValue(const std::string& text, bool inches, int zMoveMkm) {
  const auto v = ReadDecimal(text);
  if (!v || std::fabs(*v) > 1e6) return std::nullopt;
  const int mkm = RoundHalfAway((inches ? *v * kMmPerInch : *v) * 1000);
  if (mkm < 0 || mkm > zMoveMkm) return std::nullopt;
  return mkm;
}

std::optional<int> ParseResumeTimeValue(const std::string& text) {
  const auto v = ReadWhole(text);
  if (!v || *v < 0 || *v > RESUME_TIME_MAX_SEC) return std::nullopt;
  return v;
}

std::optional<int> ParseStepFieldValue(const std::string& text, int limit) {
  const auto v = ReadDecimal(text);
  if (!v || std::fabs(*v) > 1e6) return std::nullopt;
  // The bound of 1e6 keeps the product at 1e9 or less, which fits an int.
  const int mkm = RoundHalfAway(*v * 1000);
  if (mkm < kStepFieldMin || mkm > limit) return std::nullopt;
  return mkm;
}

std::optional<int> ParseLengthFieldValue(const std::string& text, bool inches, int limit) {
  const auto v = ReadDecimal(text);
  if (!v || std::fabs(*v) > 1e9) return std::nullopt;
  // An inch value is multiplied by 25.4 and rounded before the range check, so 2 becomes 51.
  const int value = RoundHalfAway(inches ? *v * kMmPerInch : *v);
  if (value < kLengthMin || value > kLengthMax) return std::nullopt;
  // A limit of 0 or less turns this check off and leaves just the fixed range.
  if (limit >= 1) {
    const double scale = inches ? kMmPerInch : 1.0;
    if (value / scale > limit / scale) return std::nullopt;
  }
  return value;
}

std::optional<int> ParseCountFieldValue(const std::string& text) {
  const auto v = ReadWhole(text);
  if (!v || *v < kCountMin || *v > kCountMax) return std::nullopt;
  return v;
}

std::optional<int> ParsePercentFieldValue(const std::string& text) {
  const auto v = ReadDecimal(text);
  // The range is tested before rounding, so 99.4 is refused although it would round to 99.
  if (!v || *v < kPercentMin || *v > kPercentMax) return std::nullopt;
  return RoundHalfAway(*v);
}
