// The commands of one parsed line: its motion as moves, then its M word as a special command;
// a line that moves nothing and has no M word still gets a marker, so that every line owns at
// least one command and the listing finds it in the command list.

#include <cstdint>

#include "toolpath/commands/straight_line.h"
#include "toolpath/model/toolpath.h"

namespace {

bool IsMotion(int32_t motion) {
  return motion == 0 || motion == 1 || motion == 2 || motion == 3 || motion == 5 || motion == 74;
}

}  // namespace

void TToolpath::GenerateLineCmds(const TGWords& words, TGState& state, TVecCmd& buffer) {
  const int32_t motion = words.W[GW_MOTION];
  const int32_t m = words.W[GW_M];
  if (IsStraightMotion(motion) && m == G_NONE) {
    StraightLineCmds(*this, state, buffer);
    return;
  }
  int appended = 0;
  if (IsMotion(motion)) {
    if (motion == 5) {
      appended = SplineTo(state, buffer);
      NSplines += appended;
    } else if (motion == 2 || motion == 3) {
      appended = ArcTo(state, buffer, words.W[GW_R] != G_NONE);
      NArcs += appended;
    } else {
      appended = MoveTo(state, int64_t{state.Pos[0]} * 16, int64_t{state.Pos[1]} * 16,
                        int64_t{state.Pos[2]} * 16, buffer, false);
    }
    if (appended) {
      for (int i = 0; i < 3; ++i) LineEnd[i] = state.Pos[i];
    }
  }
  if (m == G_NONE && appended) return;
  TVecCmd special;
  if (m == G_NONE) {
    special.MakeSpecial(VCMD_LINE, 0);
  } else {
    special.MakeSpecial(m, m == VCMD_DWELL ? words.W[GW_P] : words.W[GW_S]);
  }
  AddCmd(buffer, special, state);
}
