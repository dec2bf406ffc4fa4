#pragma once
// printf-style formatting into strings, for texts built piece by piece (log entries,
// messages). Numbers use the C locale.

#include <cstdarg>
#include <string>

// Appends the formatted text to out.
void AppendF(std::string& out, const char* format, ...) __attribute__((format(printf, 2, 3)));
void AppendV(std::string& out, const char* format, va_list args);
// The formatted text alone.
std::string FormatF(const char* format, ...) __attribute__((format(printf, 1, 2)));
