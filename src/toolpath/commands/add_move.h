#pragma once
// A move command appended as AddCmd appends it, inline for the moves of lines and chords: while
// the head has all three axes, a move changes only the position, the bounds, the feed and the
// list, and AddCmd itself takes the two-level head and the special word. The loops over the
// three axes are unrolled, so that the deltas and sums stay in registers.

#include <cstdint>

#include "common/math/rounding.h"
#include "toolpath/commands/feed_cmd.h"
#include "toolpath/commands/step_grid.h"
#include "toolpath/model/toolpath.h"

// A delta beyond a command's word: the offset sum leaves 0..2 * VEC_MAX_DELTA.
inline bool BeyondWord(int64_t d) {
  return static_cast<uint64_t>(d + VEC_MAX_DELTA) > 2 * uint64_t{VEC_MAX_DELTA};
}

// The deltas go into the command's 16-bit words as AddCmd takes them from a command. The record
// is put together in three 64-bit words, so that it is written whole and not read back from
// the smaller stores that would build it.
[[gnu::always_inline]] inline void TToolpath::AddMoveCmd(TVecCmd& buffer, int64_t dx, int64_t dy,
                                                         int64_t dz, const TGState& state,
                                                         int feed) {
  const int16_t d[3] = {static_cast<int16_t>(dx), static_cast<int16_t>(dy),
                        static_cast<int16_t>(dz)};
  if (feed == G_NONE) {
    feed = state.Motion == 0 || state.Motion == 74 ? state.FastFeed : state.Feed;
  }
  if (IsTwoLevelZ || d[2] == VEC_SPECIAL) {
    TVecCmd c;
    c.Dx = d[0];
    c.Dy = d[1];
    c.Dz = d[2];
    AddCmd(buffer, c, state, feed);
    return;
  }
  #pragma GCC unroll 3
  for (int i = 0; i < 3; ++i) {
    const int64_t a = Acc[i] + d[i];
    Acc[i] = a;
    if (a < Min[i]) {
      Min[i] = ClampToInt(a);
    } else if (a > Max[i]) {
      Max[i] = ClampToInt(a);
    }
  }
  ZMinCopy = Min[2];
  ZMaxCopy = Max[2];
  const uint32_t from[3] = {static_cast<uint32_t>(PrevPosMkm[0]),
                            static_cast<uint32_t>(PrevPosMkm[1]),
                            static_cast<uint32_t>(PrevPosMkm[2])};
  #pragma GCC unroll 3
  for (int i = 0; i < 3; ++i) PosMkm[i] = PrevPosMkm[i] = StepsToMkm(Acc[i], Step[i]);
  IsRapid = PrevRapid = state.Motion == 0;
  const uint32_t line =
      (static_cast<uint32_t>(state.Line) & VEC_LINE_MASK) | (IsRapid ? VEC_RAPID_BIT : 0);
  const uint64_t w0 = uint64_t{static_cast<uint16_t>(d[0])} |
                      uint64_t{static_cast<uint16_t>(d[1])} << 16 |
                      uint64_t{static_cast<uint16_t>(d[2])} << 32;
  const uint64_t w1 = uint64_t{from[0]} | uint64_t{from[1]} << 32;
  const uint64_t w2 = uint64_t{from[2]} | uint64_t{line} << 32;
  PutCmdWords(buffer, w0, w1, w2);
  if (feed != CurFeed) {
    // A feed that changes goes first as its own command, at the move's start and line, as
    // AddFeedCmd makes it from the move.
    CurFeed = feed;
    if (feed > 0) EmitCmdWords(FeedCmdWord(feed, IsRapid), w1, w2);
  }
  EmitCmdWords(w0, w1, w2);
}
