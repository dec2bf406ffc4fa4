#pragma once
// The simple model's figures of the toolpath's list, joined block by block while a read writes
// the list (toolpath/gcode/read_pipeline.h), so that the estimate at the read's end need not go
// over the list again. They stand for the whole list only while they are what the plain pass
// would give: the settings the read started with still hold, the list is the one the read
// wrote, and the feed its first moves took is the one in force at its start.
//
// User-interface thread only, as the estimate's record.

#include "toolpath/time/q4_block.h"
#include "toolpath/time/q4_join.h"

struct TVecTime;

struct TQ4ReadTime {
  TQ4Params Params;
  int StartFeed = 0;        // the feed taken to be in force before the first command
  int Feed = 0;             // the feed in force after the joined commands
  int NCmds = 0;            // the list's first NCmds commands are joined
  bool FeedSeen = false;    // a feed command was joined
  bool MovedFirst = false;  // a move came before the first feed command: it took StartFeed
  TQ4Join Join;
};

// The settings of the simple model over the toolpath's list, with v reset for an estimate and
// its override set.
TQ4Params Q4Params(const TVecTime& v);
// The settings an estimate of the toolpath's list would take now; false when its blocks cannot
// take them.
bool Q4ParamsNow(TQ4Params& q);
// Whether the moves before a block's first feed command (any command that is not a special)
// depend on the feed in force before it.
bool Q4HeadMoves(const TQ4Block& b);

// A read's figures, offered to the estimates run while the offer lives.
class TQ4ReadOffer {
 public:
  explicit TQ4ReadOffer(const TQ4ReadTime* time);
  ~TQ4ReadOffer();
  TQ4ReadOffer(const TQ4ReadOffer&) = delete;
  TQ4ReadOffer& operator=(const TQ4ReadOffer&) = delete;
};
// Commands first..last of the toolpath's active list from the figures on offer, and the
// commands written after them, into gVecTime (reset, with the start feed, the override and the
// count set). false, gVecTime untouched, when no figures stand for that range.
bool TimeQ4FromRead(int first, int last);
