/*
 * Judges a vector path by its bounding rectangle, not by its outline. The path's bounds are first
 * brought to workpiece units, then compared with a kept rectangle or with the map cells they
 * cover. Both tests settle a missing or empty path before they measure anything. Because only the
 * rectangle counts, a path can be reported as crossing when its own lines stay clear of the
 * border.
 */
#include "document/edits/vec_path_placement.h"

#include <algorithm>
#include <cmath>

#include "common/frame/ui_services.h"
#include "common/math/rounding.h"
#include "common/texts/string_table.h"
#include "document/layers/layer.h"
#include "document/vectors/vector_path.h"

namespace {

constexpr int MSG_PATH_CUT_NOT_BUILT = 61124;
// Path coordinates are micrometres; the workpiece counts 1/16000 mm.
constexpr double UNITS_PER_MKM = 16.0;

bool HasPoints(const TLayer& l) { return l.VecPath && !l.VecPath->points.empty(); }

}  // namespace

TRect GetVecPathExtent(const TLayer& layer) {
  if (!HasPoints(layer)) return TRect{layer.X, layer.Y, layer.X, layer.Y};
  const TRectF b = GetVecPathBounds(*layer.VecPath);
  // The bounds count from VecX, VecY, which lies at the layer's corner. With layer.X 1000 and
  // bounds starting 2.5 micrometres right of VecX, left is 1000 + 2.5 * 16 = 1040.
  const double left = layer.X + (static_cast<double>(b.x) - layer.VecX) * UNITS_PER_MKM;
  const double top = layer.Y + (static_cast<double>(b.y) - layer.VecY) * UNITS_PER_MKM;
  return TRect{ClampToInt(static_cast<int64_t>(std::floor(left))),
               ClampToInt(static_cast<int64_t>(std::floor(top))),
               ClampToInt(static_cast<int64_t>(std::ceil(left + b.width * UNITS_PER_MKM))),
               ClampToInt(static_cast<int64_t>(std::ceil(top + b.height * UNITS_PER_MKM)))};
}

TPathPlacement PlaceVecPathInRect(const TLayer& layer, const TRect& kept) {
  if (!layer.VecPath) return TPathPlacement::NoPath;
  if (!HasPoints(layer)) return TPathPlacement::Outside;
  const TRect e = GetVecPathExtent(layer);
  if (e.left >= kept.left && e.right <= kept.right && e.top >= kept.top && e.bottom <= kept.bottom)
    return TPathPlacement::Inside;
  // Tested after the inside case, so a path of no width lying exactly on a kept edge, within the
  // other two edges, has already counted as inside.
  if (e.right <= kept.left || e.left >= kept.right || e.bottom <= kept.top || e.top >= kept.bottom)
    return TPathPlacement::Outside;
  return TPathPlacement::Across;
}

TPathPlacement PlaceVecPathInMap(const TLayer& layer, const TByteMapView& map, int64_t cell) {
  if (!layer.VecPath) return TPathPlacement::NoPath;
  if (!HasPoints(layer) || cell <= 0) return TPathPlacement::Outside;
  const TRect e = GetVecPathExtent(layer);
  // The cells the extent covers; a path of no width or height still lies in one column or row.
  const int64_t c0 = FloorDiv(e.left, cell), r0 = FloorDiv(e.top, cell);
  // The right edge is exclusive: with cells of 100, an extent from 0 to 200 covers columns 0 and
  // 1. A line at 200 would give c0 = 2 and c1 = 1, so max keeps column 2.
  const int64_t c1 = std::max(c0, CeilDiv(e.right, cell) - 1);
  const int64_t r1 = std::max(r0, CeilDiv(e.bottom, cell) - 1);
  bool kept = false;
  // Reaching beyond the map already counts as dropped, since the loops below are clipped to the
  // map and never see those cells.
  bool dropped = c0 < 0 || r0 < 0 || c1 >= map.Width || r1 >= map.Rows;
  for (int64_t r = std::max<int64_t>(r0, 0); r <= std::min<int64_t>(r1, map.Rows - 1); ++r) {
    for (int64_t c = std::max<int64_t>(c0, 0); c <= std::min<int64_t>(c1, map.Width - 1); ++c) {
      if (map.At(static_cast<int32_t>(c), static_cast<int32_t>(r)) != 0)
        kept = true;
      else
        dropped = true;
      if (kept && dropped) return TPathPlacement::Across;
    }
  }
  // Also the result for an extent wholly beyond the map, where the loops visit no cell.
  if (!kept) return TPathPlacement::Outside;
  return dropped ? TPathPlacement::Across : TPathPlacement::Inside;
}

void ShowPathCutNotBuilt() { Ui().SetStatusText(LoadStr(MSG_PATH_CUT_NOT_BUILT)); }
