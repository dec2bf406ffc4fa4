/*
 * Works out selection rectangles in whole numbers: ordering corners, clipping, holding a ratio,
 * testing the minimum size, trimming to content and scaling. Rectangles are half-open, so right
 * and bottom lie one past the last pixel. Moving a rectangle inside and locking its proportion
 * both rely on ordered corners, so NormalizeRect has to come first there. The layer-based tests
 * look their layer up through LayerOf, and nothing here stores a selection.
 */
#include "views/selection/selection_rules.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <utility>

#include "document/doc/kwelt_doc.h"
#include "document/layers/layer_table.h"
#include "raster/material/comb_layer.h"
#include "raster/material/layer_pixels.h"
#include "raster/pictures/img_buf.h"
#include "raster/pictures/pixel_view.h"
#include "views/selection/selection.h"

bool NormalizeRect(TRect& r) {
  bool swapped = false;
  if (r.left > r.right) {
    std::swap(r.left, r.right);
    swapped = true;
  }
  if (r.top > r.bottom) {
    std::swap(r.top, r.bottom);
    swapped = true;
  }
  return swapped;
}

bool IsRectEmpty(const TRect& r) { return r.left == r.right || r.top == r.bottom; }

namespace {

// Moves [lo, hi) back into [0, bound) keeping its length where it fits.
void MoveInside(int32_t& lo, int32_t& hi, int32_t bound) {
  // The upper bound goes first. With bound 100, [90, 130) becomes [60, 100), while the overlong
  // [-10, 120) becomes [-30, 100) and then the whole [0, 100).
  if (hi > bound) {
    const int64_t shift = static_cast<int64_t>(hi) - bound;
    hi = bound;
    lo = static_cast<int32_t>(lo - shift);
  }
  if (lo < 0) {
    const int64_t shift = -static_cast<int64_t>(lo);
    lo = 0;
    hi = static_cast<int32_t>(std::min<int64_t>(hi + shift, bound));
  }
}

// Null when there is no table, the slot is out of range or the slot is unused; the current slot
// passes the same checks.
const TLayer* LayerOf(int layer) {
  if (!gLayers) return nullptr;
  const int slot = layer == -1 ? gLayers->CurSlot : layer;
  if (slot < 0 || slot >= MAX_N_LAYERS) return nullptr;
  const TLayer& l = gLayers->GetLyr(slot);
  return l.IsUsed() ? &l : nullptr;
}

}  // namespace

int ClipRectToBounds(TRect& r, int width, int height, bool move) {
  const TRect was = r;
  // std::clamp needs its lower limit not above the upper one, so negative sizes count as 0.
  width = std::max(width, 0);
  height = std::max(height, 0);
  if (move) {
    MoveInside(r.left, r.right, width);
    MoveInside(r.top, r.bottom, height);
  }
  r.left = std::clamp(r.left, 0, width);
  r.right = std::clamp(r.right, 0, width);
  r.top = std::clamp(r.top, 0, height);
  r.bottom = std::clamp(r.bottom, 0, height);
  return r == was ? 0 : 1;
}

int ClipSelRect(TRect& r, int layer, bool move, bool workpiece) {
  // Without a picture the size stays 0 × 0, which clips the rectangle to an empty one at the
  // origin.
  int width = 0, height = 0;
  if (workpiece) {
    const TStoneInfo stone = gDoc ? gDoc->Stone : TStoneInfo();
    width = stone.Width;
    height = stone.Height;
  } else if (const TLayer* l = LayerOf(layer); l && l->Img.Pixels) {
    width = l->Img.Width;
    height = l->Img.Height;
  }
  return ClipRectToBounds(r, width, height, move);
}

