// The words of one G-code line. The whole line is read before its words are interpreted, so
// the order of the words never changes a value: "P500 G4" dwells half a second like "G4 P500",
// and "X1 G70" is an inch like "G70 X1".

#include <array>
#include <cmath>

#include "common/options/options_record.h"
#include "toolpath/gcode/drive_slots.h"
#include "toolpath/gcode/gcode_number.h"
#include "toolpath/gcode/gcode_words.h"
#include "toolpath/model/toolpath.h"

namespace {

// The words that take a real number, in the order of their slots below.
enum : int { RW_F, RW_H, RW_I, RW_J, RW_K, RW_P, RW_Q, RW_R, RW_X, RW_Y, RW_Z, RW_COUNT };

constexpr unsigned Bit(int word) { return 1u << word; }

// What a word's letter is: a real word (its RW_ slot), an integer word, or not a word.
enum : int8_t { L_NONE = -1, L_G = RW_COUNT, L_M, L_S, L_IGNORED_INT };

int8_t LetterKind(unsigned char c) {
  switch (c) {
    case 'F': return RW_F;
    case 'H': return RW_H;
    case 'I': return RW_I;
    case 'J': return RW_J;
    case 'K': return RW_K;
    case 'P': return RW_P;
    case 'Q': return RW_Q;
    case 'R': return RW_R;
    case 'X': return RW_X;
    case 'Y': return RW_Y;
    case 'Z': return RW_Z;
    case 'G': return L_G;
    case 'M': return L_M;
    case 'S': return L_S;
    case 'N': case 'O': case 'o': case 'T': return L_IGNORED_INT;
    default: return L_NONE;
  }
}

// The largest M and S and G numbers a line may carry.
constexpr int kMaxG = 999;
constexpr int kMaxM = 99;
constexpr int kMaxS = 99999;
constexpr double kInch = 25.4;
// The largest magnitude a length may reach in micrometres: G_NONE stands for no value.
constexpr double kMaxMkm = 2147483646.0;

// Collects the colour spans of a listing line as its words are read.
class TSpanWriter {
 public:
  explicit TSpanWriter(TGSpan* spans) : Spans(spans) {}
  void Word(int16_t kind, int end) {
    if (!Spans) return;
    if (Count > 0 && Spans[Count - 1].Kind == kind) {
      Spans[Count - 1].Len = static_cast<int16_t>(Spans[Count - 1].Len + end - Pos);
    } else if (Count < G_SPANS_PER_LINE) {
      Spans[Count++] = TGSpan{kind, static_cast<int16_t>(end - Pos)};
    } else {
      return;
    }
    Pos = end;
  }

 private:
  TGSpan* Spans;
  int Count = 0;
  int Pos = 0;
};

// The drive slots of the map in force, worked out again only when the map changed: nearly
// every line asks for them.
TDriveSlots SlotsOfMap() {
  thread_local bool known = false;
  thread_local std::array<int, 3> map{};
  thread_local TDriveSlots slots{};
  if (!known || XOptions.MillDriveMap != map) {
    map = XOptions.MillDriveMap;
    slots = GetDriveSlots();
    known = true;
  }
  return slots;
}

// A length word in micrometres; false when it does not fit.
bool ToMkm(double value, bool inch, int32_t& out) {
  if (inch) value *= kInch;
  const double mkm = value * 1000;
  if (!(std::fabs(mkm) <= kMaxMkm)) return false;
  out = static_cast<int32_t>(RoundHalfAway(mkm));
  return true;
}

// The new position of a slot: the word itself, or added to the position in incremental mode.
bool MoveSlot(int32_t& pos, int32_t& word, bool incremental) {
  if (incremental) {
    const int64_t sum = static_cast<int64_t>(pos) + word;
    if (sum > static_cast<int64_t>(kMaxMkm) || sum < -static_cast<int64_t>(kMaxMkm)) return false;
    word = static_cast<int32_t>(sum);
  }
  pos = word;
  return true;
}

}  // namespace

