/*
 * Formats numbers for the option pages, turning mm into inches where asked.
 */
#include "options/opt_page_format.h"

#include <cmath>
#include <cstdio>
#include <cstring>

namespace {
constexpr double kPageMmPerInch = 25.4;
}

const char* PageLengthFormat(bool inches) { return inches ? "%.1lf" : "%.0lf"; }

std::string FormatPageLength(int value, bool inches) {
  return FormatNumber(PageLengthFormat(inches), inches ? value / kPageMmPerInch : value);
}

std::string FormatNumber(const char* format, double value) {
  char text[64];
  const size_t n = std::strlen(format);
  // A %d needs an int argument, so the last letter of the format decides; the conversion must
  // therefore stand at its end. Here 2.5 is rounded to 3.
  if (n > 0 && format[n - 1] == 'd')
    std::snprintf(text, sizeof text, format, static_cast<int>(std::lround(value)));
  else
    std::snprintf(text, sizeof text, format, value);
  return text;
}
