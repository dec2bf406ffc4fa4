#include "toolpath/gcode/lexed_line.h"

#include <cstring>

#include "toolpath/gcode/drive_slots.h"
#include "toolpath/gcode/gcode_line_rules.h"
#include "toolpath/gcode/gcode_number.h"
#include "toolpath/gcode/gcode_words.h"
#include "toolpath/model/toolpath.h"
#include "toolpath/model/vec_cmd.h"

using namespace gline;

namespace {

// The characters that start a comment ('%', '(', ':' and ';') and the line feed, which ends the
// scan of a line as well.
struct TCommentTable {
  bool Starts[256] = {};
  constexpr TCommentTable() {
    Starts[static_cast<unsigned char>('%')] = true;
    Starts[static_cast<unsigned char>('(')] = true;
    Starts[static_cast<unsigned char>(':')] = true;
    Starts[static_cast<unsigned char>(';')] = true;
  }
};
constexpr TCommentTable kComment;

int CommentStart(const char* line, int length) {
  for (int i = 0; i < length; ++i) {
    if (kComment.Starts[static_cast<unsigned char>(line[i])]) return i;
  }
  return length;
}

bool HasWord(const char* line, int length) {
  for (int i = 0; i < length; ++i) {
    if (line[i] != ' ' && line[i] != '\t') return true;
  }
  return false;
}

int32_t& Word(TLexedLine& line, int gw) { return line.V[gw - LX_FIRST_WORD]; }

void Log(TLexedLine& line, std::vector<TLexLog>& logs, char letter, int number) {
  logs.push_back(TLexLog{letter, number});
  ++line.NLogs;
}

}  // namespace

TLexSetup GetLexSetup() {
  const TDriveSlots slots = GetDriveSlots();
  TLexSetup setup{};
  for (int axis = 0; axis < 3; ++axis) setup.OfAxis[axis] = slots.OfAxis[axis];
  for (int i = 0; i < 3; ++i) setup.PlaneOf[i] = static_cast<int16_t>(MapPlaneToDrives(17 + i));
  return setup;
}

