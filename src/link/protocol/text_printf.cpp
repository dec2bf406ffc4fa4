/*
 * Formats twice: the first pass only measures the length, the second writes into a string of that
 * size.
 */
#include "link/protocol/text_printf.h"

#include <cstdarg>
#include <cstdio>

std::string TextPrintf(const char* fmt, ...) {
  va_list args;
  va_start(args, fmt);
  va_list again;
  // The first pass uses up args, so the second needs a copy made beforehand.
  va_copy(again, args);
  const int n = std::vsnprintf(nullptr, 0, fmt, args);
  va_end(args);
  std::string out;
  if (n > 0) {
    out.resize(static_cast<size_t>(n) + 1);
    std::vsnprintf(out.data(), out.size(), fmt, again);
    out.resize(static_cast<size_t>(n));
  }
  va_end(again);
  return out;
}
