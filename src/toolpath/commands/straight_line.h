#pragma once
// The commands of a straight line (G0 or G1) without an M word, the most common line of a
// program: its move, or only its marker when it moves less than a step. It changes nothing of
// the state, so a worker passes the parsed line's own state without copying it.

#include <cstdint>

#include "toolpath/model/toolpath.h"

inline bool IsStraightMotion(int32_t motion) { return motion == 0 || motion == 1; }

inline void StraightLineCmds(TToolpath& t, const TGState& state, TVecCmd& buffer) {
  if (t.MoveTo(state, int64_t{state.Pos[0]} * 16, int64_t{state.Pos[1]} * 16,
               int64_t{state.Pos[2]} * 16, buffer, false)) {
    for (int i = 0; i < 3; ++i) t.LineEnd[i] = state.Pos[i];
    return;
  }
  TVecCmd marker;
  marker.MakeSpecial(VCMD_LINE, 0);
  t.AddCmd(buffer, marker, state);
}
