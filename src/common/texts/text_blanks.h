#pragma once
// Blank characters of the program's text files and the single-line form of a stored value.

#include <string>

// What C's isspace takes for blank in the "C" locale, whatever the user's locale.
inline bool IsCBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// The blanks of a line of a list: space, tab and the line ends.
inline bool IsLineBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// The text with every line end made a space: a value stored on one line of a settings file.
inline std::string OneLine(std::string text) {
  for (char& c : text)
    if (c == '\r' || c == '\n') c = ' ';
  return text;
}
