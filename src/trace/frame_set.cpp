#include "trace/frame_set.h"

#include "trace/trace_kinds.h"

TFrameSet gFrameSet;

TFrameSet::TFrameSet() {
  for (int kind = 0; kind < TRACE_KIND_COUNT; ++kind) Lists[kind].kind = kind;
}

TFrameSet::~TFrameSet() = default;

bool TFrameSet::HasFrames(int kind) {
  std::lock_guard lock(Lock);
  if (kind == TR_BMP) return BmpFrameCount > 0;
  if (kind == TR_VEC) return VecFrameCount > 0;
  return false;
}