void ApplyProportionLock(TRect& r, double k, bool movesLeft, bool movesTop) {
  const int64_t w = static_cast<int64_t>(r.right) - r.left;
  const int64_t h = static_cast<int64_t>(r.bottom) - r.top;
  // Written as !(k > 0) so that a NaN ratio is turned away too.
  if (w == 0 || h == 0 || !(k > 0)) return;
  // The lock only shrinks. With k = 0.5, 300 × 100 becomes 200 × 100, while 100 × 100 would need
  // width 200 and so becomes 100 × 50.
  const double newW = static_cast<double>(h) / k;
  if (newW <= static_cast<double>(w)) {
    const int32_t nw = static_cast<int32_t>(newW);
    if (movesLeft)
      r.left = r.right - nw;
    else
      r.right = r.left + nw;
    return;
  }
  const double newH = static_cast<double>(w) * k;
  if (newH <= static_cast<double>(h)) {
    const int32_t nh = static_cast<int32_t>(newH);
    if (movesTop)
      r.top = r.bottom - nh;
    else
      r.bottom = r.top + nh;
  }
}

int IsSelRectTooSmall(const TRect& r, int layer) {
  TRect n = r;
  NormalizeRect(n);
  int64_t w = static_cast<int64_t>(n.right) - n.left;
  int64_t h = static_cast<int64_t>(n.bottom) - n.top;
  if (w == 0 || h == 0) return 1;
  if (layer == SEL_WORK_UNITS) return w < 16000 || h < 16000 ? 1 : 0;
  const TLayer* l = LayerOf(layer);
  // Without a usable layer there is no pixel size to compare with, so only an empty rectangle
  // counts as too small.
  if (!l) return 0;
  const int cell = UsesCombLayer(l->Material);
  w *= cell;
  h *= cell;
  return w < MmToLayerPixels(LYR_PIX_X, 1.0, l->Material) ||
                 h < MmToLayerPixels(LYR_PIX_Y, 1.0, l->Material)
             ? 1
             : 0;
}

int ShrinkRectToContent(TRect& r, const TImgBuf& picture) {
  if (!picture.Pixels) return 0;
  TRect s = r;
  NormalizeRect(s);
  ClipRectToBounds(s, picture.Width, picture.Height, false);
  // Compared with the rectangle as passed in, so reordering or clipping alone also returns 1.
  const TRect was = r;
  // The limits start inside out; if no row has content, bottom stays at or above top and the
  // result is empty.
  int32_t top = s.bottom, bottom = s.top, left = s.right, right = s.left;
  const TPixelView view = PixelViewOf(picture);
  for (int32_t y = s.top; y < s.bottom; ++y) {
    // The view's rows run from the bottom: in a picture 10 high, y = 0 reads row 9.
    const size_t base = view.RowOffset(picture.Height - 1 - y);
    int32_t first = s.left;
    while (first < s.right && view.Get(base + static_cast<size_t>(first)) == 0) ++first;
    if (first == s.right) continue;
    // This backward search needs no limit, since the pixel at first is known not to be 0.
    int32_t last = s.right - 1;
    while (view.Get(base + static_cast<size_t>(last)) == 0) --last;
    top = std::min(top, y);
    bottom = y + 1;
    left = std::min(left, first);
    right = std::max(right, last + 1);
  }
  if (bottom <= top)
    r = TRect{s.left, s.top, s.left, s.top};
  else
    r = TRect{left, top, right, bottom};
  return r == was ? 0 : 1;
}

TRect ScaleRectRounded(const TRect& r, int num, int den) {
  if (den == 0) return r;
  const auto scale = [num, den](int32_t v) {
    // Halves round on the magnitude, and the sign is put back afterwards: 5 × 1 / 2 gives (10 + 2)
    // / 4 = 3, and -5 gives -3.
    const int64_t p = static_cast<int64_t>(v) * num;
    const int64_t d = den < 0 ? -static_cast<int64_t>(den) : den;
    const int64_t q = (std::llabs(p) * 2 + d) / (2 * d);
    return static_cast<int32_t>(((p < 0) != (den < 0)) ? -q : q);
  };
  return TRect{scale(r.left), scale(r.top), scale(r.right), scale(r.bottom)};
}