void LexGWords(const char* text, int comment, int inchIn, const TLexSetup& setup,
               TLexedLine& line, std::vector<TLexLog>& logs) {
  line.Kind = LK_WORDS;
  line.Code = GERR_NONE;
  line.NLogs = 0;
  line.InchIn = -1;
  line.SetInch = -1;
  line.SetIncremental = -1;
  line.Motion = -1;
  line.Plane = 0;
  for (int32_t& v : line.V) v = G_NONE;

  double real[RW_COUNT];
  unsigned present = 0;
  const char* const end = text + comment;
  const char* p = text;
  int code = GERR_NONE;

  // The words, checked one by one as ParseLine checks them.
  while (true) {
    while (p < end && (*p == ' ' || *p == '\t')) ++p;
    if (p == end) break;
    const int8_t kind = LetterKind(static_cast<unsigned char>(*p));
    if (kind == L_NONE) {
      code = GERR_COMMAND;
      break;
    }
    const char* const number = ++p;
    while (p < end && IsGNumberChar(*p)) ++p;

    if (kind < RW_COUNT) {
      double v = 0;
      if (!ReadGReal(number, p, v) || (kind == RW_F && v <= 0)) {
        code = GERR_NUMBER;
        break;
      }
      if (kind == RW_H) continue;
      if (present & Bit(kind)) {
        code = GERR_FORMAT;
        break;
      }
      present |= Bit(kind);
      real[kind] = v;
      continue;
    }

    int n = 0;
    if (!ReadGInt(number, p, n) || n < 0) {
      code = GERR_NUMBER;
      break;
    }
    if (kind == L_IGNORED_INT) continue;
    if (kind == L_S) {
      if (n > kMaxS) {
        code = GERR_NUMBER;
        break;
      }
      if (Word(line, GW_S) != G_NONE) {
        code = GERR_FORMAT;
        break;
      }
      Word(line, GW_S) = n;
      continue;
    }
    if (kind == L_M) {
      if (n > kMaxM) {
        code = GERR_NUMBER;
        break;
      }
      if (Word(line, GW_M) != G_NONE) {
        code = GERR_FORMAT;
        break;
      }
      if (IsGCodeSupported(n, 'M')) Word(line, GW_M) = n + VCMD_M0;
      else Log(line, logs, 'M', n);
      continue;
    }
    // G
    if (n > kMaxG) {
      code = GERR_NUMBER;
      break;
    }
    switch (n) {
      case 0: case 1: case 2: case 3: case 5: case 74:
        if (line.Motion >= 0) code = GERR_FORMAT;
        line.Motion = static_cast<int8_t>(n);
        break;
      case 4:
        if (Word(line, GW_M) != G_NONE) code = GERR_FORMAT;
        Word(line, GW_M) = VCMD_DWELL;
        break;
      case 17: case 18: case 19:
        line.Plane = setup.PlaneOf[n - 17];
        break;
      case 70: line.SetInch = 1; break;
      case 71: line.SetInch = 0; break;
      case 90: line.SetIncremental = 0; break;
      case 91: line.SetIncremental = 1; break;
      default:  // unknown, or 97: understood, but the spindle speed mode is not ours to set
        Log(line, logs, 'G', n);
        break;
    }
    if (code) break;
  }
  line.Parsed = static_cast<int16_t>(p - text);
  if (code) {
    line.Code = static_cast<uint8_t>(code);
    return;
  }

  // The real words, now that the whole line is known.
  if (Word(line, GW_M) == VCMD_DWELL) {
    constexpr unsigned kOthers = Bit(RW_F) | Bit(RW_I) | Bit(RW_J) | Bit(RW_K) | Bit(RW_Q) |
                                 Bit(RW_R) | Bit(RW_Y) | Bit(RW_Z);
    if ((present & kOthers) || ((present & Bit(RW_P)) && (present & Bit(RW_X)))) {
      line.Code = GERR_FORMAT;
      return;
    }
    if (present & (Bit(RW_P) | Bit(RW_X))) {
      const double ms = (present & Bit(RW_P)) ? real[RW_P] : real[RW_X] * 1000;
      if (ms < 0 || !(ms <= kMaxMkm)) {
        line.Code = GERR_RANGE;
        return;
      }
      Word(line, GW_P) = static_cast<int32_t>(RoundHalfAway(ms));
    }
    return;
  }
  if (!present) return;
  bool inch = line.SetInch == 1;
  if (line.SetInch < 0) {
    inch = inchIn != 0;
    line.InchIn = static_cast<int8_t>(inch ? 1 : 0);
  }
  int code2 = GERR_NONE;
  for (int axis = 0; axis < 3 && !code2; ++axis) {
    if ((present & Bit(RW_X + axis)) &&
        !ToMkm(real[RW_X + axis], inch, Word(line, GW_X + setup.OfAxis[axis]))) {
      code2 = GERR_RANGE;
    } else if ((present & Bit(RW_I + axis)) &&
               !ToMkm(real[RW_I + axis], inch, Word(line, GW_I + setup.OfAxis[axis]))) {
      code2 = GERR_RANGE;
    }
  }
  if (!code2 && (((present & Bit(RW_R)) && !ToMkm(real[RW_R], inch, Word(line, GW_R))) ||
                 ((present & Bit(RW_P)) && !ToMkm(real[RW_P], inch, Word(line, GW_P))) ||
                 ((present & Bit(RW_Q)) && !ToMkm(real[RW_Q], inch, Word(line, GW_Q))))) {
    code2 = GERR_RANGE;
  }
  if (!code2 && (present & Bit(RW_F))) {
    int32_t perMinute = 0;
    if (!ToMkm(real[RW_F], inch, perMinute)) {
      code2 = GERR_RANGE;
    } else {
      const int32_t perSecond = (perMinute + 30) / 60;
      Word(line, GW_F) = perSecond > 0 ? perSecond : 1;
    }
  }
  line.Code = static_cast<uint8_t>(code2);
}

void LexLines(const char* text, int begin, int end, int inch, const TLexSetup& setup,
              TLexSlice& slice) {
  int pos = begin;
  while (pos < end) {
    const char* const start = text + pos;
    const auto* lf = static_cast<const char*>(std::memchr(start, '\n', end - pos));
    const int raw = lf ? static_cast<int>(lf - start) : end - pos;
    TLexedLine& line = slice.Lines.emplace_back();
    line.Start = pos;
    if (raw > G_MAX_LINE) {
      line.Kind = LK_LONG;
      return;
    }
    int len = raw;
    if (len > 0 && start[len - 1] == '\r') --len;
    const int comment = CommentStart(start, len);
    line.Len = static_cast<int16_t>(len);
    line.Comment = static_cast<int16_t>(comment);
    line.Flags = comment < len && start[comment] == ';' ? LF_SEMICOLON : 0;
    if (comment > 0) {
      if (HasWord(start, comment)) line.Flags |= LF_HAS_WORD;
      LexGWords(start, comment, inch, setup, line, slice.Logs);
      if (line.SetInch >= 0) inch = line.SetInch;
    } else {
      line.Kind = comment < len ? LK_COMMENT_ONLY : LK_EMPTY;
      line.NLogs = 0;
    }
    pos += raw + 1;
  }
}

int ApplyLexedWords(const TLexedLine& line, TGWords& words, TGState& state) {
  if (line.Plane) state.Plane = line.Plane;
  if (line.SetInch >= 0) state.Inch = line.SetInch;
  if (line.SetIncremental >= 0) state.Incremental = line.SetIncremental;
  std::memcpy(words.W + LX_FIRST_WORD, line.V, sizeof line.V);
  return ApplyGLineMotion(line.Motion < 0 ? G_NONE : line.Motion, words, state);
}
