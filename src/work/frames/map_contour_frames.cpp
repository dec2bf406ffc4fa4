/*
 * Turns a map's outline into the TR_CONT frames. The map walks and reshapes its own contour step
 * by step, and the result is then converted into the shared frame list.
 */
#include "work/frames/map_contour_frames.h"

#include <mutex>

#include "common/options/options_record.h"
#include "trace/frame_set.h"
#include "trace/raster/bmp_trace.h"
#include "trace/raster/contour_step.h"
#include "trace/trace_kinds.h"
#include "work/frames/contour_trace_path.h"

namespace {
constexpr int kContourWalkLimit = 4000000;
constexpr double kContourTolMm = 2.0;
}  // namespace

int MapContourToFrames(TBmpTrace& map, bool cornerMode, int32_t nearX, int32_t nearY) {
  Txy start;
  map.FindStartPixel(start);
  // A failed walk returns before the list is emptied, so the earlier frames stay.
  if (!map.MakeContour(start, nullptr, kContourWalkLimit)) return 0;
  map.RemoveStraightRuns();
  map.SimplifyContour(kContourTolMm, cornerMode ? 1 : 0);
  map.RotateToNearest(nearX, nearY, ContourStepMkm());
  map.SplitLongSegments();
  TFrameList& list = gFrameSet.Lists[TR_CONT];
  {
    std::lock_guard lock(gFrameSet.Lock);
    list.kind = TR_CONT;
    list.InitArray();
  }
  double lenMm = 0;
  int32_t timeMs = 0;
  const int result =
      ContourToTracePath(list, &map, map.Contour, lenMm, timeMs, XOptions.VContour / 60.0);
  // The lock is not held here during the conversion; the totals are stored even when result is 0.
  std::lock_guard lock(gFrameSet.Lock);
  gFrameSet.ContLenMm = lenMm;
  gFrameSet.ContTimeMs = timeMs;
  return result;
}
