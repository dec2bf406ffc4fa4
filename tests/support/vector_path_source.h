#pragma once
// A path source over commands and dives held in vectors, for the path drawing's tests.

#include <algorithm>
#include <vector>

#include "toolpath/model/vec_cmd.h"
#include "views/toolpath_3d/path_source.h"

class TVectorPathSource final : public IPathSource {
 public:
  int CmdCount() override { return static_cast<int>(Cmds.size()); }
  const TVecCmd* Cmd(int i) override {
    return i >= 0 && i < CmdCount() ? &Cmds[static_cast<size_t>(i)] : nullptr;
  }
  int Run(int i, const TVecCmd*& first) override {
    first = Cmd(i);
    return first ? CmdCount() - i : 0;
  }
  int DiveCount() override { return static_cast<int>(Dives.size()); }
  TDiveMark Dive(int i) override { return Dives[static_cast<size_t>(i)]; }
  TSpindleLoadSnapshot LoadScale() override {
    TSpindleLoadSnapshot s = Load;
    s.Count = Load.Samples.size();
    s.Samples.clear();
    return s;
  }
  size_t LoadSamples(uint64_t generation, size_t from, TSpndA* out, size_t max) override {
    if (generation != Load.Generation || from >= Load.Samples.size()) return 0;
    const size_t n = std::min(max, Load.Samples.size() - from);
    std::copy_n(Load.Samples.begin() + static_cast<std::ptrdiff_t>(from), n, out);
    return n;
  }

  // A move starting at (x, y, z) micrometres on the line.
  void AddMove(int32_t x, int32_t y, int32_t z, int line, bool rapid) {
    TVecCmd c;
    c.Dx = 1;
    c.X = x;
    c.Y = y;
    c.Z = z;
    c.Line = static_cast<uint32_t>(line) | (rapid ? VEC_RAPID_BIT : 0u);
    Cmds.push_back(c);
  }
  void AddSpecial(int code, int line) {
    TVecCmd c;
    c.MakeSpecial(code, 0);
    c.Line = static_cast<uint32_t>(line);
    Cmds.push_back(c);
  }

  std::vector<TVecCmd> Cmds;
  std::vector<TDiveMark> Dives;
  // The spindle-load record: Exists, its scale and its samples.
  TSpindleLoadSnapshot Load;
};
