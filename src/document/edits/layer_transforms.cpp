/*
 * Mirrors and turns a layer along one common path, TransformLayer. Each public function supplies
 * three matching parts: the kind for a drawing, the writer for a picture, and the rule that moves
 * the work region. They must describe the same movement, or the redraw area would miss the changed
 * pixels. Vector layers use only the kind; raster layers use the other two.
 */
#include "document/edits/layer_transforms.h"

#include <functional>
#include <optional>

#include "document/edits/layer_edit_steps.h"
#include "document/layers/layer.h"
#include "document/layers/layer_table.h"
#include "raster/pictures/img_buf.h"
#include "raster/transforms/picture_writers.h"

namespace {

// Kinds of TransformVecLyr.
constexpr int VEC_TURN_CCW = 1;
constexpr int VEC_TURN_CW = 2;
constexpr int VEC_TURN_HALF = 3;
constexpr int VEC_MIRROR_X = 4;
constexpr int VEC_MIRROR_Y = 5;

TLayer* TransformedLyr(int slot) {
  if (slot < 0 || slot >= MAX_N_LAYERS || !gLayers) return nullptr;
  TLayer& l = gLayers->GetLyr(slot);
  return l.IsUsed() ? &l : nullptr;
}

// The work region over the picture, turned as the picture of w x h turns; a region over the
// whole layout stays as it is.
using TRegionMove = std::function<TRect(const TRect& r, int32_t w, int32_t h)>;
std::optional<TRect> MovedRegion(const TLayer& l, const TRegionMove& move) {
  const std::optional<TLayerRegion> region = GetLayerRegion(l);
  if (!region) return std::nullopt;
  // A region in work units is no pixel rectangle of this picture, so the move rule must not be
  // applied to it.
  if (region->WorkUnits) return region->Rect;
  return move(region->Rect, l.Img.Width, l.Img.Height);
}

int TransformLayer(int slot, bool* cancel, int vecKind, const TPictureWriter& write,
                   const TRegionMove& move) {
  if (cancel) *cancel = false;
  TLayer* l = TransformedLyr(slot);
  if (!l || l->IsRepeat()) return 0;
  // Both scale factors are 1, so the drawing is only turned or mirrored and keeps its size.
  if (l->IsVector()) return EditLayerDrawing(*l, 1, 1, vecKind) ? 1 : 0;
  if (!l->IsRaster()) return 0;
  // Found before the picture is edited, because the rule needs the old width and height.
  const std::optional<TRect> area = MovedRegion(*l, move);
  return EditLayerPicture(*l, write, cancel, area ? &*area : nullptr) ? 1 : 0;
}

}  // namespace

int FlipLayerH(int slot, bool* cancel) {
  return TransformLayer(
      slot, cancel, VEC_MIRROR_X,
      [](const std::string& path, const TImgBuf& src, bool* c) {
        return WriteMirroredFile(path, src, c);
      },
      [](const TRect& r, int32_t w, int32_t) {
        // The right edge becomes the left one, which keeps the rectangle normalised: 10..30 in a
        // width of 100 becomes 70..90.
        return TRect{w - r.right, r.top, w - r.left, r.bottom};
      });
}

int FlipLayerV(bool rotate180, int slot, bool* cancel) {
  return TransformLayer(
      slot, cancel, rotate180 ? VEC_TURN_HALF : VEC_MIRROR_Y,
      [rotate180](const std::string& path, const TImgBuf& src, bool* c) {
        // A half turn is a flip with each row mirrored as well, so one writer serves both.
        return WriteFlippedFile(path, src, rotate180, c);
      },
      [rotate180](const TRect& r, int32_t w, int32_t h) {
        return rotate180 ? TRect{w - r.right, h - r.bottom, w - r.left, h - r.top}
                         : TRect{r.left, h - r.bottom, r.right, h - r.top};
      });
}

int RotateLayer90(bool ccw, int slot, bool* cancel) {
  return TransformLayer(
      slot, cancel, ccw ? VEC_TURN_CCW : VEC_TURN_CW,
      [ccw](const std::string& path, const TImgBuf& src, bool* c) {
        return WriteRotatedFile(path, src, ccw, c);
      },
      [ccw](const TRect& r, int32_t w, int32_t h) {
        // Width and height change places. In a picture 100 wide and 50 high, the rectangle 10, 20,
        // 30, 40 (left, top, right, bottom) becomes 20, 70, 40, 90 counter-clockwise and 10, 10,
        // 30, 30 clockwise.
        return ccw ? TRect{r.top, w - r.right, r.bottom, w - r.left}
                   : TRect{h - r.bottom, r.left, h - r.top, r.right};
      });
}
