/*
 * Turns the grid's position and the machine mode into step coordinates, and absolute target points
 * into timed frames. The builder keeps the current position, derives each frame's displacement
 * from it, and adds up time and length as it stores the frame. Every kind of frame goes through
 * the same private method, so range check, timing and position stay consistent. Once the list is
 * complete, a last pass flags the moves that run over the row before them.
 */
#include "surface/build/scan_trace_frames.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "common/frame/state_queries.h"
#include "common/math/rounding.h"
#include "common/motion/step_dividers.h"
#include "common/motion/timer_periods.h"
#include "common/options/options_record.h"
#include "common/units/step_units.h"
#include "surface/build/scan_trace.h"
#include "surface/grid/scan_grid.h"
#include "surface/grid/scan_offset.h"
#include "trace/frames/frame_list.h"
#include "trace/raster/bmp_trace.h"
#include "trace/step_grid.h"

namespace {

constexpr int16_t kTraceMoveKind = 2, kTraceScanKind = 5;

struct TXRange {
  int64_t Lo = 0, Hi = 0;
};

// A frame holds its end point and displacement, so its start is x - dx; the ends are then ordered,
// as a frame may run leftwards.
TXRange FrameXRange(const TFrame& f) {
  const int64_t a = int64_t{f.x} - f.dx, b = f.x;
  return {std::min(a, b), std::max(a, b)};
}

// Length of the common part, negative when there is a gap. A lone point against a real range gets
// 1 extra, so a straight move down at X 100 scores 1 on a row from 0 to 500, above the 0 of merely
// touching ranges.
int64_t RangeOverlap(const TXRange& a, const TXRange& b) {
  const bool pa = a.Lo == a.Hi, pb = b.Lo == b.Hi;
  return std::min(a.Hi, b.Hi) - std::max(a.Lo, b.Lo) + (pa != pb ? 1 : 0);
}

}  // namespace

int32_t TScanTraceGeometry::SnapX(int32_t x) const {
  return Snap ? SnapToStepGrid(x, AXIS_X, XOptions) : x;
}

TScanTraceGeometry MakeScanTraceGeometry() {
  const TScanGrid& g = gScanGrid;
  TScanTraceGeometry geo;
  const TScanOffset ofs = GetScanOffset();
  geo.OfsX = ofs.XSteps;
  geo.OfsY = IsMillMode() ? -ofs.YSteps : ofs.YSteps;
  geo.Snap = IsEngraveMode();
  const int32_t stepLenX = GetAxisStepLen(AXIS_X);
  // Converts to motor steps: a left of 32000 with a step length of 80 is step 400.
  geo.Left = RoundToInt(static_cast<double>(g.Rect[0]) / stepLenX);
  geo.Top = MmToSteps(AXIS_Y, g.Rect[1] / 16000.0);
  int32_t sx = 0, sy = 0;
  // When milling, the start stays at zero and only the scan offset shifts it; otherwise the grid's
  // start point is used.
  if (!IsMillMode()) {
    sx = RoundToInt(static_cast<double>(g.StartX) / stepLenX);
    sy = MmToSteps(AXIS_Y, g.StartY / 16000.0);
  }
  geo.StartX = geo.SnapX(sx - geo.OfsX);
  geo.StartY = sy - geo.OfsY;
  // Milling sets out from zero and travels the offset in its first move, while engraving begins on
  // the start point itself.
  geo.StartX0 = IsMillMode() ? 0 : geo.StartX;
  geo.StartY0 = IsMillMode() ? 0 : geo.StartY;
  geo.MoveFlags = XOptions.IsLaserScan ? uint16_t{0} : static_cast<uint16_t>(SGF_TOUCH);
  return geo;
}

TScanTraceBuilder::TScanTraceBuilder(TFrameList& list, const TBmpTrace& timing)
    : List(list), Timing(timing), Clock(GetTimerClock(GetMainBoardIC())) {}

