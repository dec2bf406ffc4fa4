/*
 * Scans the raster list forward with the lock held across both the state check and the loop; a
 * negative start counts as 0.
 */
#include "trace/frames/next_line_frame.h"

#include <mutex>

#include "trace/frame_set.h"
#include "trace/frames/frame.h"
#include "trace/trace_kinds.h"

int FindNextLineFrame(int from) {
  std::lock_guard lock(gFrameSet.Lock);
  if (gFrameSet.State != TRS_READY) return from;
  const TFrameList& list = gFrameSet.Lists[TR_BMP];
  const int count = list.GetCount();
  for (int i = from < 0 ? 0 : from; i < count; ++i) {
    TFrame f{};
    if (list.GetFrame(i, f) && f.kind == FRM_LINE) return i;
  }
  return count;
}
