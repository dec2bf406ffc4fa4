#pragma once
// What each block of a recorded exchange is, for a reader of the wire: the PC's command, the
// state the controller answered with, and every block that followed, named as the protocol
// names it ("command block", "data request", "action LINE", "row", "ack") with the values that
// tell one block from the next (the frame of an action, the error word of a state record).
//
// The blocks of the data exchange depend on the machine command the controller runs, so the
// namer is fed the exchanges in the order they were recorded and keeps the kind of the last
// command block it saw.

#include <string>
#include <vector>

#include "sim/sim_controller.h"

struct TWireBlockName {
  std::string Name;
  // Where a two-byte date word sits in the block (the command block's), -1 none: today's date
  // is no part of what a transcript can hold fixed.
  int DateOffset = -1;
};

class TWireBlockNamer {
 public:
  // One name for each item of the exchange, in order.
  std::vector<TWireBlockName> Name(const TSimExchange& ex);

 private:
  int MCmd = 0;
  bool EdgeScan = false;  // the command block asked for an edge scan
};
