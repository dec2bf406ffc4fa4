#include "toolpath/transform/word_pair.h"

#include "toolpath/gcode/comment_start.h"
#include "toolpath/gcode/gcode_number.h"
#include "toolpath/writer/program_text.h"

namespace {

constexpr double kPairMkmPerInch = 25400.0;

struct TPairWordAt {
  int Pos = -1;  // the letter
  int Len = 0;   // its number's characters
};

char PairUpper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

}  // namespace

void AppendLineLength(std::string& text, int64_t mkm, bool inch) {
  if (inch)
    AppendFixed(text, static_cast<double>(mkm) / kPairMkmPerInch, 4);
  else
    AppendMkmAsMm(text, mkm);
}

void RewriteWordPair(std::string& text, char first, char second, const int64_t values[2],
                     bool inch) {
  const int end = GCommentStart(text.data(), static_cast<int>(text.size()));
  TPairWordAt at[2];
  const char letters[2] = {first, second};
  for (int i = 0; i < end && (at[0].Pos < 0 || at[1].Pos < 0); ++i) {
    const char c = PairUpper(text[static_cast<size_t>(i)]);
    for (int k = 0; k < 2; ++k) {
      if (c != letters[k] || at[k].Pos >= 0) continue;
      int n = 0;
      while (i + 1 + n < end && IsGNumberChar(text[static_cast<size_t>(i + 1 + n)])) ++n;
      if (n > 0) at[k] = TPairWordAt{i, n};
    }
  }
  std::string number[2];
  for (int k = 0; k < 2; ++k) {
    if (values[k] != PAIR_KEEP) AppendLineLength(number[k], values[k], inch);
  }
  // The later word first, so the earlier one's place still holds.
  const int later = at[0].Pos > at[1].Pos ? 0 : 1;
  for (int k : {later, 1 - later}) {
    if (values[k] == PAIR_KEEP || at[k].Pos < 0) continue;
    text.replace(static_cast<size_t>(at[k].Pos + 1), static_cast<size_t>(at[k].Len), number[k]);
    if (at[1 - k].Pos > at[k].Pos)
      at[1 - k].Pos += static_cast<int>(number[k].size()) - at[k].Len;
    at[k].Len = static_cast<int>(number[k].size());
  }
  if (values[1] != PAIR_KEEP && at[1].Pos < 0 && at[0].Pos >= 0) {
    text.insert(static_cast<size_t>(at[0].Pos + 1 + at[0].Len), second + number[1]);
  } else if (values[0] != PAIR_KEEP && at[0].Pos < 0 && at[1].Pos >= 0) {
    size_t pos = static_cast<size_t>(at[1].Pos);
    if (pos > 0 && text[pos - 1] == ' ') --pos;
    text.insert(pos, first + number[0]);
  }
}
