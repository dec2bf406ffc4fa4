#pragma once
// Walks the spindle-load samples beside the path drawing, a run of them copied at a time under
// the record's short lock, so the work thread may append while the path is drawn and no lock is
// held while drawing. A record made again or dropped meanwhile ends the walk.

#include <array>

#include "views/toolpath_3d/path_source.h"

class TLoadSampleCursor {
 public:
  TLoadSampleCursor(IPathSource& source, const TSpindleLoadSnapshot& scale);
  // The current sample; null once the walk has ended.
  const TSpndA* Cur() const { return Pos < Held ? &Buf[Pos] : nullptr; }
  void Next();
  // Passes the samples of commands before cmd.
  void SkipBefore(int cmd);

 private:
  void Fill();

  IPathSource& Source;
  uint64_t Generation;
  size_t Taken = 0;
  size_t Pos = 0, Held = 0;
  std::array<TSpndA, 1024> Buf;
};
