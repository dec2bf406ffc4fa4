#pragma once
// The commands of one line come back whole, an arc's chords most of all: the same deltas in the
// same order at the same feed. A stretch of them that the memo timed move by move, each alone,
// is kept under its first move with its figures summed, so that when it comes again its moves
// are only compared word by word and its milliseconds, its lengths and where each set of axes
// last moved in it are taken at once. Each thread keeps its own, as it keeps its memo.

#include <cstdint>
#include <memory>

#include "toolpath/time/q4_block.h"
#include "toolpath/time/q4_move_memo.h"

struct TQ4MoveRun {
  // An arc's chords in a few pieces; a longer stretch goes on in the next piece, kept under
  // its own first move.
  static constexpr int kMaxMoves = 32;
  // Fewer moves save less than keeping them costs.
  static constexpr int kMinMoves = 4;
  // Sets of axes that move: all but the empty one of three axes.
  static constexpr int kMaxSets = 7;

  // Each move's first word, as the memo keys it, and its length: read only once the stretch is
  // known to hold moves.
  uint64_t Words[kMaxMoves];
  double Lengths[kMaxMoves];
  int Feed = 0;
  int Count = 0;
  // What the stretch asks of the axes' state, as a memo entry asks it; what no state has when
  // empty.
  uint8_t Need = TQ4MoveMemo::kNoState;
  uint8_t Want = TQ4MoveMemo::kNoState;
  int64_t Ms = 0;  // its moves' whole milliseconds
  int NSets = 0;
  uint8_t Set[kMaxSets] = {};   // a set of axes that moves in it
  int Last[kMaxSets] = {};      // the place of the set's last move
  int64_t MsTo[kMaxSets] = {};  // the milliseconds up to the end of that move
};

class TQ4MoveRuns {
 public:
  // The calling thread's stretches, emptied when the settings differ from those they were
  // timed under.
  static TQ4MoveRuns& ForThread(const TQ4Params& q);

  // The stretch of the first move of this hash (TQ4MoveMemo::HashOf) is kept here; it is that
  // stretch when its first word and feed are the move's.
  TQ4MoveRun& At(uint64_t hash) { return Runs[hash >> (64 - kBits)]; }

 private:
  // A handful of arcs' shapes at a handful of feeds, with room for others.
  static constexpr int kBits = 8;
  TQ4MoveRun Runs[1 << kBits];
  TQ4Params Params;
};
