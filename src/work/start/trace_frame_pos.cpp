// Where a trace frame starts on the machine, and the run-up ahead of a raster line.

#include <cstdio>
#include <mutex>

#include "common/frame/message_boxes.h"
#include "common/texts/string_table.h"
#include "trace/frame_set.h"
#include "trace/frames/frame.h"
#include "trace/trace_kinds.h"
#include "work/start/assign_offsets.h"

namespace {

bool IsTraceKind(int32_t kind) { return kind >= 0 && kind < TRACE_KIND_COUNT; }

}  // namespace

// The frame's own start point plus the contrast shift of the slot: start (100, 40) with shift (5,
// -2) gives (105, 38). The kind is checked before it indexes Lists, and the lock is released
// before the message is shown. On failure out keeps its old value.
int GetTraceFramePos(int slot, int32_t traceKind, int32_t frame, TStepPt& out) {
  int32_t start[2] = {0, 0}, end[2] = {0, 0};
  bool found = false;
  if (IsTraceKind(traceKind)) {
    std::lock_guard lock(gFrameSet.Lock);
    found = gFrameSet.Lists[traceKind].GetFramePoints(frame, start, end) != 0;
  }
  if (!found) {
    char text[256];
    std::snprintf(text, sizeof text, LoadStr(766).c_str(), frame, traceKind,
                  TraceName(traceKind));
    ErrorWin(text);
    return 0;
  }
  const TStepPt shift = GetContrastShift(slot);
  out = {start[0] + shift.x, start[1] + shift.y};
  return 1;
}

// The run-up is signed by the line's direction: with RampSteps 50 a forward line gives 50, a
// backward one -50. Other traces and other frame kinds give 0 and still succeed.
int GetTraceFrameStep(int32_t traceKind, int32_t frame, int32_t& step) {
  step = 0;
  if (traceKind != TR_BMP) return 1;
  std::lock_guard lock(gFrameSet.Lock);
  TFrame f{};
  if (!gFrameSet.Lists[TR_BMP].GetFrame(frame, f)) return 0;
  if (f.kind == FRM_LINE) step = (f.flags & FRF_FWD) ? gFrameSet.RampSteps : -gFrameSet.RampSteps;
  return 1;
}
