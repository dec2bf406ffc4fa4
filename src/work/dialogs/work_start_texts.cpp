/*
 * Collects the start dialog's lines in one pass. The machine's end position and the work offsets
 * are copied under the work lock first, and the later lines are computed from these copies, the
 * workpiece zero, the current layer and the trace. Positions in steps go through StepsToMm per
 * axis, the layer's place through its own unit, and both end in FormatMm, which converts to inches
 * if set.
 */
#include "work/dialogs/work_start_texts.h"

#include <cstdio>
#include <mutex>

#include "common/options/options_record.h"
#include "common/texts/string_table.h"
#include "common/units/step_units.h"
#include "link/work_state/work_offsets.h"
#include "document/layers/layer_table.h"
#include "link/worker/work_thread.h"
#include "trace/frame_set.h"
#include "trace/trace_kinds.h"

namespace {

std::string FormatMm(const char* format, double x, double y) {
  // The inputs are mm: with inches on, 50.8 is divided by 25.4 and printed as 2.000.
  const double scale = XOptions.IsInches ? 25.4 : 1.0;
  char text[160];
  std::snprintf(text, sizeof text, format, x / scale, y / scale);
  return text;
}

std::string Format(const char* format, int x, int y) {
  return FormatMm(format, StepsToMm(x, 0), StepsToMm(y, 1));
}

constexpr int MSG_WORKPIECE_ZERO = 767;
constexpr double UNITS_PER_MM = 16000.0;

// The start of the frame in trace steps; false when the trace has no such frame.
bool FrameStart(int32_t traceId, int32_t frame, int32_t start[2]) {
  // The id indexes Lists below, so one out of range must leave here.
  if (traceId < 0 || traceId >= TRACE_KIND_COUNT) return false;
  int32_t end[2];
  std::lock_guard lock(gFrameSet.Lock);
  return gFrameSet.Lists[traceId].GetFramePoints(frame, start, end) != 0;
}

}  // namespace

TWorkStartDlgTexts MakeWorkStartDlgTexts(const TWorkStartDlgRequest& req) {
  TWorkStartDlgTexts t;
  t.Title = XOptions.IsInches ? "Move start, inch" : "Move start, mm";
  int32_t x = 0, y = 0;
  TWorkOffsets ofs;
  {
    std::lock_guard lock(gWorkThread.WorkLock);
    x = gWorkThread.Results.MCmdEndCoords.State.X;
    y = gWorkThread.Results.MCmdEndCoords.State.Y;
    ofs = gWorkOffsets;
  }
  t.Position = Format(" Current position: x = %.3lf, y = %.3lf", x, y);
  const TWpz zero = WorkFrame().GetWZero();
  // Compared in whole steps, so a position that merely prints the same as the zero point gets no
  // remark.
  if (x == zero.X && y == zero.Y) t.Position += " (" + LoadStr(MSG_WORKPIECE_ZERO) + ")";
  t.WZero = Format("1)  workpiece zero:  x = %.3lf, y = %.3lf", zero.X, zero.Y);
  const TLayer* layer = gLayers ? gLayers->GetLyrAt(-1) : nullptr;
  const int32_t lx = layer ? layer->X : 0;
  const int32_t ly = layer ? layer->Y : 0;
  // A layer at 32000 units lies at 2 mm; without a layer both coordinates are 0.
  t.Offset = FormatMm("2)  picture layout on workpiece:  x = %.3lf, y = %.3lf", lx / UNITS_PER_MM,
                      ly / UNITS_PER_MM);
  t.OffsetEnabled = lx != 0 || ly != 0;
  const int32_t frame = req.StartFrame < 1 ? 1 : req.StartFrame;
  char head[48];
  std::snprintf(head, sizeof head, "3)  start frame: #%d", frame);
  t.StartFrame = head;
  int32_t start[2];
  if (FrameStart(req.TraceId, frame, start)) {
    // Moves the frame's point by the image and probe offsets and makes it relative to the
    // workpiece zero: 100 + 500 + 20 - 300 gives 320 steps.
    const int32_t sx = start[0] + ofs.PtImgSteps.x + ofs.PtProbeSteps.x - ofs.PtWpzSteps.x;
    const int32_t sy = start[1] + ofs.PtImgSteps.y + ofs.PtProbeSteps.y - ofs.PtWpzSteps.y;
    t.StartFrame += Format(", x = %.3lf, y = %.3lf", sx, sy);
  }
  return t;
}
