#pragma once
// Single words of a G-code line's text found, renumbered or taken out, the rest of the line
// kept as it stands. As with the word pairs, only the part before the line's comment is looked
// at and a letter matches in either case.

#include <cstddef>
#include <string>

// Where a word stands: its letter and the characters of its number.
struct TLineWord {
  size_t Pos = std::string::npos;
  size_t Len = 0;
  bool Found() const { return Pos != std::string::npos; }
};

// The first word of the letter with a number, or none.
TLineWord FindLineWord(const std::string& text, char letter);

// The first word of the letter taken out of the text with the blank in front of it.
void EraseLineWord(std::string& text, char letter);

// The first word of the letter given a new number, or added at the end of the part before the
// comment when the text has none.
void SetLineWord(std::string& text, char letter, const std::string& number);

// Every G word whose number is one of 17, 18, 19 (written as plain digits) renumbered to
// planeTo[number - 17]; the last one's number as it was, 0 when the line has none.
int RenumberPlaneWords(std::string& text, const int planeTo[3]);

// The first G word whose number is 2 or 3 (plain digits, leading zeros allowed) renumbered to
// the motion when it differs; false when the line has none.
bool RenumberArcWord(std::string& text, int motion);
