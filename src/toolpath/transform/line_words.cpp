/*
 * Edits single words in the text of a G-code line without parsing the line as a whole.
 * EachLineWord walks the letter-and-number pairs before the comment, and the finding and
 * renumbering functions pick theirs through its callback. Positions found are plain indexes into
 * the text, so they hold only until the text before them changes length.
 */
#include "toolpath/transform/line_words.h"

#include "toolpath/gcode/gcode_number.h"

namespace {

bool IsLineCommentChar(char c) { return c == '%' || c == '(' || c == ':' || c == ';'; }

// Where the part before the comment ends.
size_t WordsEnd(const std::string& text) {
  size_t i = 0;
  while (i < text.size() && !IsLineCommentChar(text[i])) ++i;
  return i;
}

// Calls back with each word (letter folded to lower case) before the comment; stops when the
// callback answers false.
template <class F>
void EachLineWord(const std::string& text, F&& f) {
  const size_t end = WordsEnd(text);
  for (size_t i = 0; i < end; ++i) {
    size_t n = 0;
    while (i + 1 + n < end && IsGNumberChar(text[i + 1 + n])) ++n;
    // A character with no number behind it is no word, so blanks and stray letters are passed
    // over.
    if (n == 0) continue;
    if (!f(static_cast<char>(text[i] | 0x20), TLineWord{i, n})) return;
    i += n;
  }
}

// The number of a word of plain digits, -1 for any other.
int PlainNumber(const std::string& text, const TLineWord& w) {
  int value = 0;
  for (size_t k = 0; k < w.Len; ++k) {
    const char c = text[w.Pos + 1 + k];
    // Testing the value before it grows keeps a long run of digits from overflowing. "02" gives 2,
    // while "17.1" gives -1 because of its point, so such a G word is never renumbered.
    if (c < '0' || c > '9' || value > 1000) return -1;
    value = value * 10 + (c - '0');
  }
  return value;
}

void ReplaceNumber(std::string& text, const TLineWord& w, const std::string& number) {
  text.replace(w.Pos + 1, w.Len, number);
}

}  // namespace

TLineWord FindLineWord(const std::string& text, char letter) {
  TLineWord found;
  const char lower = static_cast<char>(letter | 0x20);
  EachLineWord(text, [&](char c, const TLineWord& w) {
    if (c != lower) return true;
    found = w;
    return false;
  });
  return found;
}

void EraseLineWord(std::string& text, char letter) {
  const TLineWord w = FindLineWord(text, letter);
  if (!w.Found()) return;
  const size_t from = w.Pos > 0 && text[w.Pos - 1] == ' ' ? w.Pos - 1 : w.Pos;
  text.erase(from, w.Pos + 1 + w.Len - from);
}

void SetLineWord(std::string& text, char letter, const std::string& number) {
  const TLineWord w = FindLineWord(text, letter);
  if (w.Found()) {
    ReplaceNumber(text, w, number);
    return;
  }
  // Text behind a comment mark is not read as words, so the new one goes in front of it: Z3 added
  // to "G1 X5 (cut)" gives "G1 X5 Z3(cut)".
  text.insert(WordsEnd(text), letter + number);
}

int RenumberPlaneWords(std::string& text, const int planeTo[3]) {
  TLineWord planes[8];
  int count = 0;
  EachLineWord(text, [&](char c, const TLineWord& w) {
    const int n = c == 'g' ? PlainNumber(text, w) : -1;
    // Only the first eight plane words are kept; further ones stay as they stand.
    if (n >= 17 && n <= 19 && count < 8) planes[count++] = w;
    return true;
  });
  int last = 0;
  // From the end, so that the places found stay where they are.
  for (int k = count - 1; k >= 0; --k) {
    const int from = PlainNumber(text, planes[k]);
    if (planeTo[from - 17] != from)
      ReplaceNumber(text, planes[k], std::to_string(planeTo[from - 17]));
    if (last == 0) last = from;
  }
  return last;
}

bool RenumberArcWord(std::string& text, int motion) {
  TLineWord arc;
  EachLineWord(text, [&](char c, const TLineWord& w) {
    const int n = c == 'g' ? PlainNumber(text, w) : -1;
    if (n != 2 && n != 3) return true;
    arc = w;
    return false;
  });
  if (!arc.Found()) return false;
  // A word that already has the right number keeps its spelling, such as "G03", and still counts
  // as found, so that the caller adds no second G word.
  if (PlainNumber(text, arc) != motion) ReplaceNumber(text, arc, std::to_string(motion));
  return true;
}
