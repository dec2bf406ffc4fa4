#pragma once
// Walks the dive list beside the path drawing so that a dive's colour covers the segment that
// starts at its command.

#include "views/toolpath_3d/path_source.h"

class TDiveMarkCursor {
 public:
  explicit TDiveMarkCursor(IPathSource& source);
  // Called for each drawn command in rising order; changed is set when the mark is entered,
  // left, or its kind changes at this command.
  void Advance(int cmd, bool& changed);
  bool InMark() const { return Inside; }
  uint32_t Kind() const { return Cur.Kind; }

 private:
  void Load();

  IPathSource& Source;
  int Count = 0;
  int Index = 0;
  TDiveMark Cur{-1, 0};
  bool Inside = false;
};
