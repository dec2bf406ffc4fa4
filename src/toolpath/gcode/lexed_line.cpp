#include "toolpath/gcode/lexed_line.h"

#include <bit>
#include <cstring>

#include "toolpath/gcode/drive_slots.h"
#include "toolpath/gcode/gcode_line_rules.h"
#include "toolpath/gcode/gcode_number.h"
#include "toolpath/gcode/gcode_words.h"
#include "toolpath/model/toolpath.h"
#include "toolpath/model/vec_cmd.h"

using namespace gline;

namespace {

// The real words in the order a line's lengths are converted, which is the order the line
// parser converts them in: where one does not fit, those after it stay unset.
enum : int8_t { P_X, P_I, P_Y, P_J, P_Z, P_K, P_R, P_P, P_Q, P_F, P_H, P_COUNT };
static_assert(int{P_COUNT} == int{RW_COUNT});

constexpr int8_t PlaceOf(int8_t rw) {
  constexpr int8_t kPlaces[RW_COUNT] = {P_F, P_H, P_I, P_J, P_K, P_P, P_Q, P_R, P_X, P_Y, P_Z};
  return kPlaces[rw];
}

// What a character is to the lexer: a word's letter (its P_ place for a real word, its
// LetterKind for the others), a blank, or what ends the words of a line: a comment's first
// character or the line feed.
enum : int8_t { C_BLANK = -2, C_STOP = -3 };

struct TCharTable {
  int8_t Kind[256];
  bool CommentOrLf[256];
  bool Number[256];  // IsGNumberChar, looked up: every word's run ends on it
  constexpr TCharTable() : Kind(), CommentOrLf(), Number() {
    for (int c = 0; c < 256; ++c) {
      const int8_t kind = kLetters.Kind[c];
      Kind[c] = kind >= 0 && kind < RW_COUNT ? PlaceOf(kind) : kind;
      Number[c] = IsGNumberChar(static_cast<char>(c));
    }
    for (const unsigned char c : {' ', '\t'}) Kind[c] = C_BLANK;
    for (const unsigned char c : {'%', '(', ':', ';', '\n'}) {
      Kind[c] = C_STOP;
      CommentOrLf[c] = true;
    }
  }
};
constexpr TCharTable kChars;

constexpr double kLexPow10[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                             1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
// The digits read exactly at once: their integer stays below 2^53.
constexpr int kShortDigits = 15;
// Lengths of at most this many micrometres come from a short number with at most three
// decimals as the integer of its digits, scaled: the double of the number times 1000 lies
// within far less than half a micrometre of that integer, so rounding it gives the same, and
// far inside the range a length may have.
constexpr uint64_t kExactMkm = uint64_t{1} << 30;
constexpr uint64_t kMkmScale[] = {1000, 100, 10, 1};

// The end of the number run from p on.
const char* RunEnd(const char* p, const char* end) {
  while (p < end && kChars.Number[static_cast<unsigned char>(*p)]) ++p;
  return p;
}

// A real word's number: its value is worked out only where a line needs it, as most lengths
// come straight from the digits. The digits and the value share their place, which keeps a
// word's copy to two words; the value is kept as its bits, as the compiler keeps a number that
// is one integer either way in registers, and a union of the two in memory.
struct TLexReal {
  uint64_t Mantissa;  // the digits as one integer, or the number's bits when Fraction < 0
  int Fraction;       // digits after the point; -1 when Mantissa holds the number
  bool Negative;
};
static_assert(sizeof(TLexReal) == 16);

// What ReadGReal gives for the number.
double RealValue(const TLexReal& r) {
  if (r.Fraction < 0) return std::bit_cast<double>(r.Mantissa);
  const double v = static_cast<double>(r.Mantissa) / kLexPow10[r.Fraction];
  return r.Negative ? -v : v;
}

// ToMkm of the number in millimetres the short way: false when it has more than three
// decimals or is too long for it.
inline bool ShortMkm(const TLexReal& r, int32_t& out) {
  if (static_cast<unsigned>(r.Fraction) > 3) return false;
  const uint64_t mkm = r.Mantissa * kMkmScale[r.Fraction];
  if (mkm > kExactMkm) return false;
  out = r.Negative ? -static_cast<int32_t>(mkm) : static_cast<int32_t>(mkm);
  return true;
}

// ToMkm of a number the short way does not take.
[[gnu::noinline]] bool RealMkmSlow(const TLexReal& r, bool inch, int32_t& out) {
  return ToMkm(RealValue(r), inch, out);
}

// ToMkm of the number's value.
inline bool RealMkm(const TLexReal& r, bool inch, int32_t& out) {
  return (!inch && ShortMkm(r, out)) || RealMkmSlow(r, inch, out);
}

// The number is zero or below.
bool IsNotPositive(const TLexReal& r) {
  if (r.Fraction < 0) return std::bit_cast<double>(r.Mantissa) <= 0;
  return r.Negative || r.Mantissa == 0;
}

// A real word's number as read: answered by value rather than through references, as a
// reference to the caller's locals for the rare case's call kept them in memory, where the
// common case wrote and read them back for every word.
struct TRealRun {
  const char* End;  // where the number's run ends
  TLexReal Value;
  bool Ok;  // the run reads as a number
};

// LexReal of the digits and point from q on, when they are not read at once.
[[gnu::noinline]] TRealRun LexLongReal(const char* p, const char* q, const char* end) {
  uint64_t mantissa = 0;
  const char* d = ReadGDigits(q, end, mantissa);
  const int digits = static_cast<int>(d - q);
  int fraction = 0;
  if (d < end && *d == '.') {
    const char* f = ++d;
    d = ReadGDigits(d, end, mantissa);
    fraction = static_cast<int>(d - f);
  }
  TRealRun run{RunEnd(d, end), {}, false};
  if (digits + fraction == 0) return run;
  if (digits + fraction <= kShortDigits) {
    run.Value = {mantissa, fraction, *p == '-'};
    run.Ok = true;
    return run;
  }
  double number = 0;
  run.Ok = ReadGReal(p, d, number);
  run.Value = {std::bit_cast<uint64_t>(number), -1, false};
  return run;
}

// The real number of the run at p (what ReadGReal gives for it).
inline TRealRun LexReal(const char* p, const char* end) {
  if (end - p < 9) return LexLongReal(p, p + (p < end && (*p == '+' || *p == '-') ? 1 : 0), end);
  // The common case: a few digits, a point and a few more, read exactly at once. The bytes
  // with and without a sign are both loaded, so that the number does not wait on the sign.
  const uint64_t here = gdigits::Bytes8(p), next = gdigits::Bytes8(p + 1);
  const char first = static_cast<char>(here & 0xFF);
  const bool sign = first == '+' || first == '-';
  const char* const q = p + (sign ? 1 : 0);
  int digits = 0, fraction = 0;
  uint64_t mantissa = 0;
  const int length = ReadShortGDecimal(sign ? next : here, digits, fraction, mantissa);
  if (length < 0) return LexLongReal(p, q, end);
  return {RunEnd(q + length, end), {mantissa, fraction, first == '-'}, digits > 0};
}

// The integer of the run at p (what ReadGInt gives for it); answers the run's end. G, M and S
// numbers are a digit or a few: read one by one.
inline const char* LexInt(const char* p, const char* end, bool& ok, int& value) {
  const char* q = p + (p < end && (*p == '+' || *p == '-') ? 1 : 0);
  const char* d = q;
  uint32_t v = 0;
  for (; d < end && static_cast<unsigned char>(*d - '0') <= 9; ++d)
    v = v * 10 + static_cast<uint32_t>(*d - '0');
  if (d == q) {
    ok = false;
    return RunEnd(d, end);
  }
  if (d - q <= 9 && *p != '-') {
    value = static_cast<int>(v);
    ok = true;
  } else {
    ok = ReadGInt(p, d, value);
  }
  return RunEnd(d, end);
}

// Where each length word goes in TLexedLine::V: X, Y, Z and I, J, K through the drive slots.
struct TLengthSlots {
  int8_t Of[P_COUNT];
};

TLengthSlots LengthSlots(const TLexSetup& setup) {
  TLengthSlots slots{};
  for (int axis = 0; axis < 3; ++axis) {
    slots.Of[P_X + 2 * axis] = static_cast<int8_t>(GW_X + setup.OfAxis[axis] - LX_FIRST_WORD);
    slots.Of[P_I + 2 * axis] = static_cast<int8_t>(GW_I + setup.OfAxis[axis] - LX_FIRST_WORD);
  }
  slots.Of[P_R] = GW_R - LX_FIRST_WORD;
  slots.Of[P_P] = GW_P - LX_FIRST_WORD;
  slots.Of[P_Q] = GW_Q - LX_FIRST_WORD;
  return slots;
}

// The run of an integer word whose value is not kept (what LexInt reads, less the value): ok
// when it reads and is not below zero.
const char* SkipInt(const char* p, const char* end, bool& ok) {
  if (p < end && *p == '-') {
    int n = 0;
    const char* const e = LexInt(p, end, ok, n);
    ok = ok && n >= 0;
    return e;
  }
  const char* const q = p + (p < end && *p == '+' ? 1 : 0);
  const char* const d = SkipGDigits(q, end);
  ok = d != q;
  return RunEnd(d, end);
}

// Unsets the slots of the lengths given early.
void TakeBack(TLexedLine& line, const TLengthSlots& slots, unsigned early) {
  for (; early; early &= early - 1) line.V[slots.Of[std::countr_zero(early)]] = G_NONE;
}

int32_t& Word(TLexedLine& line, int gw) { return line.V[gw - LX_FIRST_WORD]; }

void Log(TLexedLine& line, std::vector<TLexLog>& logs, char letter, int number) {
  logs.push_back(TLexLog{letter, number});
  ++line.NLogs;
}

// A line before its words are read: copied whole into its place, which costs less than
// clearing the place and then setting its fields one by one.
constexpr TLexedLine kFreshLine = {.Start = 0,
                                   .Len = 0,
                                   .Comment = 0,
                                   .Parsed = 0,
                                   .Kind = LK_WORDS,
                                   .Flags = 0,
                                   .Code = GERR_NONE,
                                   .NLogs = 0,
                                   .InchIn = -1,
                                   .SetInch = -1,
                                   .SetIncremental = -1,
                                   .Motion = -1,
                                   .Plane = 0,
                                   .V = {G_NONE, G_NONE, G_NONE, G_NONE, G_NONE, G_NONE, G_NONE,
                                         G_NONE, G_NONE, G_NONE, G_NONE, G_NONE}};
static_assert(LX_WORDS == 12);

// Lexes the words of the line at text, up to its comment or its end (a line feed, a CR before
// one, or end), into line (a copy of kFreshLine); answers where the words stopped: there, or at the
// error. Inline in the loop over the lines: a call for every line, with the registers it saves, was
// a fair share of a short line's cost.
[[gnu::always_inline]] inline const char* LexWords(const char* text, const char* end, int inchIn,
                                                   const TLexSetup& setup,
                                                   const TLengthSlots& slots, TLexedLine& line,
                                                   std::vector<TLexLog>& logs) {
  TLexReal real[P_COUNT];
  unsigned present = 0;
  // Most lengths are millimetres with at most three decimals: their micrometres go to their
  // slots as they are read, and are taken back where the line turns out otherwise.
  unsigned early = 0;
  const char* p = text;
  int code = GERR_NONE;

  // The words, checked one by one as ParseLine checks them.
  while (p < end) {
    int8_t kind = kChars.Kind[static_cast<unsigned char>(*p)];
    if (kind == C_BLANK) {
      // Words are mostly one blank apart: the byte after it is looked at here, without a
      // round of the loop.
      if (++p == end) break;
      kind = kChars.Kind[static_cast<unsigned char>(*p)];
      if (kind == C_BLANK) continue;
    }
    if (kind < 0) {
      if (kind == C_STOP || (*p == '\r' && (p + 1 == end || p[1] == '\n'))) break;
      code = GERR_COMMAND;
      break;
    }
    if (kind < P_COUNT) {
      const TRealRun run = LexReal(p + 1, end);
      p = run.End;
      const TLexReal& v = run.Value;
      if (!run.Ok || (kind == P_F && IsNotPositive(v))) {
        code = GERR_NUMBER;
        break;
      }
      if (kind == P_H) continue;
      if (present & Bit(kind)) {
        code = GERR_FORMAT;
        break;
      }
      present |= Bit(kind);
      real[kind] = v;
      if (kind != P_F && ShortMkm(v, line.V[slots.Of[kind]])) early |= Bit(kind);
      continue;
    }

    bool ok = false;
    if (kind == L_IGNORED_INT) {
      p = SkipInt(p + 1, end, ok);
      if (!ok) {
        code = GERR_NUMBER;
        break;
      }
      continue;
    }
    int n = 0;
    p = LexInt(p + 1, end, ok, n);
    if (!ok || n < 0) {
      code = GERR_NUMBER;
      break;
    }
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
      if (IsGCodeSupported(n, 'M'))
        Word(line, GW_M) = n + VCMD_M0;
      else
        Log(line, logs, 'M', n);
      continue;
    }
    // G
    if (n > kMaxG) {
      code = GERR_NUMBER;
      break;
    }
    switch (n) {
      case 0:
      case 1:
      case 2:
      case 3:
      case 5:
      case 74:
        if (line.Motion >= 0) code = GERR_FORMAT;
        line.Motion = static_cast<int8_t>(n);
        break;
      case 4:
        if (Word(line, GW_M) != G_NONE) code = GERR_FORMAT;
        Word(line, GW_M) = VCMD_DWELL;
        break;
      case 17:
      case 18:
      case 19: line.Plane = setup.PlaneOf[n - 17]; break;
      case 20:
      case 70: line.SetInch = 1; break;
      case 21:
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
    TakeBack(line, slots, early);
    line.Code = static_cast<uint8_t>(code);
    return p;
  }
  const char* const stopped = p;

  // The real words, now that the whole line is known.
  if (Word(line, GW_M) == VCMD_DWELL) {
    TakeBack(line, slots, early);
    constexpr unsigned kOthers =
        Bit(P_F) | Bit(P_I) | Bit(P_J) | Bit(P_K) | Bit(P_Q) | Bit(P_R) | Bit(P_Y) | Bit(P_Z);
    if ((present & kOthers) || ((present & Bit(P_P)) && (present & Bit(P_X)))) {
      line.Code = GERR_FORMAT;
      return stopped;
    }
    if (present & (Bit(P_P) | Bit(P_X))) {
      const double ms = (present & Bit(P_P)) ? RealValue(real[P_P]) : RealValue(real[P_X]) * 1000;
      if (ms < 0 || !(ms <= kMaxMkm)) {
        line.Code = GERR_RANGE;
        return stopped;
      }
      Word(line, GW_P) = static_cast<int32_t>(RoundHalfAway(ms));
    }
    return stopped;
  }
  if (!present) return stopped;
  bool inch = line.SetInch == 1;
  if (line.SetInch < 0) {
    inch = inchIn != 0;
    line.InchIn = static_cast<int8_t>(inch ? 1 : 0);
  }
  const unsigned lengths = present & ~Bit(P_F);
  if (inch || early != lengths) {
    // The lengths in their order (the bits of present run in it): where one does not fit,
    // those after it stay unset.
    TakeBack(line, slots, early);
    for (unsigned left = lengths; left; left &= left - 1) {
      const int place = std::countr_zero(left);
      if (!RealMkm(real[place], inch, line.V[slots.Of[place]])) {
        line.Code = GERR_RANGE;
        return stopped;
      }
    }
  }
  if (present & Bit(P_F)) {
    int32_t perMinute = 0;
    if (!RealMkm(real[P_F], inch, perMinute)) {
      line.Code = GERR_RANGE;
      return stopped;
    }
    // A feed at the top of the range would overflow the rounding's sum in 32 bits.
    const int32_t perSecond = static_cast<int32_t>((int64_t{perMinute} + 30) / 60);
    Word(line, GW_F) = perSecond > 0 ? perSecond : 1;
  }
  return stopped;
}

}  // namespace

TLexSetup GetLexSetup() {
  const TDriveSlots slots = GetDriveSlots();
  TLexSetup setup{};
  for (int axis = 0; axis < 3; ++axis) setup.OfAxis[axis] = slots.OfAxis[axis];
  for (int i = 0; i < 3; ++i) setup.PlaneOf[i] = static_cast<int16_t>(MapPlaneToDrives(17 + i));
  return setup;
}

void LexLines(const char* text, int begin, int end, int inch, const TLexSetup& setup,
              TLexSlice& slice) {
  const char* p = text + begin;
  const char* const stop = text + end;
  const TLengthSlots slots = LengthSlots(setup);
  // Room for lines of 32 bytes, a little shorter than most: the lines are rarely moved as
  // they are added.
  slice.Lines.reserve(slice.Lines.size() + static_cast<size_t>(end - begin) / 32 + 1);
  while (p < stop) {
    const char* const start = p;
    TLexedLine& line = slice.Lines.emplace_back(kFreshLine);
    line.Start = static_cast<int32_t>(start - text);
    // No comment character comes before where the words stopped: the comment and the line
    // feed are looked for from there.
    const char* c = LexWords(start, stop, inch, setup, slots, line, slice.Logs);
    // Mostly the words ran up to the line feed.
    bool commented = false;
    const char* lf = c;
    if (c == stop || *c != '\n') {
      while (c < stop && !kChars.CommentOrLf[static_cast<unsigned char>(*c)]) ++c;
      commented = c < stop && *c != '\n';
      lf = c < stop && *c == '\n'
               ? c
               : static_cast<const char*>(
                     commented ? std::memchr(c, '\n', static_cast<size_t>(stop - c)) : nullptr);
    }
    const int raw = static_cast<int>((lf ? lf : stop) - start);
    if (raw > G_MAX_LINE) {
      line.Kind = LK_LONG;
      // The line's logged codes go with it.
      slice.Logs.resize(slice.Logs.size() - line.NLogs);
      return;
    }
    const int len = raw > 0 && start[raw - 1] == '\r' ? raw - 1 : raw;
    const int comment = commented ? static_cast<int>(c - start) : len;
    line.Len = static_cast<int16_t>(len);
    line.Comment = static_cast<int16_t>(comment);
    line.Flags = commented && *c == ';' ? LF_SEMICOLON : 0;
    if (comment > 0) {
      int first = 0;
      while (first < comment && kChars.Kind[static_cast<unsigned char>(start[first])] == C_BLANK)
        ++first;
      if (first < comment) line.Flags |= LF_HAS_WORD;
      if (line.SetInch >= 0) inch = line.SetInch;
    } else {
      line.Kind = comment < len ? LK_COMMENT_ONLY : LK_EMPTY;
    }
    p = start + raw + 1;
  }
}
