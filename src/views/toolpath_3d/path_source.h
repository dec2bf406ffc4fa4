#pragma once
// What the path drawing reads: the active command list, the deep-dive list and the spindle-load
// record, a record or a run of records at a time, so a toolpath of millions of commands is never
// copied.

#include <cstddef>
#include <cstdint>

#include "toolpath/spindle_load/spindle_load.h"

struct TVecCmd;

// A dive as the path colours it: the command it lies on and its kind bits (30 and 31).
struct TDiveMark {
  int Cmd = 0;
  uint32_t Kind = 0;
};

class IPathSource {
 public:
  virtual ~IPathSource() = default;
  virtual int CmdCount() = 0;
  // Null outside the list.
  virtual const TVecCmd* Cmd(int i) = 0;
  // The commands from i on lying one after another: their count (0 outside the list), the
  // first one in first. Valid until the next command or run is asked.
  virtual int Run(int i, const TVecCmd*& first) = 0;
  // 0 when there is no dive list.
  virtual int DiveCount() = 0;
  virtual TDiveMark Dive(int i) = 0;
  // The spindle-load record's scale and sample count, without its samples.
  virtual TSpindleLoadSnapshot LoadScale() = 0;
  // Up to max samples from index from on, copied; 0 at the end or when the record of that
  // generation is gone.
  virtual size_t LoadSamples(uint64_t generation, size_t from, TSpndA* out, size_t max) = 0;
};

// The active command list of the loaded toolpath, the deep-dive check's list and the
// spindle-load record.
IPathSource& ToolpathPathSource();