const TFrame& TScanTraceBuilder::Add(int16_t kind, int32_t x, int32_t y, uint16_t flags,
                                     int32_t line, bool always) {
  // The difference is taken in 64 bits and must survive the cast to int32. If not, neither list
  // nor position changes, and the caller gets the previous frame.
  const int64_t dx64 = int64_t{x} - X, dy64 = int64_t{y} - Y;
  if (dx64 != static_cast<int32_t>(dx64) || dy64 != static_cast<int32_t>(dy64)) {
    OutOfRange = true;
    return Last;
  }
  const int32_t dx = static_cast<int32_t>(dx64), dy = static_cast<int32_t>(dy64);
  // Empty frames are dropped unless forced, which is needed for those that matter for their kind
  // or flags.
  if (!always && dx == 0 && dy == 0) return Last;
  TFrame f{};
  f.kind = kind;
  f.flags = flags;
  f.x = x;
  f.y = y;
  f.line = line;
  f.dx = dx;
  f.dy = dy;
  f.dz = 0;
  int64_t ticks = 0;
  if (kind == kTraceMoveKind) {
    // Each axis that moves adds its own delay plus one tick: with a delay of 9, a diagonal move
    // gets 20 extra.
    const int k = (dx != 0 ? 1 : 0) + (dy != 0 ? 1 : 0);
    ticks = int64_t{Timing.GetMoveTime(AXIS_X, dx, false)} + Timing.GetMoveTime(AXIS_Y, dy, false) +
            int64_t{k} * (int64_t{Timing.MoveDelay} + 1);
  } else if (kind == kTraceScanKind) {
    // Only X is timed, because a row's scan runs at the Y that the move before it reached.
    ticks = int64_t{Timing.GetMoveTime(AXIS_X, dx, true)} + Timing.MoveDelay;
  }
  // The frame's own time is clamped to int, while the running total uses the full tick count.
  f.time = ClampToInt(ticks);
  if (Clock > 0) TimeMs += static_cast<double>(ticks) / Clock;
  const double mmX = std::fabs(dx * (GetAxisStepLen(AXIS_X) / 16000.0));
  const double mmY = std::fabs(StepsToMm(dy, AXIS_Y));
  LengthMm += std::sqrt(mmX * mmX + mmY * mmY);
  List.SetFrame(Count++, f);
  X = x;
  Y = y;
  Last = f;
  return Last;
}

const TFrame& TScanTraceBuilder::AddMove(int32_t x, int32_t y, uint16_t flags, bool always) {
  return Add(kTraceMoveKind, x, y, flags, 0, always);
}

const TFrame& TScanTraceBuilder::AddScan(int32_t x, int32_t y, uint16_t flags, int32_t line,
                                         bool always) {
  return Add(kTraceScanKind, x, y, flags, line, always);
}

const TFrame& TScanTraceBuilder::AddFrame(int16_t kind, int32_t x, int32_t y, uint16_t flags,
                                          int32_t line, bool always) {
  return Add(kind, x, y, flags, line, always);
}

void MarkMovesOverRows(TFrameList& list) {
  const int n = list.GetCount();
  for (int i = 1; i + 1 < n; ++i) {
    TFrame f{}, before{}, after{};
    if (!list.GetFrame(i, f) || f.kind != kTraceMoveKind || (f.dx == 0 && f.dy == 0)) continue;
    list.GetFrame(i - 1, before);
    list.GetFrame(i + 1, after);
    const TXRange r = FrameXRange(f);
    // A tie goes to the row before. A move from 100 to 400 shares 300 with a row from 0 to 500 but
    // only 50 with a next row from 350 to 900, so it is flagged.
    if (RangeOverlap(r, FrameXRange(before)) >= RangeOverlap(r, FrameXRange(after))) {
      f.flags |= SGF_OVER_ROW;
      // The frame was read into a local copy, so the flag takes effect only once it is written
      // back.
      list.SetFrame(i, f);
    }
  }
}
