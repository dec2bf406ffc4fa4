#pragma once
// The text of the first line that failed since the buffer was cleared, and the message that
// reports a toolpath file error with its line.

#include <string>

// A null text clears the buffer; otherwise, when it is empty, takes at most 49 characters of the
// text, a text of 46 or more characters reading as its first 46 and "...".
void SetGErrLine(const char* text);
const char* GetGErrLine();
// Keeps the failed line, length characters not ending in zero, for the message.
void KeepGErrLine(const char* line, int length);
// The message text of code (GERR_*) at the 1-based line, with the failed line when kept.
std::string FormatGFileError(int code, int lineNumber);
// Shows FormatGFileError as an error box; nothing for code 0.
void ShowGFileError(int code, int lineNumber);
