#pragma once
// The user-interface thread's log lines of the end of a command: nothing while logging is off.

// printf-style, C locale.
void FinishLogF(const char* format, ...) __attribute__((format(printf, 1, 2)));
