#pragma once
// What the path drawing reads: the active command list and the deep-dive list, one record at a
// time, so a toolpath of millions of commands is never copied.

#include <cstdint>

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
  // 0 when there is no dive list.
  virtual int DiveCount() = 0;
  virtual TDiveMark Dive(int i) = 0;
};

// The active command list of the loaded toolpath and the deep-dive check's list.
IPathSource& ToolpathPathSource();
