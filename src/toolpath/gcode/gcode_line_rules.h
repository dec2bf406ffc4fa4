#pragma once
// What the words of a G-code line are and what they do, shared by the line parser and the lexer
// that reads lines on several threads: the letters, the limits of the numbers, the lengths in
// micrometres, and the motion of a line checked against its words and the modal state.

#include <cmath>
#include <cstdint>
#include <cstring>

#include "toolpath/gcode/gcode_number.h"
#include "toolpath/model/g_state.h"

namespace gline {

// The words that take a real number, in the order of their slots.
enum : int { RW_F, RW_H, RW_I, RW_J, RW_K, RW_P, RW_Q, RW_R, RW_X, RW_Y, RW_Z, RW_COUNT };

constexpr unsigned Bit(int word) { return 1u << word; }

// What a word's letter is: a real word (its RW_ slot), an integer word, or not a word.
enum : int8_t { L_NONE = -1, L_G = RW_COUNT, L_M, L_S, L_IGNORED_INT };

struct TLetterTable {
  int8_t Kind[256];
  constexpr TLetterTable() : Kind() {
    for (int8_t& k : Kind) k = L_NONE;
    Set("F", RW_F);
    Set("H", RW_H);
    Set("I", RW_I);
    Set("J", RW_J);
    Set("K", RW_K);
    Set("P", RW_P);
    Set("Q", RW_Q);
    Set("R", RW_R);
    Set("X", RW_X);
    Set("Y", RW_Y);
    Set("Z", RW_Z);
    Set("G", L_G);
    Set("M", L_M);
    Set("S", L_S);
    Set("NOoT", L_IGNORED_INT);
  }
  // Every letter of the text takes the kind.
  constexpr void Set(const char* letters, int8_t kind) {
    for (; *letters; ++letters) Kind[static_cast<unsigned char>(*letters)] = kind;
  }
};
inline constexpr TLetterTable kLetters;

inline int8_t LetterKind(unsigned char c) { return kLetters.Kind[c]; }

// The largest M and S and G numbers a line may carry.
constexpr int kMaxG = 999;
constexpr int kMaxM = 99;
constexpr int kMaxS = 99999;
constexpr double kInch = 25.4;
// The largest magnitude a length may reach in micrometres: G_NONE stands for no value.
constexpr double kMaxMkm = 2147483646.0;

// A length word in micrometres; false when it does not fit.
inline bool ToMkm(double value, bool inch, int32_t& out) {
  if (inch) value *= kInch;
  const double mkm = value * 1000;
  if (!(std::fabs(mkm) <= kMaxMkm)) return false;
  out = static_cast<int32_t>(RoundHalfAway(mkm));
  return true;
}

// The new position of a slot in incremental mode: the word added to the position, which the
// word then holds as well; false when the sum leaves the range of a length.
inline bool MoveSlotBy(int32_t& pos, int32_t& word) {
  const int64_t sum = static_cast<int64_t>(pos) + word;
  if (sum > static_cast<int64_t>(kMaxMkm) || sum < -static_cast<int64_t>(kMaxMkm)) return false;
  word = static_cast<int32_t>(sum);
  pos = word;
  return true;
}

}  // namespace gline

// ApplyGLineMotion for any line.
int ApplyAnyGLineMotion(int motion, TGWords& words, TGState& state);

// The slot across the plane of an arc: its offset and its end are not allowed on the arc.
inline int ArcNormalSlot(int32_t plane) { return plane == 18 ? 1 : plane == 19 ? 0 : 2; }

// What ShortGLineMotion answers for a line the short way does not take.
constexpr int kNotShort = -1;

// The motion of the most common lines, as ApplyGLineMotion works it out: a line in absolute mode
// without M word, a straight move or none without offsets or radius, or an arc by offsets in its
// plane with an end, leaves nothing to check. Such a line leaves in the state every end and
// offset it gives, its motion when it has one, and its feed: nothing else (a line with ends and
// no motion in force, whose ends stay unused, goes the whole way). v: the line's words from its
// X on (v[k] is word GW_X + k). Returns the line's motion word after the rules, G_NONE when it
// has none and moves not, or kNotShort for any other line, which takes the whole rules. Always
// inline: called from the reader's loop, it would cost more than it saves.
[[gnu::always_inline]] inline int ShortGLineMotion(int motion, const int32_t* v,
                                                   const TGState& state) {
  const auto w = [v](int word) { return v[word - GW_X]; };
  // The first test sends aside the lines the short way never takes.
  if (state.Incremental || w(GW_M) != G_NONE) return kNotShort;
  // I, J, K and R lie side by side: all four absent is two compares of their bytes.
  static_assert(GW_J == GW_I + 1 && GW_K == GW_I + 2 && GW_R == GW_I + 3);
  constexpr uint64_t kNoneTwice = uint64_t{static_cast<uint32_t>(G_NONE)} * 0x100000001ull;
  uint64_t ij = 0, kr = 0;
  std::memcpy(&ij, v + (GW_I - GW_X), sizeof ij);
  std::memcpy(&kr, v + (GW_K - GW_X), sizeof kr);
  const bool offsets = ((ij ^ kNoneTwice) | (kr ^ kNoneTwice)) != 0;
  const bool anyEnd = w(GW_X) != G_NONE || w(GW_Y) != G_NONE || w(GW_Z) != G_NONE;
  if (motion == G_NONE && anyEnd) {
    motion = state.Motion;
    if (motion == G_NONE) return kNotShort;
  }
  if (offsets) {
    // The offset across the plane is absent: every offset given is one the arc takes.
    const int normal = ArcNormalSlot(state.Plane);
    if ((motion != 2 && motion != 3) || !anyEnd || w(GW_R) != G_NONE ||
        w(GW_I + normal) != G_NONE || w(GW_X + normal) != G_NONE) {
      return kNotShort;
    }
  } else if (motion != G_NONE && motion != 0 && motion != 1) {
    return kNotShort;
  }
  return motion;
}

// The motion of a line whose words are read (motion: its own G0..G74, G_NONE when none),
// checked against its words and applied to the state with its M, S and F: the last step of a
// line's parse. Returns a GERR_ code, 0 for a sound line. Inline, as every line read ends with
// it: most lines take the short way.
[[gnu::always_inline]] inline int ApplyGLineMotion(int motion, TGWords& words, TGState& state) {
  int32_t* const w = words.W;
  const int taken = ShortGLineMotion(motion, w + GW_X, state);
  if (taken == kNotShort) return ApplyAnyGLineMotion(motion, words, state);
  if (taken != G_NONE) {
    state.Motion = taken;
    w[GW_MOTION] = taken;
  }
  // An absolute end is in range as it was read: the slot takes it.
  for (int s = 0; s < 3; ++s) {
    if (w[GW_X + s] != G_NONE) state.Pos[s] = w[GW_X + s];
    if (w[GW_I + s] != G_NONE) state.Ijk[s] = w[GW_I + s];
  }
  if (w[GW_F] != G_NONE) state.Feed = w[GW_F];
  state.UpdateFlags();
  w[GW_FLAGS] = state.Flags;
  return 0;
}
