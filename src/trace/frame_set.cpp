#include "trace/frame_set.h"

#include "trace/trace_kinds.h"

TFrameSet gFrameSet;

bool TFrameSet::HasFrames(int kind) {
  std::lock_guard lock(Lock);
  if (kind == TR_BMP) return BmpFrameCount > 0;
  if (kind == TR_VEC) return VecFrameCount > 0;
  return false;
}
