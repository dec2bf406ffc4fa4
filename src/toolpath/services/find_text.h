#pragma once
// The text search of the toolpath's source: every start position of every line is tried, the
// case of the program's letters ignored. The source file is read block by block from its
// snapshots' offsets, so a search of millions of lines parses none of them.
// User-interface thread only.

#include <string>

// The answers of FindTextInLines below 0.
enum : int {
  FIND_REFUSED = -1000,    // work runs, the line is outside the program or the text is empty
  FIND_END = -1001,        // the first or last line was passed
  FIND_NOT_FOUND = -1002,  // the search came back to its origin (message 676 shown)
};

constexpr size_t FIND_TEXT_MAX = 80;

// The search text kept between searches (upper case, at most FIND_TEXT_MAX characters).
std::string& SavedFindText();

// Whether the line (without its line end) holds the upper-case text at some position.
bool LineHasText(const char* line, size_t length, const std::string& upperText);

// Searches from the line on (backward: toward line 0) for the text, which is cut, saved and
// turned to upper case first; the index of the line that holds it, or a FIND_ code.
int FindTextInLines(const std::string& text, int line, int originLine, bool backward);

// Searches from the line after the current one (before it backward); a line found becomes
// current (1). At either end the operator is asked whether to go on from the other (674 or 675);
// 0 when the text was not found or the search was given up.
int FindNextText(const std::string& text, bool backward);

// "String is empty" (1037), for the find dialog's empty text.
void ShowFindTextEmpty();

// Find next / Find previous with the saved text, the found line named in the status bar; false
// when no text is saved (the caller then opens "Find in text").
bool FindInToolpath(bool backward);
