#pragma once
// The frames of the scan grid's trace as they stand, for tests of the surface scans.

#include <mutex>
#include <vector>

#include "trace/frame_set.h"
#include "trace/trace_kinds.h"

inline std::vector<TFrame> GridTraceFrames() {
  std::lock_guard lock(gFrameSet.Lock);
  std::vector<TFrame> frames;
  const TFrameList& list = gFrameSet.Lists[TR_SGRID];
  for (int i = 0; i < list.GetCount(); ++i) {
    TFrame f{};
    list.GetFrame(i, f);
    frames.push_back(f);
  }
  return frames;
}
