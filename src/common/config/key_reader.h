#pragma once
// Reader of the program's "key = value" text files (the configuration file, its inverter
// models and the state file). A key is searched from a stream position line by line, ignoring
// case; a line in square brackets ends the search. Comments start at ';' (in the state file only
// at the start of a line). Lines may end in CR LF or LF.

#include <cstdio>
#include <string>

// Results shared by every function here.
enum : int {
  KR_FOUND = 0,  // found and valid
  KR_EOF = 1,    // end of file (only from ReadCfgLine)
  KR_STREAM_ERROR = 2,
  KR_NOT_FOUND = 3,  // end of file reached, or a section line met
  KR_BAD_VALUE = 4,  // no key name given, or the value does not parse
  KR_OUT_OF_RANGE = 5,
};

// Characters kept of one line; the rest of a longer line is skipped (no key the program
// writes comes near it, and a huge line must not cost its size in memory).
inline constexpr std::size_t CFG_LINE_MAX = 65536;

// Where comments start: at any ';' (the configuration file and its inverter models), or only at
// a ';' that begins a line (the state file, whose values are paths and search texts that may
// hold a ';' of their own).
enum class TCfgComments { Anywhere, LineStart };

// Cuts the text at the first ';' when asked, then removes white space at both ends.
// Characters above 127 are never white space. Returns the new length.
int TrimCfgLine(std::string& text, bool cutComment);

// Reads the next line that is not empty once its comment is cut and it is trimmed.
// Every line read, and the attempt that meets the end of the file, adds 1 to lineCount.
// Returns KR_FOUND with the line, KR_EOF, or KR_STREAM_ERROR.
int ReadCfgLine(std::string& line, std::FILE* f, int& lineCount,
                TCfgComments comments = TCfgComments::Anywhere);

// Searches from startOffset for the first line whose key equals name ignoring case.
// Returns KR_FOUND with the trimmed value, KR_STREAM_ERROR, KR_NOT_FOUND (end of file or a
// section line) or KR_BAD_VALUE (no name).
int IniFindKey(std::FILE* f, long startOffset, const char* name, std::string& value,
               int& lineCount, TCfgComments comments = TCfgComments::Anywhere);

// The typed getters search from the file start with lineCount reset to 0, so afterwards it
// holds the number of the line where the search ended. The parsed number is stored also when
// the result is KR_OUT_OF_RANGE; callers take it only on KR_FOUND.

// A decimal integer, or with hex set a hexadecimal one with an optional "0x"; hexadecimal
// values are 32-bit words, so 0xFFFFFFFF reads as -1. Range [min, max] inclusive.
int CfgGetInt(std::FILE* f, const char* name, int& value, bool hex, int min, int max,
              int& lineCount);
// A decimal integer that must be 0 or 1.
int CfgGetBool(std::FILE* f, const char* name, int& value, int& lineCount);
// A floating-point number in the C locale's form. Range [min, max] inclusive; NaN is out of
// range.
int CfgGetDouble(const char* name, double& value, double min, double max, int& lineCount,
                 std::FILE* f);
