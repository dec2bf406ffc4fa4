/*
 * Packs each change into one invalidation request for the frame's work view. The two middle values
 * hold a position or a range, the last one the trace id, or -1 where the request has none.
 */
#include "work/monitor/work_view_marks.h"

#include <algorithm>
#include <mutex>

#include "link/worker/work_thread.h"
#include "trace/frame_set.h"
#include "work/frame/work_frame.h"

void InvalidateToolMarker(int32_t x, int32_t y) {
  WorkFrame().InvalidateWorkView({WVA_MARKER, x, y, -1});
}

void InvalidateRows(int32_t y0, int32_t y1) {
  WorkFrame().InvalidateWorkView({WVA_ROWS, std::min(y0, y1), std::max(y0, y1), -1});
}

void InvalidateFrame(int32_t traceId, int32_t frame) {
  if (frame < 0) return;
  WorkFrame().InvalidateWorkView({WVA_FRAME, frame, frame, traceId});
}

void InvalidateFrameLines(int32_t traceId, int32_t oldFrame, int32_t newFrame) {
  // The id indexes the array of lists below, so it is checked first.
  if (traceId < 0 || traceId >= TRACE_KIND_COUNT) return;
  int32_t oldLine = -1, newLine = -1;
  {
    std::lock_guard lock(gFrameSet.Lock);
    const TFrameList& list = gFrameSet.Lists[traceId];
    oldLine = list.FrameToLine(oldFrame);
    newLine = list.FrameToLine(newFrame);
  }
  // A change within one line, such as 5 to 5, marks nothing.
  if (oldLine < 0 || oldLine >= newLine) return;
  WorkFrame().InvalidateWorkView({WVA_LINES, oldLine, newLine, traceId});
}

TStepPt TracePointToDisplay(int32_t x, int32_t y) {
  std::lock_guard lock(gWorkThread.WorkLock);
  // Point x 100 with frame offset 30 and marker offset 10 gives 120.
  return {x + gWorkOffsets.PtOfsFrame.x - gWorkOffsets.PtOfsMarker.x,
          y + gWorkOffsets.PtOfsFrame.y - gWorkOffsets.PtOfsMarker.y};
}
