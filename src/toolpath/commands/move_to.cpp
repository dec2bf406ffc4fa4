// A straight move onto the step grid: split when a delta would not fit a command's 16-bit
// word, and a deep plunge split into a rapid part down to the fast plunge level and a working
// part below it. The loops over the three axes are unrolled, so that the steps and targets
// stay in registers.

#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "toolpath/commands/add_move.h"
#include "toolpath/commands/step_grid.h"
#include "toolpath/model/toolpath.h"

int TToolpath::MoveTo(const TGState& state, int64_t x, int64_t y, int64_t z, TVecCmd& buffer,
                      bool noPlungeSplit) {
  RenewStepDivs();
  const int64_t steps[3] = {StepDiv[0].RoundHalfAway(x), StepDiv[1].RoundHalfAway(y),
                            StepDiv[2].RoundHalfAway(z)};
  return MoveToGrid(state, steps, buffer, noPlungeSplit);
}

int TToolpath::MoveToGrid(const TGState& state, const int64_t steps[3], TVecCmd& buffer,
                          bool noPlungeSplit) {
  int64_t target[3];
  int64_t d[3];
  #pragma GCC unroll 3
  for (int i = 0; i < 3; ++i) {
    const int64_t step = StepDiv[i].D;
    target[i] = steps[i] * step;
    const TGridSteps& from = GridSteps[i];
    d[i] = from.Pos == GridPos[i] && from.Step == step ? steps[i] - from.Steps
                                                       : StepDiv[i].Quot(target[i] - GridPos[i]);
  }
  if (d[0] == 0 && d[1] == 0 && d[2] == 0) return 0;
  if ((d[0] != 0 || d[1] != 0) && d[2] != 0) ++NZWithXyMoves;

  if (std::abs(d[0]) > VEC_MAX_DELTA || std::abs(d[1]) > VEC_MAX_DELTA ||
      std::abs(d[2]) > VEC_MAX_DELTA) {
    const double len = std::sqrt(static_cast<double>(d[0]) * static_cast<double>(d[0]) +
                                 static_cast<double>(d[1]) * static_cast<double>(d[1]) +
                                 static_cast<double>(d[2]) * static_cast<double>(d[2]));
    const int64_t n = 1 + static_cast<int64_t>(len / VEC_MAX_DELTA);
    const int64_t start[3] = {GridPos[0], GridPos[1], GridPos[2]};
    for (int64_t k = 1; k <= n; ++k) {
      int64_t p[3];
      int64_t pd[3];
      for (int i = 0; i < 3; ++i) {
        p[i] = SnapToStep(start[i] + DivRoundHalfAway((target[i] - start[i]) * k, n), Step[i]);
        pd[i] = (p[i] - GridPos[i]) / Step[i];
        GridPos[i] = p[i];
      }
      AddMoveCmd(buffer, pd[0], pd[1], pd[2], state);
    }
    return 1;
  }

  if (!noPlungeSplit && FastPlungeZ != G_NONE && d[0] == 0 && d[1] == 0 && d[2] < 0 &&
      target[2] <= 0) {
    // The level is snapped here as well, so that both parts move and their steps add up.
    const int64_t level = SnapToStep(FastPlungeZ, Step[2]);
    if (level < GridPos[2] && level > target[2]) {
      AddMoveCmd(buffer, 0, 0, (level - GridPos[2]) / Step[2], state, state.FastFeed);
      AddMoveCmd(buffer, 0, 0, (target[2] - level) / Step[2], state, state.Feed);
      GridPos[2] = target[2];
      GridSteps[2] = {target[2], steps[2], Step[2]};
      return 1;
    }
  }

  AddMoveCmd(buffer, d[0], d[1], d[2], state);
  #pragma GCC unroll 3
  for (int i = 0; i < 3; ++i) {
    GridPos[i] = target[i];
    GridSteps[i] = {target[i], steps[i], StepDiv[i].D};
  }
  return 1;
}
