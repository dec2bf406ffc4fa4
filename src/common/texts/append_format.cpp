/*
 * Formats in two passes, the first measuring the text and the second writing it into the string's
 * own storage.
 */
#include "common/texts/append_format.h"

#include <cstdio>

void AppendV(std::string& out, const char* format, va_list args) {
  va_list again;
  // The measuring pass uses up args, so the writing pass needs this copy.
  va_copy(again, args);
  const int len = std::vsnprintf(nullptr, 0, format, args);
  if (len > 0) {
    const size_t start = out.size();
    // One character more for the terminating zero vsnprintf writes; the last resize drops it.
    out.resize(start + static_cast<size_t>(len) + 1);
    std::vsnprintf(out.data() + start, static_cast<size_t>(len) + 1, format, again);
    out.resize(start + static_cast<size_t>(len));
  }
  va_end(again);
}

void AppendF(std::string& out, const char* format, ...) {
  va_list args;
  va_start(args, format);
  AppendV(out, format, args);
  va_end(args);
}

std::string FormatF(const char* format, ...) {
  std::string out;
  va_list args;
  va_start(args, format);
  AppendV(out, format, args);
  va_end(args);
  return out;
}
