#include "views/toolpath_3d/dive_mark_cursor.h"

TDiveMarkCursor::TDiveMarkCursor(IPathSource& source) : Source(source), Count(source.DiveCount()) {
  Load();
}

void TDiveMarkCursor::Load() { Cur = Index < Count ? Source.Dive(Index) : TDiveMark{-1, 0}; }

void TDiveMarkCursor::Advance(int cmd, bool& changed) {
  if (!Inside) {
    // A dive on a command that draws nothing would otherwise hold back all the later ones.
    while (Cur.Cmd >= 0 && Cur.Cmd < cmd) {
      ++Index;
      Load();
    }
    if (Cur.Cmd >= 0 && cmd == Cur.Cmd) {
      Inside = true;
      changed = true;
    }
    return;
  }
  const uint32_t kind = Cur.Kind;
  ++Index;
  Load();
  if (Cur.Cmd != cmd) {
    Inside = false;
    changed = true;
  } else if (Cur.Kind != kind) {
    changed = true;
  }
}
