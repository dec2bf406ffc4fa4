#pragma once
// One block of the simple model's commands timed on its own, so that blocks are timed side by
// side and joined in order (toolpath/time/q4_split.h). What a block cannot know alone waits
// for the join: the feed in force at its start is handed to it, while the reversal rest of an
// axis's first move in the block, which depends on that axis's earlier moves, is kept aside
// with what the join needs to finish it. The lengths of its moves are kept in order, so that
// the join adds them up exactly as one pass over all commands would.

#include <cstdint>

#include "toolpath/model/vec_cmd.h"

// What every block of one estimate shares.
struct TQ4Params {
  int NAxes = 3;
  bool ZCorr = false;
  bool Engrave = false;
  int EngraveFeed[2] = {};  // engraving: the feed a feed command sets, by its rapid bit
  int Step[3] = {};
  int VMax[3] = {};
  int Percent = 100;
  int DelayMs = 0;

  bool operator==(const TQ4Params&) const = default;
};

// A move whose reversal rest depends on the axes' state before the block.
struct TQ4Deferred {
  int G = 0;        // its whole milliseconds
  int Rested = 0;   // the least rest of the axes the block knows, INT_MAX when none reverses
  int NAxes = 0;    // the axes that move for the first time in the block here
  int Axis[3] = {};
  int Delta[3] = {};
  int64_t Idle[3] = {};  // the milliseconds of the block's moves before it
};

struct TQ4Block {
  // ---- In ----
  const TVecCmd* Cmds = nullptr;
  int First = 0;  // index of Cmds[0] in the list
  int Count = 0;
  int FeedIn = 0;
  double* Lengths = nullptr;  // room for Count lengths
  // ---- Out ----
  bool HasFeed = false;
  int FeedOut = 0;
  float MaxFeed = 0;
  bool TooLong = false;  // a move too long for the join's integer sums: time it the plain way
  int64_t TimeMs = 0, PauseMs = 0;
  int NPauses = 0, NZeroMoves = 0, LastZeroMove = -1;
  int NLengths = 0;
  bool Moved[3] = {};
  int LastDelta[3] = {};
  int64_t Idle[3] = {};  // an axis that moved: its rest at the end; else the block's milliseconds
  int NDeferred = 0;
  TQ4Deferred Deferred[3];
};

// The feed a feed command sets.
int Q4FeedOf(const TQ4Params& q, const TVecCmd& c);
// The last feed command of the block into HasFeed and FeedOut.
void FindQ4BlockFeed(const TQ4Params& q, TQ4Block& b);
// Times the block's moves from FeedIn on.
void TimeQ4Block(const TQ4Params& q, TQ4Block& b);
