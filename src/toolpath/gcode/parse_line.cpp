// The words of one G-code line. The whole line is read before its words are interpreted, so
// the order of the words never changes a value: "P500 G4" dwells half a second like "G4 P500",
// and "X1 G70" is an inch like "G70 X1".

#include <array>
#include <cmath>

#include "common/options/options_record.h"
#include "toolpath/gcode/drive_slots.h"
#include "toolpath/gcode/gcode_line_rules.h"
#include "toolpath/gcode/gcode_number.h"
#include "toolpath/gcode/gcode_words.h"
#include "toolpath/model/toolpath.h"

using namespace gline;

namespace {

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
      // Other systems write inches and millimetres as G20 and G21.
      case 20: case 70: state.Inch = 1; break;
      case 21: case 71: state.Inch = 0; break;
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

  return ApplyGLineMotion(motion, words, state);
}
