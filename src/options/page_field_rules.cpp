/*
 * Turns stored numbers into field text and typed text into range-checked numbers. The parsers
 * refuse a text by returning nothing and never clamp it, so a caller can keep the old value.
 */
#include "options/page_field_rules.h"

#include <cmath>
#include <cstdio>

#include "options/field_parse.h"

namespace {

// Beyond this a product no longer fits an int; such texts are refused before rounding.
constexpr double kLargest = 2e9;

}  // namespace

std::string TPageState::Text(int control) const {
  const auto it = Texts.find(control);
  return it == Texts.end() ? std::string() : it->second;
}

int TPageState::Choice(int control) const {
  const auto it = Choices.find(control);
  return it == Choices.end() ? 0 : it->second;
}

std::string FormatPageValue(const char* format, double value) {
  char text[64];
  const std::string f = format;
  // The format's last letter picks the argument type, since printf needs an int for 'd' and a
  // double for 'f'; 2.5 through "%d" shows 3.
  if (!f.empty() && f.back() == 'd')
    std::snprintf(text, sizeof text, format, static_cast<int>(std::lround(value)));
  else
    std::snprintf(text, sizeof text, format, value);
  return text;
}

std::optional<int> ParseNearest(const std::string& text, double factor, int min, int max) {
  const auto v = ReadDecimal(text);
  // The limit applies to the product: with factor 25.4 a text of 100000000 gives 2.54e9 and is
  // refused.
  if (!v || std::fabs(*v * factor) > kLargest) return std::nullopt;
  const int value = RoundHalfAway(*v * factor);
  if (value < min || value > max) return std::nullopt;
  return value;
}

std::optional<int> ParseCut(const std::string& text, int min, int max) {
  const auto v = ReadDecimal(text);
  if (!v || std::fabs(*v) > kLargest) return std::nullopt;
  // The fraction goes before the range test: within 1..100 a text of 100.9 passes as 100, while
  // 0.9 becomes 0 and is refused.
  const int value = static_cast<int>(*v);
  if (value < min || value > max) return std::nullopt;
  return value;
}

std::optional<int> ParseWholeIn(const std::string& text, int min, int max) {
  const auto v = ReadWhole(text);
  if (!v || *v < min || *v > max) return std::nullopt;
  return v;
}

std::optional<double> ParseRealIn(const std::string& text, double min, double max) {
  const auto v = ReadDecimal(text);
  if (!v || *v < min || *v > max) return std::nullopt;
  return v;
}
