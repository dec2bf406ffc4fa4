/*
 * Chooses the zero point for a click by measuring the distance to every candidate and keeping the
 * nearest. Without snapping, or when nothing is near enough, the click itself comes back with
 * anchor 0.
 */
#include "views/layout/zero_snap.h"

#include <cmath>

namespace {

constexpr double SNAP_PIXELS = 15.0;

}  // namespace

TSnapPoint ZeroAnchorPoint(int index, int64_t w, int64_t h) {
  switch (index) {
    case 1: return {0, h};
    case 2: return {w, 0};
    case 3: return {w, h};
    case 4: return {w / 2, h / 2};
    case 5: return {w / 2, 0};
    case 6: return {0, h / 2};
    case 7: return {w / 2, h};
    case 8: return {w, h / 2};
    default: return {0, 0};
  }
}

TZeroPick PickZeroPoint(int64_t x, int64_t y, bool snap, const TZeroSnapInput& in) {
  TZeroPick pick{0, x, y};
  if (!snap || in.Scale <= 0) return pick;
  // Candidates are in micrometres and the click in work units, 16 to the micrometre.
  const double cx = static_cast<double>(x) / 16.0, cy = static_cast<double>(y) / 16.0;
  double best = -1;
  int bestIndex = -1;
  TSnapPoint bestPoint;
  auto consider = [&](int index, TSnapPoint p) {
    const double d = std::hypot(static_cast<double>(p.X) - cx, static_cast<double>(p.Y) - cy);
    if (best < 0 || d < best) {
      best = d;
      bestIndex = index;
      bestPoint = p;
    }
  };
  for (int i = 0; i < ZERO_ANCHORS; ++i) consider(i, ZeroAnchorPoint(i, in.WorkpieceW, in.WorkpieceH));
  for (const TSnapPoint& p : in.Others) consider(-1, p);
  // The distance goes back to work units and then to pixels: at Scale 0.01, 93 micrometres make
  // 14.88 pixels and snap, 94 make 15.04 and do not.
  if (best < 0 || best * 16.0 * in.Scale > SNAP_PIXELS) return pick;
  if (bestIndex >= 0) return {bestIndex, 0, 0};
  return {0, bestPoint.X * 16, bestPoint.Y * 16};
}
