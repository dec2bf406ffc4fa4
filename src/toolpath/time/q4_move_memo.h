#pragma once
// A move's whole milliseconds and length under the simple model depend on nothing but its
// deltas, the feed and the model's settings, and a program's moves repeat: the chords of an
// arc, the rows of a relief. The last move of each hash of deltas and feed is kept, so that a
// repeated move takes its figures without the square root and the products that give them.
// Each thread keeps its own from block to block while the settings stay.

#include <cstdint>
#include <cstring>

#include "toolpath/model/vec_cmd.h"
#include "toolpath/time/q4_block.h"

class TQ4MoveMemo {
 public:
  // What a move asks of the axes' state (toolpath/time/q4_block.cpp) to be timed without a
  // look at its axes: a state s takes it so when (s & Need) == Want. An empty entry asks for a
  // bit no state has.
  static constexpr uint8_t kNoState = 0x80;

  struct TEntry {
    uint64_t Deltas = 0;  // the record's first word: its deltas and Z correction
    int Feed = 0;         // no move is timed at a feed of 0 or less: an empty entry
    int G = 0;            // whole milliseconds
    double LengthMkm = 0;
    uint8_t Need = kNoState;
    uint8_t Want = kNoState;
    uint8_t Moves = 0;  // bit k when axis k moves
  };

  // The calling thread's memo, emptied when the settings differ from those its moves were
  // timed under.
  static TQ4MoveMemo& ForThread(const TQ4Params& q);

  // The record's first word, which the entry of its move is kept under.
  static uint64_t DeltasOf(const TVecCmd& c) {
    uint64_t w;
    std::memcpy(&w, &c, sizeof w);
    return w;
  }
  // The hash the move of these deltas at this feed is kept under, here and among the
  // stretches of moves (toolpath/time/q4_move_runs.h).
  static uint64_t HashOf(uint64_t deltas, int feed) {
    return (deltas ^ static_cast<uint64_t>(static_cast<uint32_t>(feed))) * kMix;
  }
  // The entry the move of this hash is kept in; it holds that move when its deltas and feed
  // are the move's.
  TEntry& At(uint64_t hash) { return Entries[hash >> (64 - kBits)]; }
  TEntry& At(uint64_t deltas, int feed) { return At(HashOf(deltas, feed)); }

 private:
  // The chords of arcs turning four ways, both ways round, at a handful of feeds are about a
  // thousand moves: room for several times that keeps them while the moves met once pass.
  static constexpr int kBits = 12;
  static constexpr uint64_t kMix = 0x9E3779B97F4A7C15ull;
  TEntry Entries[1 << kBits];
  TQ4Params Params;
};
