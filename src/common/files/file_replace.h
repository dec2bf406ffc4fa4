#pragma once
// Rewriting a file the program keeps for itself without ever leaving it half written: the new
// contents go to "<path>.tmp" beside it, reach the disk, and only then take the old file's
// place by a rename. A failure leaves the old file as it was.

#include <string>

// Replaces the file's contents; the new file keeps the old one's permissions. False on any
// failure, with the temporary file removed.
bool ReplaceFileData(const std::string& path, const std::string& data);

// The text with every "\n" written as "\r\n", the line end of the program's text files.
std::string ToCrLf(const std::string& text);
