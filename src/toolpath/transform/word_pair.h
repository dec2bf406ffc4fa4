#pragma once
// The numbers of a pair of words (X and Y, I and J, P and Q) rewritten in the text of a G-code
// line, the rest of the line kept as it stands. Only the part before the line's comment is
// looked at, so a letter inside a comment is never taken for a word.

#include <cstdint>
#include <string>

// A value of the pair that is not written.
constexpr int64_t PAIR_KEEP = INT64_MIN;

// Writes the new values (micrometres) of the pair's letters (upper case; the text's letters
// match in either case) into the text: millimetres with three decimals, or inches with four.
// A value PAIR_KEEP leaves its word as it is (absent or not). A word the text lacks is inserted
// with its letter and no blank: the second right after the first word's number, the first
// before the second word (before the blank in front of it, when there is one).
void RewriteWordPair(std::string& text, char first, char second, const int64_t values[2],
                     bool inch);

// RewriteWordPair with both values written: where the text has neither word, the first goes at
// the end of the part before the comment and the second right after it.
void WriteWordPair(std::string& text, char first, char second, const int64_t values[2], bool inch);

// Appends a length in the unit of the line: "%.3f" of millimetres or "%.4f" of inches.
void AppendLineLength(std::string& text, int64_t mkm, bool inch);
