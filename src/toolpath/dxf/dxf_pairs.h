#pragma once
// A DXF file read as pairs of lines: a group code line, then its value line. The code line is
// trimmed and must be an integer; the value line is taken as it stands (its line end and
// trailing blanks removed, so an empty line is an empty value and ';' is ordinary text).
// Reads from the caller's buffer without copying; LF and CR LF line ends both read.

#include <cstddef>
#include <string_view>

class TDxfLines {
 public:
  // A UTF-8 byte order mark before the first line is passed over.
  TDxfLines(const char* data, size_t size);
  // The next line without its line end; false at the end of the data.
  bool Next(std::string_view& line);
  // Physical lines read so far.
  int Count() const { return Lines; }

 private:
  const char* P;
  const char* End;
  int Lines = 0;
};

// Blanks (spaces and tabs) cut from both ends, or from the end only.
std::string_view TrimDxfBlanks(std::string_view s);
std::string_view TrimDxfTrailing(std::string_view s);

// The whole text (leading blanks and one '+' allowed) as a number in the C locale; false when
// anything else is left over or nothing reads.
bool ParseDxfInt(std::string_view s, int& value);
bool ParseDxfDouble(std::string_view s, double& value);
