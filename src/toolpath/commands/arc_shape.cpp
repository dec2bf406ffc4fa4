#include "toolpath/commands/arc_shape.h"

#include <bit>
#include <vector>

#include "toolpath/commands/chord_ends.h"

namespace {

// A shape and what it came from, as bits: the same bits give the same ends.
struct TKeptShape {
  uint64_t R = 0, A0 = 0, AngleStep = 0;
  int64_t N = -1, StepA = 0, StepB = 0;
  std::vector<int32_t> A, B;
  std::vector<uint8_t> Odd;
  TArcShape Shape;
};

// A few shapes are kept, by a hash of what they came from, each of a bounded size: the
// thread's memory stays small whatever the program's arcs.
constexpr int kShapeSlotBits = 4;
constexpr int64_t kMostChords = 2048;
// The ends are kept in 32 bits: a radius below this many 1/16 micrometres keeps them there
// whatever the step.
constexpr double kMostRadius = 1073741824.0;  // 2^30
thread_local TKeptShape tShapes[1 << kShapeSlotBits];

uint64_t BitsOf(double v) { return std::bit_cast<uint64_t>(v); }

}  // namespace

const TArcShape* ArcShapeOf(const TStepDiv& divA, const TStepDiv& divB, double r, double a0,
                            const TArcTurn& turn) {
  const int64_t n = turn.N;
  if (n > kMostChords || !(r < kMostRadius)) return nullptr;
  const uint64_t h = ((BitsOf(r) * 0x9E3779B97F4A7C15ull ^ BitsOf(a0)) * 0xC2B2AE3D27D4EB4Full ^
                      BitsOf(turn.AngleStep)) *
                         0x9E3779B97F4A7C15ull ^
                     static_cast<uint64_t>(n + divA.D * 31 + divB.D * 997);
  TKeptShape& k = tShapes[(h * 0xC2B2AE3D27D4EB4Full) >> (64 - kShapeSlotBits)];
  if (k.N == n && k.R == BitsOf(r) && k.A0 == BitsOf(a0) && k.AngleStep == BitsOf(turn.AngleStep) &&
      k.StepA == divA.D && k.StepB == divB.D) {
    return &k.Shape;
  }
  // Forgotten first: a shape half made over is no one's.
  k.N = -1;
  const size_t count = n > 1 ? static_cast<size_t>(n - 1) : 0;
  k.A.resize(count);
  k.B.resize(count);
  k.Odd.resize(count);
  const TChordEnds centred{divA, divB, a0, turn.AngleStep, turn.TurnCos, turn.TurnSin, r, 0, 0,
                           n,    0,    0};
  centred.CentredEnds(kArcShapeReach, k.A.data(), k.B.data(), k.Odd.data());
  k.R = BitsOf(r);
  k.A0 = BitsOf(a0);
  k.AngleStep = BitsOf(turn.AngleStep);
  k.N = n;
  k.StepA = divA.D;
  k.StepB = divB.D;
  k.Shape = {n, k.A.data(), k.B.data(), k.Odd.data()};
  return &k.Shape;
}
