#include "toolpath/commands/arc_shape.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "toolpath/commands/chord_ends.h"
#include "toolpath/model/vec_cmd.h"

namespace {

// A shape and what it came from, as bits: the same bits give the same ends.
struct TKeptShape {
  uint64_t R = 0, A0 = 0, Sweep = 0;
  int64_t N = -1, StepA = 0, StepB = 0;
  TArcShape Shape;
  // Most ends odd (steps about as fine as the rounding): the arc's own ends cost less.
  bool Plain = false;
};

// A few shapes are kept, by a hash of what they came from, each of a bounded size: the
// thread's memory stays small whatever the program's arcs.
constexpr int kShapeSlotBits = 4;
constexpr int64_t kMostChords = 2048;
// The ends are kept in 32 bits: a radius below this many 1/16 micrometres keeps them there
// whatever the step.
constexpr double kMostRadius = 1073741824.0;  // 2^30
thread_local TKeptShape tShapes[1 << kShapeSlotBits];
thread_local uint64_t tShapeSerials = 0;

uint64_t BitsOf(double v) { return std::bit_cast<uint64_t>(v); }

}  // namespace

TArcShape* ArcShapeOf(const TStepDiv& divA, const TStepDiv& divB, double r, double sweep,
                      double a0) {
  if (!(r < kMostRadius)) return nullptr;
  const uint64_t h =
      ((BitsOf(r) * 0x9E3779B97F4A7C15ull ^ BitsOf(a0)) * 0xC2B2AE3D27D4EB4Full ^ BitsOf(sweep)) *
          0x9E3779B97F4A7C15ull ^
      static_cast<uint64_t>(divA.D * 31 + divB.D * 997);
  TKeptShape& k = tShapes[(h * 0xC2B2AE3D27D4EB4Full) >> (64 - kShapeSlotBits)];
  if (k.N >= 0 && k.R == BitsOf(r) && k.A0 == BitsOf(a0) && k.Sweep == BitsOf(sweep) &&
      k.StepA == divA.D && k.StepB == divB.D) {
    return k.Plain ? nullptr : &k.Shape;
  }
  const double stepLen = static_cast<double>(divA.D > divB.D ? divA.D : divB.D);
  const TArcTurn& turn = ArcTurnOf(r, sweep, stepLen, a0);
  const int64_t n = turn.N;
  if (n > kMostChords) return nullptr;
  // Forgotten first: a shape half made over is no one's.
  k.N = -1;
  TArcShape& shape = k.Shape;
  shape.Serial = ++tShapeSerials;
  const size_t count = n > 1 ? static_cast<size_t>(n - 1) : 0;
  shape.A.resize(count);
  shape.B.resize(count);
  shape.Odd.resize(count);
  const TChordEnds centred{divA, divB, a0, turn.AngleStep, turn.TurnCos, turn.TurnSin, r, 0, 0,
                           n,    0,    0};
  centred.CentredEnds(kArcShapeReach, shape.A.data(), shape.B.data(), shape.Odd.data());
  shape.N = n;
  const auto odds = std::count(shape.Odd.begin(), shape.Odd.end(), 1);
  shape.AnyOdd = odds > 0;
  k.Plain = static_cast<size_t>(odds) * 8 > count;
  shape.HasChords = false;
  k.R = BitsOf(r);
  k.A0 = BitsOf(a0);
  k.Sweep = BitsOf(sweep);
  k.StepA = divA.D;
  k.StepB = divB.D;
  k.N = n;
  return k.Plain ? nullptr : &shape;
}

TArcChords* NewArcChords(TArcShape& shape, int64_t startA, int64_t startB, int64_t endA,
                         int64_t endB) {
  TArcChords& c = shape.Chords;
  shape.HasChords = false;
  c.StepA = c.StepB = 0;
  c.Words.clear();
  c.A.clear();
  c.B.clear();
  c.Whole = true;
  c.LoA = c.LoB = INT64_MAX;
  c.HiA = c.HiB = INT64_MIN;
  // A chord that moves nothing ends where the one before it did, or, before the first that
  // moves, at the arc's start, which is no chord's end: the bounds take the moving ones'.
  const int64_t last = shape.N > 1 ? shape.N : 1;
  int64_t a = startA, b = startB;
  for (int64_t k = 1; k <= last && c.Whole; ++k) {
    const int64_t x = k < shape.N ? shape.A[k - 1] : endA;
    const int64_t y = k < shape.N ? shape.B[k - 1] : endB;
    const int64_t dx = x - a, dy = y - b;
    if (std::abs(dx) > VEC_MAX_DELTA || std::abs(dy) > VEC_MAX_DELTA) {
      c.Whole = false;
    } else if ((dx | dy) != 0) {
      c.Words.push_back(uint64_t{static_cast<uint16_t>(dx)} | uint64_t{static_cast<uint16_t>(dy)}
                                                                  << 16);
      c.A.push_back(x);
      c.B.push_back(y);
      c.LoA = std::min(c.LoA, x);
      c.HiA = std::max(c.HiA, x);
      c.LoB = std::min(c.LoB, y);
      c.HiB = std::max(c.HiB, y);
      a = x;
      b = y;
    }
  }
  if (c.Words.empty()) c.Whole = false;
  c.StartA = startA;
  c.StartB = startB;
  c.EndA = endA;
  c.EndB = endB;
  shape.HasChords = true;
  return c.Whole ? &c : nullptr;
}

const TLanePair* NewChordEndSpans(TArcChords& c, int64_t stepA, int64_t stepB) {
  const size_t count = c.A.size();
  c.EndSpans.resize(count);
  for (size_t i = 0; i < count; ++i) {
    c.EndSpans[i] =
        TLanePair{static_cast<uint64_t>(c.A[i] * stepA), static_cast<uint64_t>(c.B[i] * stepB)};
  }
  c.StepA = stepA;
  c.StepB = stepB;
  return c.EndSpans.data();
}
