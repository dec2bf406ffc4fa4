// A straight move onto the step grid: split when a delta would not fit a command's 16-bit
// word, and a deep plunge split into a rapid part down to the fast plunge level and a working
// part below it. The loops over the three axes are unrolled, so that the steps and targets
// stay in registers; the common short move, which has an X or Y part, passes both splits on
// two tests that go the same way nearly always, and the splits live apart, out of its path.

#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "toolpath/commands/add_move.h"
#include "toolpath/commands/step_grid.h"
#include "toolpath/model/toolpath.h"

namespace {

// A delta of the three beyond the word: the tests joined as one, since a branch each would
// cost the common short move more than the two tests it could skip.
bool AnyBeyondWord(const int64_t d[3]) {
  return (int{BeyondWord(d[0])} | int{BeyondWord(d[1])} | int{BeyondWord(d[2])}) != 0;
}

// The move as one command: the grid point and its count go to the target.
[[gnu::always_inline]] inline void MoveStraight(TToolpath& t, const TGState& state,
                                                const int64_t steps[3], const int64_t target[3],
                                                const int64_t d[3], TVecCmd& buffer) {
  t.AddMoveCmd(buffer, d[0], d[1], d[2], state);
#pragma GCC unroll 3
  for (int i = 0; i < 3; ++i) {
    t.GridPos[i] = target[i];
    t.GridSteps[i] = {target[i], steps[i], t.StepDiv[i].D};
  }
}

// A move with a delta beyond the word in pieces that fit it, or a deep plunge in its two parts
// (a plunge whose level is not between its ends goes whole). The steps and deltas come by
// value, so that the short move's own stay in registers rather than go to memory for this call.
[[gnu::noinline]] int MoveSplit(TToolpath& t, const TGState& state, int64_t steps0, int64_t steps1,
                                int64_t steps2, int64_t d0, int64_t d1, int64_t d2,
                                TVecCmd& buffer) {
  const int64_t steps[3] = {steps0, steps1, steps2};
  const int64_t d[3] = {d0, d1, d2};
  int64_t target[3];
  for (int i = 0; i < 3; ++i) target[i] = steps[i] * t.StepDiv[i].D;
  const int* const step = t.Step;
  int64_t* const gridPos = t.GridPos;
  if (AnyBeyondWord(d)) {
    const double len = std::sqrt(static_cast<double>(d[0]) * static_cast<double>(d[0]) +
                                 static_cast<double>(d[1]) * static_cast<double>(d[1]) +
                                 static_cast<double>(d[2]) * static_cast<double>(d[2]));
    const int64_t n = 1 + static_cast<int64_t>(len / VEC_MAX_DELTA);
    const int64_t start[3] = {gridPos[0], gridPos[1], gridPos[2]};
    for (int64_t k = 1; k <= n; ++k) {
      int64_t p[3];
      int64_t pd[3];
      for (int i = 0; i < 3; ++i) {
        p[i] = SnapToStep(start[i] + DivRoundHalfAway((target[i] - start[i]) * k, n), step[i]);
        pd[i] = (p[i] - gridPos[i]) / step[i];
        gridPos[i] = p[i];
      }
      t.AddMoveCmd(buffer, pd[0], pd[1], pd[2], state);
    }
    return 1;
  }
  // The level is snapped here as well, so that both parts move and their steps add up.
  const int64_t level = SnapToStep(t.FastPlungeZ, step[2]);
  if (level < gridPos[2] && level > target[2]) {
    t.AddMoveCmd(buffer, 0, 0, (level - gridPos[2]) / step[2], state, state.FastFeed);
    t.AddMoveCmd(buffer, 0, 0, (target[2] - level) / step[2], state, state.Feed);
    gridPos[2] = target[2];
    t.GridSteps[2] = {target[2], steps[2], step[2]};
    return 1;
  }
  MoveStraight(t, state, steps, target, d, buffer);
  return 1;
}

// The move to the grid point of the given steps; inline in both ways in, so that the common
// short move from a line's end keeps its steps in registers and makes no call of its own.
[[gnu::always_inline]] inline int MoveOnGrid(TToolpath& t, const TGState& state,
                                             const int64_t steps[3], TVecCmd& buffer,
                                             bool noPlungeSplit) {
  int64_t target[3];
  int64_t d[3];
  bool counted = true;
#pragma GCC unroll 3
  for (int i = 0; i < 3; ++i) {
    const int64_t step = t.StepDiv[i].D;
    target[i] = steps[i] * step;
    const TToolpath::TGridSteps& from = t.GridSteps[i];
    counted &= (from.Pos == t.GridPos[i]) & (from.Step == step);
    d[i] = steps[i] - from.Steps;
  }
  if (!counted) [[unlikely]] {
    // The grid point was moved by other means or counted in another step: the deltas from it.
    for (int i = 0; i < 3; ++i) d[i] = t.StepDiv[i].Quot(target[i] - t.GridPos[i]);
  }
  const int64_t xy = d[0] | d[1];
  if ((xy | d[2]) == 0) return 0;
  t.NZWithXyMoves += static_cast<int>((xy != 0) & (d[2] != 0));
  if (AnyBeyondWord(d)) [[unlikely]] {
    return MoveSplit(t, state, steps[0], steps[1], steps[2], d[0], d[1], d[2], buffer);
  }
  // A plunge may split only straight down, to a target at or below zero; most moves have an X
  // or Y part and leave at the first test.
  if (xy == 0 && d[2] < 0 && !noPlungeSplit && t.FastPlungeZ != G_NONE && target[2] <= 0)
      [[unlikely]] {
    return MoveSplit(t, state, steps[0], steps[1], steps[2], d[0], d[1], d[2], buffer);
  }
  MoveStraight(t, state, steps, target, d, buffer);
  return 1;
}

}  // namespace

int TToolpath::MoveTo(const TGState& state, int64_t x, int64_t y, int64_t z, TVecCmd& buffer,
                      bool noPlungeSplit) {
  RenewStepDivs();
  const int64_t steps[3] = {StepDiv[0].RoundHalfAway(x), StepDiv[1].RoundHalfAway(y),
                            StepDiv[2].RoundHalfAway(z)};
  return MoveOnGrid(*this, state, steps, buffer, noPlungeSplit);
}

int TToolpath::MoveToGrid(const TGState& state, const int64_t steps[3], TVecCmd& buffer,
                          bool noPlungeSplit) {
  return MoveOnGrid(*this, state, steps, buffer, noPlungeSplit);
}
