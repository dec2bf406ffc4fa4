/*
 * Steps a number that lives only as text: StepEditText parses it, StepEditValue moves and snaps
 * it, the range limits it and FormatEditNumber writes it back. Formats pass through SplitFormat
 * before they reach snprintf, so one argument of known type is always enough.
 */
#include "common/frame/number_stepping.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace {

constexpr size_t kMaxReadChars = 80;

// The format split around its one conversion, with the length modifier dropped so that the
// argument passed (int or double) always fits the conversion.
struct TFormatParts {
  std::string Prefix;
  std::string Spec;  // "%", flags, width and precision, conversion
  std::string Suffix;
  bool Integer = false;
};

// strchr also finds the terminating zero of its list, hence the extra test.
bool IsFlag(char c) { return std::strchr("-+ #0", c) != nullptr && c != '\0'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Cuts a format at its single conversion: "%5.2lf mm" becomes the spec "%5.2f" and the suffix "
// mm". None is returned for no conversion, a second one, or one such as "%s" or a '*' width, which
// would need other arguments.
std::optional<TFormatParts> SplitFormat(const std::string& format) {
  TFormatParts parts;
  bool found = false;
  std::string* out = &parts.Prefix;
  for (size_t i = 0; i < format.size(); ++i) {
    if (format[i] != '%') {
      *out += format[i];
      continue;
    }
    // The percent sign stays doubled because the joined pieces go through snprintf again.
    if (i + 1 < format.size() && format[i + 1] == '%') {
      *out += "%%";
      ++i;
      continue;
    }
    // A second conversion would read an argument that is not passed.
    if (found) return std::nullopt;
    found = true;
    std::string spec = "%";
    size_t j = i + 1;
    while (j < format.size() && IsFlag(format[j])) spec += format[j++];
    while (j < format.size() && IsDigit(format[j])) spec += format[j++];
    if (j < format.size() && format[j] == '.') {
      spec += format[j++];
      while (j < format.size() && IsDigit(format[j])) spec += format[j++];
    }
    while (j < format.size() && std::strchr("hlLqjzt", format[j]) != nullptr) ++j;
    if (j >= format.size()) return std::nullopt;
    const char conv = format[j];
    if (std::strchr("diouxX", conv) != nullptr) {
      parts.Integer = true;
    } else if (std::strchr("fFeEgGaA", conv) == nullptr) {
      return std::nullopt;
    }
    parts.Spec = spec + conv;
    out = &parts.Suffix;
    i = j;
  }
  if (!found) return std::nullopt;
  return parts;
}

// Half away from zero.
double RoundHalfAway(double v) { return std::round(v); }

int32_t TruncToInt(double v) {
  // NaN fails the comparison with itself. It and values outside the range are settled before the
  // cast, which is undefined for them.
  if (!(v == v)) return 0;
  if (v >= 2147483647.0) return INT32_MAX;
  if (v <= -2147483648.0) return INT32_MIN;
  return static_cast<int32_t>(v);
}

}  // namespace

bool IsIntegerFormat(const std::string& format) {
  if (format.empty()) return false;
  const char last = format.back();
  return last == 'd' || last == 'x' || last == 'X';
}

bool IsHexFormat(const std::string& format) {
  return !format.empty() && (format.back() == 'x' || format.back() == 'X');
}

std::optional<double> ParseEditNumber(const std::string& text, bool hex) {
  const std::string head = text.substr(0, kMaxReadChars);
  if (hex) {
    unsigned int u = 0;
    if (std::sscanf(head.c_str(), "%x", &u) != 1) return std::nullopt;
    // The bits are taken as signed: "FFFFFFFF" reads as -1, and the integer formatting can write
    // it back as the same digits.
    return static_cast<double>(static_cast<int32_t>(u));
  }
  double v = 0;
  if (std::sscanf(head.c_str(), "%lg", &v) != 1) return std::nullopt;
  return v;
}

std::string FormatEditNumber(double value, const std::string& format) {
  std::optional<TFormatParts> parts = SplitFormat(format);
  // The last character picks the replacement: "%d %d" falls back to "%d" and "%s" to "%g". Both
  // always split, so parts is set from here on.
  if (!parts) parts = SplitFormat(IsIntegerFormat(format) ? "%d" : "%g");
  const std::string fmt = parts->Prefix + parts->Spec + parts->Suffix;
  char buf[512];
  int n = 0;
  // The format was checked above: one conversion whose argument type is the one passed.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
  if (parts->Integer) {
    n = std::snprintf(buf, sizeof buf, fmt.c_str(), TruncToInt(value));
  } else {
    n = std::snprintf(buf, sizeof buf, fmt.c_str(), value);
  }
#pragma GCC diagnostic pop
  if (n < 0) return {};
  if (static_cast<size_t>(n) < sizeof buf) return std::string(buf, static_cast<size_t>(n));
  // snprintf returned the full length without the terminating zero, so one byte is added for the
  // second pass and cut off afterwards.
  std::string big(static_cast<size_t>(n) + 1, '\0');
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
  if (parts->Integer) {
    std::snprintf(big.data(), big.size(), fmt.c_str(), TruncToInt(value));
  } else {
    std::snprintf(big.data(), big.size(), fmt.c_str(), value);
  }
#pragma GCC diagnostic pop
  big.resize(static_cast<size_t>(n));
  return big;
}

// With step 5 and snap, 7 goes up to 12 and then back to 10; down it goes to 2 and then to 5.
// Rounding against the direction of travel keeps one step from skipping a multiple.
double StepEditValue(double value, double signedStep, int count, bool snap) {
  double v = value + count * signedStep;
  const double size = std::fabs(signedStep);
  // A zero step leaves here, before it would become a divisor.
  if (!snap || size == 0) return v;
  double q = v / size;
  const double nearest = RoundHalfAway(q);
  // Catches floating-point noise: 0.3 / 0.1 gives slightly less than 3, which floor would turn
  // into 2, losing a step.
  if (std::fabs(q - nearest) <= size / 1000) {
    q = nearest;
  } else {
    q = signedStep > 0 ? std::floor(q) : std::ceil(q);
  }
  return q * size;
}

std::optional<TEditStep> StepEditText(const std::string& text, const TNumberEditParams& params,
                                      double step, bool down, int count) {
  const std::optional<double> old = ParseEditNumber(text, IsHexFormat(params.Format));
  if (!old) return std::nullopt;
  TEditStep out;
  out.Old = *old;
  out.New = StepEditValue(*old, down ? -step : step, count, (params.Options & NUMEDIT_SNAP) != 0);
  if (!params.HasCallback) {
    // Not std::clamp: a range given upside down must not be undefined.
    if (out.New < params.Min) out.New = params.Min;
    // The upper limit is applied last and so wins in an upside-down range: Min 10 and Max 0 always
    // give 0.
    if (out.New > params.Max) out.New = params.Max;
  }
  out.Text = FormatEditNumber(out.New, params.Format);
  return out;
}
