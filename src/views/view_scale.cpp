#include "views/view_scale.h"

#include <algorithm>
#include <cstdint>

#include "raster/material/comb_layer.h"
#include "common/frame/main_frame.h"
#include "common/options/options_record.h"
#include "common/math/rounding.h"

namespace {

constexpr int64_t FULL_SIZE_ZOOM = 100;

// The zoom percentage; read as unsigned, and 0 (which would shrink the picture to nothing) as
// full size.
int64_t Zoom() {
  if (!gMainFrame) return FULL_SIZE_ZOOM;
  const uint32_t zoom = static_cast<uint32_t>(XOptions.ZoomNormal);
  return zoom == 0 ? FULL_SIZE_ZOOM : int64_t{zoom};
}

int64_t Magnification(const TMaterial& m) { return std::max(UsesCombLayer(m), 1); }


// num / den, den > 0, truncated or rounded half away from zero.
int64_t Divide(int64_t num, int64_t den, bool round) {
  const int64_t q = num / den;
  const int64_t r = num % den;
  if (!round || 2 * (r < 0 ? -r : r) < den) return q;
  return num < 0 ? q - 1 : q + 1;
}

}  // namespace

int ScreenToImgRnd(int viewLen, bool round, const TMaterial& curMat) {
  return ClampToInt(Divide(int64_t{viewLen} * 100 * Magnification(curMat), Zoom(), round));
}

int ScreenToImg(int viewLen, const TMaterial& curMat) {
  return ScreenToImgRnd(viewLen, false, curMat);
}

int ImgToScreen(int imgLen, const TMaterial& curMat) {
  return ClampToInt(Divide(Zoom() * imgLen, Magnification(curMat) * 100, false));
}

void ImgRectToScreen(TRect& r, const TMaterial& curMat) {
  r.left = ImgToScreen(r.left, curMat);
  r.top = ImgToScreen(r.top, curMat);
  r.right = ImgToScreen(r.right, curMat);
  r.bottom = ImgToScreen(r.bottom, curMat);
}
