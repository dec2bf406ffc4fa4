#include "trace/clip/layer_clip.h"

#include <algorithm>

#include "document/layers/layer.h"
#include "trace/clip/clip_path.h"
#include "trace/clip/order_figures.h"
#include "trace/clip/path_buf.h"

namespace {

// Overlaps up to this (a float's epsilon) are none.
constexpr double kNoOverlap = 1.1920929e-7;
// A path overlapping the outline by less than this both ways (micrometres) counts as outside.
constexpr double kTooLittle = 1000;

enum class TBoxPlace { Within, Outside, TooLittle, Across };

bool HasPath(const TLayer& l) { return l.IsUsed() && l.IsVector() && l.VecPath; }

// Places the path (its box starting at x0, y0 in the outline's coordinates) against the
// outline's bounds; ax, ay move the path's points into those coordinates.
TBoxPlace PlaceBox(const TLayer& l, double ax, double ay, TPathBuf& outline) {
  outline.Offset = {static_cast<float>(-ax), static_cast<float>(-ay)};
  const double x0 = ax + l.VecX, x1 = x0 + l.VecW;
  const double y0 = ay + l.VecY, y1 = y0 + l.VecH;
  const TRectF& b = outline.Bounds;
  const double bx1 = double(b.x) + b.width, by1 = double(b.y) + b.height;
  if (x0 >= b.x && x1 <= bx1 && y0 >= b.y && y1 <= by1) return TBoxPlace::Within;
  const double w = std::min(x1, bx1) - std::max(x0, double(b.x));
  const double h = std::min(y1, by1) - std::max(y0, double(b.y));
  if (w <= kNoOverlap || h <= kNoOverlap) return TBoxPlace::Outside;
  if (w < kTooLittle && h < kTooLittle) return TBoxPlace::TooLittle;
  return TBoxPlace::Across;
}

}  // namespace

int ClipVecPathSel(const TLayer& layer, const TRect& selRect, TVecPath& out, TPathBuf& outline) {
  out = TVecPath{};
  if (!HasPath(layer)) return PATH_CLIP_NO_PATH;
  const double ax = (int64_t{layer.X} - selRect.left) / 16 - double(layer.VecX);
  const double ay = (int64_t{layer.Y} - selRect.top) / 16 - double(layer.VecY);
  const bool inverted = (outline.Flags & PATH_BUF_INVERTED) != 0;
  switch (PlaceBox(layer, ax, ay, outline)) {
    case TBoxPlace::Within: return inverted ? PATH_CLIP_NOTHING : PATH_CLIP_WHOLE;
    // Inverted, a path that barely touches the selection lies in what is kept.
    case TBoxPlace::Outside:
    case TBoxPlace::TooLittle: return inverted ? PATH_CLIP_WHOLE : PATH_CLIP_NOTHING;
    case TBoxPlace::Across: break;
  }
  if (outline.Flags & PATH_BUF_TEST_ONLY) return PATH_CLIP_CUT;
  const int result = ClipVecPathByOutline(*layer.VecPath, out, outline);
  if (result == PATH_CLIP_CUT && (outline.Flags & PATH_BUF_ORDER)) OrderPathFigures(out);
  return result;
}

int ClipVecPath(const TLayer& layer, TVecPath& out, TPathBuf& outline) {
  out = TVecPath{};
  if (!HasPath(layer)) return PATH_CLIP_NO_PATH;
  const double ax = layer.X / 16 - double(layer.VecX);
  const double ay = layer.Y / 16 - double(layer.VecY);
  switch (PlaceBox(layer, ax, ay, outline)) {
    case TBoxPlace::Outside:
    case TBoxPlace::TooLittle: return PATH_CLIP_NOTHING;
    case TBoxPlace::Within:
    case TBoxPlace::Across: break;
  }
  return ClipVecPathByOutline(*layer.VecPath, out, outline);
}
