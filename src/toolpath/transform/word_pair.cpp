#include "toolpath/transform/word_pair.h"

#include "toolpath/gcode/gcode_number.h"
#include "toolpath/transform/line_words.h"
#include "toolpath/writer/program_text.h"

namespace {

constexpr double kPairMkmPerInch = 25400.0;

struct TPairWordAt {
  size_t Pos = std::string::npos;  // the letter
  size_t Len = 0;                  // its number's characters
  bool Found() const { return Pos != std::string::npos; }
};

bool IsCommentChar(char c) { return c == '%' || c == '(' || c == ':' || c == ';'; }

}  // namespace

void AppendLineLength(std::string& text, int64_t mkm, bool inch) {
  if (inch)
    AppendFixed(text, static_cast<double>(mkm) / kPairMkmPerInch, 4);
  else
    AppendMkmAsMm(text, mkm);
}

void RewriteWordPair(std::string& text, char first, char second, const int64_t values[2],
                     bool inch) {
  // One pass up to the comment: the first of each letter, in either case, with a number.
  TPairWordAt at[2];
  const char lower[2] = {static_cast<char>(first | 0x20), static_cast<char>(second | 0x20)};
  const size_t size = text.size();
  for (size_t i = 0; i < size; ++i) {
    const char c = text[i];
    if (IsCommentChar(c)) break;
    const char folded = static_cast<char>(c | 0x20);
    const int k = folded == lower[0] ? 0 : folded == lower[1] ? 1 : -1;
    if (k < 0 || at[k].Found()) continue;
    size_t n = 0;
    while (i + 1 + n < size && IsGNumberChar(text[i + 1 + n])) ++n;
    if (n == 0) continue;
    at[k] = TPairWordAt{i, n};
    if (at[1 - k].Found()) break;
    i += n;
  }
  // The line is built anew: each kept stretch, each rewritten or inserted word in its place.
  static thread_local std::string out;
  out.clear();
  size_t from = 0;
  auto copyTo = [&](size_t to) {
    out.append(text, from, to - from);
    from = to;
  };
  auto putWord = [&](char letter, int64_t value) {
    out += letter;
    AppendLineLength(out, value, inch);
  };
  const bool write[2] = {values[0] != PAIR_KEEP, values[1] != PAIR_KEEP};
  // A missing first word goes before the second word, before the blank in front of it.
  size_t firstAt = std::string::npos;
  if (write[0] && !at[0].Found() && at[1].Found()) {
    firstAt = at[1].Pos;
    if (firstAt > 0 && text[firstAt - 1] == ' ') --firstAt;
  }
  const int order0 = !at[1].Found() || (at[0].Found() && at[0].Pos < at[1].Pos) ? 0 : 1;
  for (int k : {order0, 1 - order0}) {
    if (!at[k].Found()) continue;
    if (k == 1 && firstAt != std::string::npos) {
      copyTo(firstAt);
      putWord(first, values[0]);
    }
    if (write[k]) {
      copyTo(at[k].Pos + 1);
      AppendLineLength(out, values[k], inch);
      from = at[k].Pos + 1 + at[k].Len;
    }
    // A missing second word goes right after the first word's number.
    if (k == 0 && write[1] && !at[1].Found()) {
      copyTo(at[0].Pos + 1 + at[0].Len);
      putWord(second, values[1]);
    }
  }
  copyTo(size);
  text.swap(out);
}

void WriteWordPair(std::string& text, char first, char second, const int64_t values[2], bool inch) {
  if (!FindLineWord(text, first).Found() && !FindLineWord(text, second).Found()) {
    std::string number;
    AppendLineLength(number, values[0], inch);
    SetLineWord(text, first, number);
  }
  RewriteWordPair(text, first, second, values, inch);
}
