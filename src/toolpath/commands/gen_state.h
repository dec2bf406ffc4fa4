#pragma once
// What the command generation carries from one line to the next, and a parsed line as the
// generation needs it. A read hands stretches of lines to workers that each start from the
// state expected at their first line; the stretches are taken in order only where that state
// is the one the stretch before ended in, and generated again where it is not.

#include <cstdint>

#include "toolpath/model/g_state.h"

struct TGenState {
  int64_t GridPos[3] = {};  // 1/16000 mm on the step grid
  int32_t LineEnd[3] = {};  // micrometres
  int CurFeed = 0;
  int64_t Acc[3] = {};  // steps
  int32_t PrevPosMkm[3] = {};
  int32_t R = 0;  // the modal radius as the last arc by radius left it

  bool operator==(const TGenState&) const = default;
};

// One parsed line: the state after its words, and the words the generation reads.
struct TGenLine {
  TGenLine() = default;
  // Built in a batch's place from the reader's state and words, which are copied once.
  TGenLine(const TGState& state, int32_t motion, int32_t r, int32_t m, int32_t p, int32_t s)
      : State(state), Motion(motion), R(r), M(m), S(s), P(p) {}

  TGState State;  // its R is the last R word, before any arc changed it
  int32_t Motion;  // TGWords' GW_MOTION
  int32_t R;
  int32_t M, S, P;  // in the order of their words, copied together
};
