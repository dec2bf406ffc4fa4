#pragma once
// The chord ends of an arc in steps of the plane's two slots: the k-th of n on the circle, the
// last the arc's own end. A chord end is where the circle point at the angle a0 + k * step,
// rounded to the nearest 1/16 micrometre, rounds to on the steps. Its cosine and sine are those
// of the chord before turned by the step, which costs a few products where the library's sine
// and cosine cost more than the rest of the chord. The turned values stray from the library's
// by a bounded error that grows with the turns since the last exact pair; a point whose
// rounding that error could change (one within it of a half) is worked out from the library's
// own sine and cosine instead, so every end is the one they give. The rounding to the 1/16
// micrometre and then to the steps is one product with the step's reciprocal wherever no half
// step lies near enough to tell them apart.

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "toolpath/gcode/gcode_number.h"
#include "toolpath/model/step_divider.h"

class TChordEnds {
 public:
  TChordEnds(const TStepDiv& divA, const TStepDiv& divB, double a0, double angleStep, double r,
             double centreA, double centreB, int64_t n, int64_t endA, int64_t endB)
      : TChordEnds(divA, divB, a0, angleStep, std::cos(angleStep), std::sin(angleStep), r, centreA,
                   centreB, n, endA, endB) {}
  // With the library's cosine and sine of the step given.
  TChordEnds(const TStepDiv& divA, const TStepDiv& divB, double a0, double angleStep,
             double turnCos, double turnSin, double r, double centreA, double centreB, int64_t n,
             int64_t endA, int64_t endB)
      : DivA(divA),
        DivB(divB),
        A0(a0),
        AngleStep(angleStep),
        R(r),
        CentreA(centreA),
        CentreB(centreB),
        N(n),
        EndA(endA),
        EndB(endB),
        TurnCos(turnCos),
        TurnSin(turnSin),
        Rounding(kRoundingError * (std::max(std::fabs(centreA), std::fabs(centreB)) + r)) {}

  // The library's cosine and sine of chord k's angle, a0 + k * step, worked out before: the
  // chord's end comes from them as from its own.
  void Seed(int64_t k, double cos, double sin) {
    Cos = cos;
    Sin = sin;
    K = Exact = k;
  }

  // The end of chord k (1..n) in steps; asked in order mostly, each turned from the one before.
  [[gnu::always_inline]] void At(int64_t k, int64_t& a, int64_t& b) {
    if (k < N && K >= 0 && k == K + 1 && k - Exact < kMaxTurns) {
      const double c = Cos * TurnCos - Sin * TurnSin;
      Sin = Sin * TurnCos + Cos * TurnSin;
      Cos = c;
      K = k;
      TurnedEnd(Cos, Sin, k, ClearUpTo(k), a, b);
      return;
    }
    AtAnew(k, a, b);
  }

  // The ends of chords k..last, at most count of them, into a and b as At gives them one by
  // one; answers how many. The turned pair is held in registers along a run, where the records
  // a caller writes between ends, which might be any of this object's bytes, would have it
  // read back from memory at every end.
  int Run(int64_t k, int64_t last, int64_t* a, int64_t* b, int count) {
    int i = 0;
    while (i < count && k + i <= last) {
      const int64_t first = k + i;
      if (!(first < N && K >= 0 && first == K + 1 && first - Exact < kMaxTurns)) {
        AtAnew(first, a[i], b[i]);
        ++i;
        continue;
      }
      const int64_t stop = std::min({last, N - 1, Exact + kMaxTurns - 1, k + count - 1});
      const TClear clear = ClearUpTo(stop);
      double c = Cos, s = Sin;
      for (int64_t j = first; j <= stop; ++j, ++i) {
        const double turned = c * TurnCos - s * TurnSin;
        s = s * TurnCos + c * TurnSin;
        c = turned;
        TurnedEnd(c, s, j, clear, a[i], b[i]);
      }
      Cos = c;
      Sin = s;
      K = stop;
    }
    return i;
  }

  // The ends of chords 1..N-1 of this arc, made with its centre at the origin, as steps from
  // the centre's: the same for every centre on the step grid with coordinates up to reach,
  // shifted by its steps. An end within that centre's rounding of a half step, where the
  // centre's sign and the sum's last bit would tell which way it goes, has its odd[k - 1] set
  // and is left to the arc with its own centre. Each end is turned from the one before, from
  // the library's pair every kMaxTurns, as Run turns them.
  void CentredEnds(double reach, int32_t* a, int32_t* b, uint8_t* odd) const {
    const double rounding = kRoundingError * (reach + R);
    double c = 1, s = 0;
    int64_t exact = 1;
    for (int64_t k = 1; k < N; ++k) {
      if ((k - 1) % kMaxTurns == 0) {
        const double angle = AngleAt(k);
        c = std::cos(angle);
        s = std::sin(angle);
        exact = k;
      } else {
        const double turned = c * TurnCos - s * TurnSin;
        s = s * TurnCos + c * TurnSin;
        c = turned;
      }
      const double margin =
          R * kTurnError * static_cast<double>(k - exact + kExactTurns) + rounding;
      const double spread = (margin + 0.5) * kStepSlack;
      int64_t qa = 0, qb = 0;
      const bool clear = StepClearOfHalf(R * c, 0.5 - spread * DivA.Inv, DivA, qa) &&
                         StepClearOfHalf(R * s, 0.5 - spread * DivB.Inv, DivB, qb);
      odd[k - 1] = clear ? 0 : 1;
      a[k - 1] = clear ? static_cast<int32_t>(qa) : 0;
      b[k - 1] = clear ? static_cast<int32_t>(qb) : 0;
    }
  }

