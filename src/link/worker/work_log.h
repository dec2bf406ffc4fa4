#pragma once
// Formatted lines of the work thread's log: written time-stamped to the shared buffer of the
// worker object, nothing while logging is off. Numbers use the C locale.

// printf-style; the line is cut at 1023 bytes.
void WorkLogF(const char* format, ...) __attribute__((format(printf, 1, 2)));
