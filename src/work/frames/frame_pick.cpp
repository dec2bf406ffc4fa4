/*
 * Turns a clicked pixel into motor steps and finds the frame there. PixelToFrameSteps comes first,
 * because PickFrame compares its point directly with the frames' step coordinates. The search
 * walks the list once: a raster line holding the point ends it, even after a move was found, while
 * moves only keep the best distance so far. That distance has no limit, so a far click still picks
 * a move.
 */
#include "work/frames/frame_pick.h"

#include <algorithm>
#include <limits>

#include "common/math/geometry.h"
#include "common/motion/step_dividers.h"
#include "common/units/step_units.h"
#include "raster/material/layer_pixels.h"
#include "raster/material/material.h"
#include "trace/frames/frame.h"

namespace {

constexpr int16_t kPickScanKind = 5;

bool PickCompetesByDistance(const TFrame& f) {
  return (f.kind == FRM_MOVE && (f.flags & FRF_VEC)) || f.kind == kPickScanKind;
}

}  // namespace

bool PixelToFrameSteps(int px, int py, const TMaterial& curMat, int32_t& x, int32_t& y) {
  const int stepLenX = GetAxisStepLen(AXIS_X);
  if (curMat.CpStep <= 0 || stepLenX <= 0) return false;
  const int64_t fine = int64_t{px} * curMat.CpStep;
  // Whole steps toward minus infinity, so that a point left of the origin stays left of it.
  int64_t q = fine / stepLenX;
  // Division truncates toward zero: fine -5 with step length 10 gives 0, lowered here to -1.
  if (fine % stepLenX != 0 && fine < 0) --q;
  x = static_cast<int32_t>(std::clamp<int64_t>(q, std::numeric_limits<int32_t>::min(),
                                               std::numeric_limits<int32_t>::max()));
  y = LayerPixelsToSteps(py, curMat);
  return true;
}

int PickFrame(const TFrameList& list, int32_t x, int32_t y) {
  const int count = list.GetCount();
  if (count < 2) return -1;
  const TPoint3d p{static_cast<double>(x), static_cast<double>(y), 0};
  int best = -1;
  double bestDist = std::numeric_limits<double>::infinity();
  for (int i = 1; i < count; ++i) {
    TFrame f{};
    int32_t start[2], end[2];
    // An unreadable frame is passed over and does not end the search.
    if (!list.GetFrame(i, f) || !list.GetFramePoints(i, start, end)) continue;
    if (f.kind == FRM_LINE) {
      if (start[1] == y && x >= std::min(start[0], end[0]) && x <= std::max(start[0], end[0]))
        return i;
      continue;
    }
    if (!PickCompetesByDistance(f)) continue;
    const double d = DistPointToSegment3D(p, {double(start[0]), double(start[1]), 0},
                                          {double(end[0]), double(end[1]), 0});
    // Strictly less: of two moves equally far away, the earlier in the list stays.
    if (d < bestDist) {
      bestDist = d;
      best = i;
    }
  }
  return best;
}