int TToolpath::ParseLine(char* text, int& length, TGWords& words, TGState& state, TGSpan* spans) {
  TSpanWriter spanWriter(spans);
  double real[RW_COUNT];
  unsigned present = 0;
  int motion = G_NONE;
  const char* const end = text + length;
  const char* p = text;
  int code = GERR_NONE;

  // The words, checked one by one; G words change the modes at once, the real numbers wait.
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
    const int wordEnd = static_cast<int>(p - text);

    if (kind < RW_COUNT) {
      double v = 0;
      if (!ReadGReal(number, p, v) || (kind == RW_F && v <= 0)) {
        code = GERR_NUMBER;
        break;
      }
      spanWriter.Word(kind == RW_F ? GSPAN_CODE : kind == RW_H ? GSPAN_UNSUPPORTED : GSPAN_VALUE,
                      wordEnd);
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
    if (kind == L_IGNORED_INT) {
      spanWriter.Word(*(number - 1) == 'N' ? GSPAN_NOTE : GSPAN_UNSUPPORTED, wordEnd);
      continue;
    }
    if (kind == L_S) {
      if (n > kMaxS) {
        code = GERR_NUMBER;
        break;
      }
      if (words.W[GW_S] != G_NONE) {
        code = GERR_FORMAT;
        break;
      }
      words.W[GW_S] = n;
      spanWriter.Word(GSPAN_CODE, wordEnd);
      continue;
    }
    if (kind == L_M) {
      if (n > kMaxM) {
        code = GERR_NUMBER;
        break;
      }
      if (words.W[GW_M] != G_NONE) {
        code = GERR_FORMAT;
        break;
      }
      if (IsGCodeSupported(n, 'M')) {
        words.W[GW_M] = n + VCMD_M0;
        spanWriter.Word(GSPAN_CODE, wordEnd);
      } else {
        LogUnsupportedCode('M', n);
        spanWriter.Word(GSPAN_UNSUPPORTED, wordEnd);
      }
      continue;
    }
    // G
    if (n > kMaxG) {
      code = GERR_NUMBER;
      break;
    }
    if (!IsGCodeSupported(n, 'G')) {
      LogUnsupportedCode('G', n);
      spanWriter.Word(GSPAN_UNSUPPORTED, wordEnd);
      continue;
    }
    spanWriter.Word(GSPAN_CODE, wordEnd);
    switch (n) {
      case 0: case 1: case 2: case 3: case 5: case 74:
        if (motion != G_NONE) code = GERR_FORMAT;
        motion = n;
        break;
      case 4:
        if (words.W[GW_M] != G_NONE) code = GERR_FORMAT;
        words.W[GW_M] = VCMD_DWELL;
        break;
      case 17: case 18: case 19:
        state.Plane = MapPlaneToDrives(n);
        break;
      case 70: state.Inch = 1; break;
      case 71: state.Inch = 0; break;
      case 90: state.Incremental = 0; break;
      case 91: state.Incremental = 1; break;
      default:  // 97: understood, but the spindle speed mode is not the program's to set
        LogUnsupportedCode('G', n);
        break;
    }
    if (code) break;
  }
  length = static_cast<int>(p - text);
  if (code) return code;

  // The real words, now that the whole line is known.
  if (words.W[GW_M] == VCMD_DWELL) {
    // A dwell: P in milliseconds or X in seconds, and nothing else that takes a real number.
    constexpr unsigned kOthers = Bit(RW_F) | Bit(RW_I) | Bit(RW_J) | Bit(RW_K) | Bit(RW_Q) |
                                 Bit(RW_R) | Bit(RW_Y) | Bit(RW_Z);
    if ((present & kOthers) || ((present & Bit(RW_P)) && (present & Bit(RW_X)))) {
      return GERR_FORMAT;
    }
    if (present & (Bit(RW_P) | Bit(RW_X))) {
      const double ms = (present & Bit(RW_P)) ? real[RW_P] : real[RW_X] * 1000;
      if (ms < 0 || !(ms <= kMaxMkm)) return GERR_RANGE;
      words.W[GW_P] = static_cast<int32_t>(RoundHalfAway(ms));
    }
  } else if (present) {
    const bool inch = state.Inch != 0;
    const TDriveSlots slots =
        (present & (Bit(RW_I) | Bit(RW_J) | Bit(RW_K) | Bit(RW_X) | Bit(RW_Y) | Bit(RW_Z)))
            ? SlotsOfMap()
            : TDriveSlots{{0, 1, 2}};
    for (int axis = 0; axis < 3; ++axis) {
      if ((present & Bit(RW_X + axis)) &&
          !ToMkm(real[RW_X + axis], inch, words.W[GW_X + slots.OfAxis[axis]])) {
        return GERR_RANGE;
      }
      if ((present & Bit(RW_I + axis)) &&
          !ToMkm(real[RW_I + axis], inch, words.W[GW_I + slots.OfAxis[axis]])) {
        return GERR_RANGE;
      }
    }
    if (((present & Bit(RW_R)) && !ToMkm(real[RW_R], inch, words.W[GW_R])) ||
        ((present & Bit(RW_P)) && !ToMkm(real[RW_P], inch, words.W[GW_P])) ||
        ((present & Bit(RW_Q)) && !ToMkm(real[RW_Q], inch, words.W[GW_Q]))) {
      return GERR_RANGE;
    }
    if (present & Bit(RW_F)) {
      int32_t perMinute = 0;
      if (!ToMkm(real[RW_F], inch, perMinute)) return GERR_RANGE;
      const int32_t perSecond = (perMinute + 30) / 60;
      words.W[GW_F] = perSecond > 0 ? perSecond : 1;
    }
  }

  // The motion of the line, checked against its words.
  int32_t* const w = words.W;
  const bool anyEnd = w[GW_X] != G_NONE || w[GW_Y] != G_NONE || w[GW_Z] != G_NONE;
  const bool anyOffset = w[GW_I] != G_NONE || w[GW_J] != G_NONE || w[GW_K] != G_NONE;
  const bool radius = w[GW_R] != G_NONE;
  if (motion == G_NONE && state.Motion != G_NONE && anyEnd) motion = state.Motion;
  const bool incremental = state.Incremental != 0;
  auto moveEnds = [&](int slots) {
    for (int s = 0; s < slots; ++s) {
      if (w[GW_X + s] != G_NONE && !MoveSlot(state.Pos[s], w[GW_X + s], incremental)) return false;
    }
    return true;
  };
  switch (motion) {
    case 0: case 1:
      if (anyOffset || radius) return GERR_FORMAT;
      if (!moveEnds(3)) return GERR_RANGE;
      break;
    case 2: case 3: {
      if (!anyEnd || (radius && anyOffset)) return GERR_FORMAT;
      // The plane's third slot: its offset and its end coordinate are not allowed.
      const int normal = state.Plane == 18 ? 1 : state.Plane == 19 ? 0 : 2;
      if (!radius && (w[GW_I + normal] != G_NONE || w[GW_X + normal] != G_NONE)) {
        return GERR_FORMAT;
      }
      if (!moveEnds(3)) return GERR_RANGE;
      if (radius) {
        state.R = w[GW_R];
      } else {
        for (int s = 0; s < 3; ++s) {
          if (s != normal && w[GW_I + s] != G_NONE) state.Ijk[s] = w[GW_I + s];
        }
      }
      break;
    }
    case 5:
      if (state.Plane != 17 || w[GW_Z] != G_NONE || w[GW_P] == G_NONE || w[GW_Q] == G_NONE) {
        return GERR_FORMAT;
      }
      if (w[GW_I] == G_NONE && w[GW_J] == G_NONE && state.Motion != 5) return GERR_FORMAT;
      if (!moveEnds(2)) return GERR_RANGE;
      if (w[GW_I] != G_NONE) state.Ijk[0] = w[GW_I];
      if (w[GW_J] != G_NONE) state.Ijk[1] = w[GW_J];
      state.P = w[GW_P];
      state.Q = w[GW_Q];
      break;
    case 74:
      if (anyEnd || anyOffset || radius) return GERR_FORMAT;
      state.Pos[0] = state.Pos[1] = state.Pos[2] = 0;
      break;
    default:
      break;
  }
  if (motion != G_NONE) {
    state.Motion = motion;
    w[GW_MOTION] = motion;
  }

  switch (w[GW_M]) {
    case VCMD_SPINDLE_CW: case VCMD_SPINDLE_CCW:
      state.Spindle = w[GW_M];
      if (w[GW_S] != G_NONE) state.Speed = w[GW_S];
      break;
    case VCMD_SPINDLE_OFF: state.Spindle = VCMD_SPINDLE_OFF; break;
    case VCMD_COOLANT_ON: state.Coolant = 1; break;
    case VCMD_COOLANT_OFF: state.Coolant = 0; break;
    default: break;
  }
  if (w[GW_F] != G_NONE) state.Feed = w[GW_F];
  state.UpdateFlags();
  w[GW_FLAGS] = state.Flags;
  return GERR_NONE;
}
