#pragma once
// The one message of a file the program could not write: its name and the system's reason, so
// the user knows what is missing and why. The old file is kept by every writer.

#include <string>

// "The file "<path>" cannot be written: <reason>." for the error number of the failure.
std::string WriteFailureText(const std::string& path, int err);
// Shows that text in an error box ("Error"), after the text of the string id when it is not 0.
void ReportWriteFailure(const std::string& path, int err, int leadTextId = 0);
