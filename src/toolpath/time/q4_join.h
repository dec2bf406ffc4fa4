#pragma once
// Blocks of the simple model joined in order (toolpath/time/q4_block.h): the join finishes the
// reversal rests each block left open and adds up its sums, its counts and, one by one in the
// list's order, the lengths of its moves, so that its figures are those of one pass over all the
// commands, to the bit.

#include <cstdint>

#include "toolpath/time/q4_block.h"

struct TVecTime;

// Rests beyond this could overflow the plain pass's integer sums, which the blocks do not
// repeat: such a rest is left to the plain pass.
constexpr int Q4_MAX_DELAY_MS = 1 << 24;

struct TQ4Join {
  int64_t TimeMs = 0, PauseMs = 0;
  int NPauses = 0, NZeroMoves = 0, LastZeroMove = 0;
  float MaxFeed = 0;
  double LengthMkm = 0;
  int LastDelta[3] = {};
  int Idle[3] = {};
  bool TooLong = false;

  // Joins the block after those joined; its LastZeroMove is an index of the list.
  void Add(const TQ4Params& q, const TQ4Block& b);
  // Whether every sum holds and is exact in the record's doubles.
  bool IsExact() const;
  // The figures into the record, as a plain pass from its reset state leaves them (the feed
  // aside).
  void Store(TVecTime& v) const;
};
