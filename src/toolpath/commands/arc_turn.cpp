#include "toolpath/commands/arc_turn.h"

#include <bit>
#include <cmath>

namespace {

// An arc's figures and what they came from, as bits: the same bits give the same figures,
// where a comparison of values would take 0 and -0 for one.
struct TKeptTurn {
  uint64_t R = 0, Sweep = 0, StepLen = 0, A0 = 0;
  bool Has = false, HasFirst = false;
  TArcTurn Turn;
};

// A few arcs are kept, by a hash of what they came from: a zigzag's turns alternate.
constexpr int kKeptBits = 3;
thread_local TKeptTurn tKept[1 << kKeptBits];

uint64_t Bits(double v) { return std::bit_cast<uint64_t>(v); }

}  // namespace

const TArcTurn& ArcTurnOf(double r, double sweep, double stepLen, double a0) {
  const uint64_t h =
      (Bits(r) * 0x9E3779B97F4A7C15ull ^ Bits(sweep)) * 0xC2B2AE3D27D4EB4Full ^ Bits(stepLen);
  TKeptTurn& k = tKept[(h * 0x9E3779B97F4A7C15ull) >> (64 - kKeptBits)];
  TArcTurn& t = k.Turn;
  if (!k.Has || Bits(r) != k.R || Bits(sweep) != k.Sweep || Bits(stepLen) != k.StepLen) {
    // As many chords as keep the arc within about one step of the circle.
    const double delta = std::fabs(std::acos((r - stepLen) / (r + stepLen))) / 2;
    const double chords = std::fabs(sweep / delta);
    int64_t n = static_cast<int64_t>(chords);
    if (n > 0 && chords - static_cast<double>(n) > 0.1) ++n;
    t.N = n;
    t.AngleStep = n > 0 ? sweep / static_cast<double>(n) : sweep;
    t.TurnCos = std::cos(t.AngleStep);
    t.TurnSin = std::sin(t.AngleStep);
    k.R = Bits(r);
    k.Sweep = Bits(sweep);
    k.StepLen = Bits(stepLen);
    k.Has = true;
    k.HasFirst = false;
  }
  if (!k.HasFirst || Bits(a0) != k.A0) {
    const double first = a0 + static_cast<double>(int64_t{1}) * t.AngleStep;
    t.FirstCos = std::cos(first);
    t.FirstSin = std::sin(first);
    k.A0 = Bits(a0);
    k.HasFirst = true;
  }
  return t;
}
