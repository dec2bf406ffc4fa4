/*
 * Turns contour points into frames of motor steps and measures the resulting path.
 * ContourToTracePath first collects the scale and offsets in a TContPlacement, then writes a start
 * frame, the moves and an end frame under the trace lock, and lastly has the time estimated with
 * the lock released. The trace's stop flag is looked at on entry and after each point; once it is
 * set the list is cleared and the result is 0.
 */
#include "work/frames/contour_trace_path.h"

#include <cmath>
#include <cstdlib>
#include <mutex>

#include "common/frame/state_queries.h"
#include "common/math/rounding.h"
#include "common/options/options_record.h"
#include "common/units/step_units.h"
#include "toolpath/model/toolpath.h"
#include "toolpath/time/vec_time.h"
#include "trace/frame_set.h"
#include "trace/frames/frame_list.h"
#include "trace/raster/bmp_trace.h"
#include "trace/trace_kinds.h"
#include "work/start/assign_offsets.h"

namespace {

// The longest move a frame takes: the controller moves by signed 16-bit steps.
constexpr int64_t kContFrameMaxSteps = 32765;

struct TContPlacement {
  int64_t stepX = 1, stepY = 1;  // 1/16000 mm per motor step
  int32_t offX = 0, offY = 0;    // ContourRect's left and top in steps
  int32_t markX = 0, markY = 0;  // the sensor's offset in steps
  int32_t adjX = 0, adjY = 0;    // the toolpath's origin in steps
};

// The step lengths fall back to 1 because they are divisors. The rectangle's corner is added only
// for an engraving contour traced on a map; points given in micrometres are already workpiece
// positions.
TContPlacement ContPlacementOf(const TBmpTrace* trace) {
  TContPlacement p;
  p.stepX = GetAxisStepLen(0) > 0 ? GetAxisStepLen(0) : 1;
  p.stepY = GetAxisStepLen(1) > 0 ? GetAxisStepLen(1) : 1;
  if (trace && IsEngraveMode()) {
    std::lock_guard lock(gFrameSet.Lock);
    p.offX = static_cast<int32_t>(gFrameSet.ContourRect.left / p.stepX);
    p.offY = static_cast<int32_t>(gFrameSet.ContourRect.top / p.stepY);
  }
  const TStepPt mark = GetMarkerOffset(TR_CONT, true);
  p.markX = mark.x;
  p.markY = mark.y;
  if (trace && trace->TraceMode != 0) {
    // A toolpath map runs y upwards, as the machine does; the sensor's offset is y-down.
    p.markY = -p.markY;
    // Min is negated here and ContPointToSteps subtracts the result, so the toolpath's minimum is
    // in effect added back to each point.
    p.adjX = gToolpath.LenToSteps(-int64_t{gToolpath.Min[0]} * 16, 0);
    p.adjY = gToolpath.LenToSteps(-int64_t{gToolpath.Min[1]} * 16, 1);
  }
  return p;
}

// Three scales meet here. Without a trace, 1000 micrometres at 80 units per step are 16000 / 80 =
// 200 steps; a toolpath map counts whole steps per cell; a picture's map goes by its cell size.
// The sums stay in 64 bits until the offsets are in.
Txy ContPointToSteps(const TBmpTrace* trace, const TContPlacement& p, const Txy& pt) {
  int64_t x, y;
  if (!trace) {
    x = int64_t{pt.x} * 16 / p.stepX;
    y = int64_t{pt.y} * 16 / p.stepY;
  } else if (trace->TraceMode != 0) {
    x = int64_t{pt.x} * trace->CellsPerStepX - p.adjX;
    y = int64_t{pt.y} * trace->CellsPerStepY - p.adjY;
  } else {
    x = trace->CellToStepsX(pt.x);
    y = int64_t{pt.y} * trace->CellSize / p.stepY;
  }
  return {static_cast<int32_t>(x - p.markX + p.offX), static_cast<int32_t>(y - p.markY + p.offY)};
}

TFrame ContFrame(int16_t kind, uint16_t flags, int32_t x, int32_t y, int32_t dx, int32_t dy) {
  TFrame f{};
  f.kind = kind;
  f.flags = flags;
  f.x = x;
  f.y = y;
  f.dx = dx;
  f.dy = dy;
  return f;
}

bool ContStopped(const TBmpTrace* trace) { return trace && trace->IsStopped(); }

}  // namespace