 private:
  // Bounds, with room to spare, of the error of one turn (the turn's own cosine and sine and
  // the rounding of its products), of the pair it started from (the library's, of an angle
  // rounded apart from the one asked: counted as this many turns), and of the rounding of the
  // point from its cosine or sine, per unit of the largest coordinate.
  static constexpr double kTurnError = 4e-15;
  static constexpr int64_t kExactTurns = 16;
  static constexpr double kRoundingError = 2e-15;
  // The product with the step's reciprocal strays from the quotient by less than a quarter of
  // what Rounding allows the point: a quarter more of the span covers it.
  static constexpr double kStepSlack = 1.25;
  // An exact pair at least this often keeps the bound small on long arcs.
  static constexpr int64_t kMaxTurns = 1024;

  double AngleAt(int64_t k) const { return A0 + static_cast<double>(k) * AngleStep; }

  // The end from the library's cosine and sine, without turning: the first chord asked, one
  // out of order, one after many turns, and the arc's end.
  [[gnu::noinline]] void AtAnew(int64_t k, int64_t& a, int64_t& b) {
    if (k >= N) {
      a = EndA;
      b = EndB;
      return;
    }
    if (k != K) {
      const double angle = AngleAt(k);
      Cos = std::cos(angle);
      Sin = std::sin(angle);
      K = Exact = k;
    }
    if (K == Exact) {
      a = DivA.RoundHalfAway(RoundHalfAway(CentreA + R * Cos));
      b = DivB.RoundHalfAway(RoundHalfAway(CentreB + R * Sin));
      return;
    }
    // Chord K asked again: its turned pair, as when it was first asked.
    TurnedEnd(Cos, Sin, K, ClearUpTo(K), a, b);
  }

  // How far from a half a turned point must lie to be rounded from its turned cosine or sine:
  // the bound of its error (Margin, in 1/16 micrometre) and, scaled to each slot's steps with
  // the half of the first rounding and the slack of the product, how near its nearest step the
  // product must come (NearA, NearB). The bound grows with the turns, so the one of a run's
  // last chord holds for every chord of the run.
  struct TClear {
    double Margin, NearA, NearB;
  };
  TClear ClearUpTo(int64_t k) const {
    const double margin = R * kTurnError * static_cast<double>(k - Exact + kExactTurns) + Rounding;
    const double spread = (margin + 0.5) * kStepSlack;
    return {margin, 0.5 - spread * DivA.Inv, 0.5 - spread * DivB.Inv};
  }

  // The end of chord k from its turned cosine and sine.
  [[gnu::always_inline]] void TurnedEnd(double cos, double sin, int64_t k, const TClear& clear,
                                        int64_t& a, int64_t& b) const {
    const double va = CentreA + R * cos;
    const double vb = CentreB + R * sin;
    if (StepClearOfHalf(va, clear.NearA, DivA, a) && StepClearOfHalf(vb, clear.NearB, DivB, b)) {
      return;
    }
    int64_t ra, rb;
    if (RoundClearOfHalf(va, clear.Margin, ra) && RoundClearOfHalf(vb, clear.Margin, rb)) {
      a = DivA.RoundHalfAway(ra);
      b = DivB.RoundHalfAway(rb);
      return;
    }
    LibraryAt(k, a, b);
  }

  [[gnu::noinline]] void LibraryAt(int64_t k, int64_t& a, int64_t& b) const {
    const double angle = AngleAt(k);
    a = DivA.RoundHalfAway(RoundHalfAway(CentreA + R * std::cos(angle)));
    b = DivB.RoundHalfAway(RoundHalfAway(CentreB + R * std::sin(angle)));
  }

  // v rounded to the 1/16 micrometre and then to the drive's steps, in one product, into out;
  // false when that could differ from the two roundings of the true point. The true point lies
  // within the margin of v, its rounding within a half more; scaled to steps, the product
  // strays from the quotient by far less than Rounding does from the point. No half step
  // within all of that (the product nearer its nearest step than near): every value it spans
  // rounds to that same step. The product's distance from the step is exact: both lie within
  // a step of each other.
  static bool StepClearOfHalf(double v, double near, const TStepDiv& div, int64_t& out) {
    const double w = v * div.Inv;
    const int64_t q = static_cast<int64_t>(w + std::copysign(0.5, w));
    if (!(std::fabs(w - static_cast<double>(q)) < near)) return false;
    out = q;
    return true;
  }
  // v rounded half away from zero, as RoundHalfAway rounds it, into out; false when a value
  // within margin of v could round otherwise: a half lies within it. The margin is more than
  // an ulp of v, so adding the half cannot round v + 1/2 across a whole number; and the sum
  // needs no branch, where the one on the rest would be missed on every other point.
  static bool RoundClearOfHalf(double v, double margin, int64_t& out) {
    const double rest = v - static_cast<double>(static_cast<int64_t>(v));
    if (std::fabs(std::fabs(rest) - 0.5) <= margin) return false;
    out = static_cast<int64_t>(v + std::copysign(0.5, v));
    return true;
  }

  const TStepDiv& DivA;
  const TStepDiv& DivB;
  const double A0, AngleStep, R, CentreA, CentreB;
  const int64_t N, EndA, EndB;
  const double TurnCos, TurnSin, Rounding;
  int64_t K = -1;      // the chord whose cosine and sine are held
  int64_t Exact = -1;  // the last chord whose pair is the library's
  double Cos = 0, Sin = 0;
};
