/*
 * Reads samples in buffer-sized runs, Taken being the index the next run starts from.
 */
#include "views/toolpath_3d/load_sample_cursor.h"

TLoadSampleCursor::TLoadSampleCursor(IPathSource& source, const TSpindleLoadSnapshot& scale)
    : Source(source), Generation(scale.Generation) {
  Fill();
}

void TLoadSampleCursor::Fill() {
  Pos = 0;
  Held = Source.LoadSamples(Generation, Taken, Buf.data(), Buf.size());
  Taken += Held;
}

void TLoadSampleCursor::Next() {
  if (Pos >= Held) return;
  // Refilling at once means Cur is null only after an empty copy.
  if (++Pos == Held) Fill();
}

void TLoadSampleCursor::SkipBefore(int cmd) {
  while (const TSpndA* s = Cur()) {
    if (s->Cmd >= cmd) return;
    Next();
  }
}