int ContourToTracePath(TFrameList& list, const TBmpTrace* trace, const std::vector<Txy>& contour,
                       double& lenMm, int32_t& timeMs, double feedMmS) {
  if (ContStopped(trace)) {
    // Whatever the list held belongs to a contour the user no longer wants.
    std::lock_guard lock(gFrameSet.Lock);
    list.Clear();
    return 0;
  }
  if (contour.size() < 2 || list.kind == TR_VEC || !list.HasArray()) return 0;
  // The returns above leave both outputs as the caller set them.
  lenMm = 0;
  timeMs = 0;
  const TContPlacement place = ContPlacementOf(trace);
  bool stopped = false;
  {
    std::lock_guard lock(gFrameSet.Lock);
    const Txy first = ContPointToSteps(trace, place, contour[0]);
    list.SetFrame(0, ContFrame(FRM_START, 0, first.x, first.y, first.x, first.y));
    int n = 1;
    int32_t curX = first.x, curY = first.y;
    // Each move is stored with its end point and its distance from the previous one, so curX and
    // curY must advance with every frame written.
    const auto addMove = [&](int32_t x, int32_t y) {
      list.SetFrame(n++, ContFrame(FRM_MOVE, FRF_VEC, x, y, x - curX, y - curY));
      curX = x;
      curY = y;
    };
    for (size_t i = 1; i < contour.size() && !stopped; ++i) {
      const Txy pt = ContPointToSteps(trace, place, contour[i]);
      const int64_t dx = int64_t{pt.x} - curX, dy = int64_t{pt.y} - curY;
      if (dx != 0 || dy != 0) {
        // The length is summed from the uncut move, so cutting it below adds no rounding.
        lenMm += GetFrameLenMm(ContFrame(FRM_MOVE, FRF_VEC, pt.x, pt.y, static_cast<int32_t>(dx),
                                         static_cast<int32_t>(dy)));
        const int64_t d = RoundToInt(std::sqrt(double(dx) * dx + double(dy) * dy));
        if (std::llabs(d) > kContFrameMaxSteps) {
          // A move of 40000 steps gives 40000 / 32765 + 1 = 2 parts, with one point put in at
          // 20000; the addMove after the loop makes the last part. dx and dy still hold the whole
          // move although addMove shifts curX and curY, so the points are counted from its true
          // start.
          const int64_t parts = d / kContFrameMaxSteps + 1;
          for (int64_t m = 1; m < parts; ++m)
            addMove(static_cast<int32_t>(pt.x - dx + m * dx / parts),
                    static_cast<int32_t>(pt.y - dy + m * dy / parts));
        }
        addMove(pt.x, pt.y);
      }
      stopped = ContStopped(trace);
    }
    list.SetFrame(n, ContFrame(FRM_END, 0, curX, curY, 0, 0));
    if (stopped) {
      list.Clear();
      return 0;
    }
    // The estimate below is handed only the list and a frame range, so the feed has to be in the
    // list by then.
    list.feed = feedMmS;
  }
  // The estimate may show a planner error: it runs without the trace lock.
  const int last = list.GetCount() - 1;
  const int result =
      XOptions.BoardIC == 0 ? DoVectorsTime_Q4(0, last, &list) : DoVectorsTime(0, last, &list);
  if (result) timeMs = static_cast<int32_t>(gVecTime.TimeSec * 1000);
  return result;
}
