#pragma once
// printf into a std::string, for the log lines of the work loop's exchanges.

#include <string>

std::string TextPrintf(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
