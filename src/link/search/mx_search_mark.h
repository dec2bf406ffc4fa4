#pragma once
// While the machine search asks a machine, the board its header reports is not compared with
// the options in force: a machine of another board is still found. The end of such a command
// is consumed here, so that no settings transfer is offered for a machine the search only asked.

#include "link/worker/work_thread.h"

class TMxSearchMark {
 public:
  TMxSearchMark() { gWorkThread.Link.IsMxSearch = true; }
  ~TMxSearchMark() {
    gWorkThread.Link.IsMxSearch = false;
    gWorkThread.Flags.IsFinished = false;
  }
  TMxSearchMark(const TMxSearchMark&) = delete;
  TMxSearchMark& operator=(const TMxSearchMark&) = delete;
};
