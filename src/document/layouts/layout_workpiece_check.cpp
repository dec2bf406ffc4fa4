/*
 * Tests a workpiece record against fixed limits, the layer-record count and the view's zoom range,
 * and answers 1 or 0. The order matters in one place: n is checked before the selection mask,
 * because the shift that bounds the mask depends on it.
 */
#include "document/layouts/layout_workpiece_check.h"

#include "document/layers/layer_flags.h"
#include "document/seams/view_services.h"

namespace {

// Lengths are in 1/16000 mm, so the smallest workpiece side is 1 mm and kMaxCoord is 2500 mm.
constexpr int32_t kMinStoneSize = 16000;
constexpr int32_t kMaxCoord = 40000000;
constexpr int32_t kMaxPsdPixels = 30000;
constexpr int32_t kMaxPsdStep = 12800;
constexpr int32_t kMaxShape = 2;
constexpr int32_t kMaxZeroKind = 8;
constexpr int32_t kWholeLayout = -2;

bool In(int32_t v, int32_t lo, int32_t hi) { return v >= lo && v <= hi; }

bool IsSlot(int32_t v) { return In(v, 0, MAX_N_LAYERS - 1); }

bool IsRectInRange(const TRect& r) {
  if (r.left == 0 && r.top == 0 && r.right == 0 && r.bottom == 0) return true;
  return In(r.left, 0, kMaxCoord) && In(r.top, 0, kMaxCoord) && In(r.right, 0, kMaxCoord) &&
         In(r.bottom, 0, kMaxCoord) && r.left <= r.right && r.top <= r.bottom;
}

}  // namespace

int CheckWorkpieceRecord(const TLayoutWorkpiece& rec, int n) {
  const bool fields =
      In(rec.Shape, 0, kMaxShape) && In(rec.ZeroKind, 0, kMaxZeroKind) &&
      In(rec.Width, kMinStoneSize, kMaxCoord) && In(rec.Height, kMinStoneSize, kMaxCoord) &&
      In(rec.ZeroX, -kMaxCoord, kMaxCoord) && In(rec.ZeroY, -kMaxCoord, kMaxCoord) &&
      In(rec.ContourOfsX, -kMaxCoord, kMaxCoord) && In(rec.ContourOfsY, -kMaxCoord, kMaxCoord) &&
      In(rec.PsdContourLeft, 0, kMaxPsdPixels) && In(rec.PsdContourTop, 0, kMaxPsdPixels) &&
      In(rec.PsdWidth, 0, kMaxPsdPixels) && In(rec.PsdHeight, 0, kMaxPsdPixels) &&
      In(rec.PsdStep, 0, kMaxPsdStep) && IsSlot(rec.CurLayer) &&
      (IsSlot(rec.SelLayer) || rec.SelLayer == kWholeLayout);
  if (!fields || n < 0 || n > MAX_N_LAYERS) return 0;
  // The one is 64 bits wide and n is already known to lie within 0 to MAX_N_LAYERS. With n = 3
  // positions is 8, so masks 0 to 7 pass and 8 fails; with n = 0 just the empty mask and all ones
  // pass.
  const uint64_t positions = uint64_t{1} << n;
  if (rec.SelMask >= positions && rec.SelMask != 0xffffffffu) return 0;
  if ((rec.LockedMask & ~ALL_LAYERS_MASK) != 0) return 0;
  if (!IsRectInRange(rec.SelRect)) return 0;
  IViewServices& view = ViewServices();
  if (rec.Zoom < view.GetMinZoom() || rec.Zoom > view.GetMaxZoom()) return 0;
  return rec.ScrollX >= 0 && rec.ScrollY >= 0 ? 1 : 0;
}
