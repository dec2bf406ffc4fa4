#pragma once
// printf-style formatting appended to a string, for texts built piece by piece (log entries,
// messages). Numbers use the C locale.

#include <string>

void AppendF(std::string& out, const char* format, ...) __attribute__((format(printf, 2, 3)));
