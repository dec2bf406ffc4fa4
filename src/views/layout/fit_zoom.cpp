/*
 * Turns a rectangle to show and the window's measurements into a whole percentage zoom, and
 * decides where a scroll lands. The contour and edge-scan functions build such a rectangle in work
 * units relative to the field origin, while the two fit functions take just its width and height.
 * Both fits let the tighter axis decide, and nothing here keeps state between calls.
 */
#include "views/layout/fit_zoom.h"

#include <algorithm>
#include <cstdint>

namespace {

// The fraction is cut off and 1 taken away so that the rectangle stays just inside: 800 pixels for
// a width of 1600000 at scale 0.001 give 50, returned as 49.
int LayoutZoomFor(int uw, int uh, const TLayoutFit& in) {
  const double zx = uw * 100.0 / (static_cast<double>(in.RectW) * in.Scale);
  const double zy = uh * 100.0 / (static_cast<double>(in.RectH) * in.Scale);
  return static_cast<int>(std::min(zx, zy)) - 1;
}

// Moved by minus the field origin; a side of no length widened by 16 either way.
TFitRect ShiftedFitRect(TFitRect r, int64_t fieldOrgX, int64_t fieldOrgY) {
  r = {r.Left - fieldOrgX, r.Top - fieldOrgY, r.Right - fieldOrgX, r.Bottom - fieldOrgY};
  if (r.Right == r.Left) {
    r.Left -= 16;
    r.Right += 16;
  }
  if (r.Bottom == r.Top) {
    r.Top -= 16;
    r.Bottom += 16;
  }
  return r;
}

}  // namespace

TFitRect ContourFitRect(const std::vector<std::pair<int32_t, int32_t>>& points, int64_t fieldOrgX,
                        int64_t fieldOrgY) {
  TFitRect r;
  if (points.size() < 2) {
    constexpr int64_t HALF = 1600000;
    const int64_t cx = points.empty() ? 0 : int64_t{points[0].first} * 16;
    const int64_t cy = points.empty() ? 0 : int64_t{points[0].second} * 16;
    r = {cx - HALF, cy - HALF, cx + HALF, cy + HALF};
  } else {
    // Inverted bounds, which the first point replaces on all four sides. Coordinates are widened
    // to 64 bits before the factor 16, which could overflow an int32_t.
    r = {INT64_MAX, INT64_MAX, INT64_MIN, INT64_MIN};
    for (const auto& [x, y] : points) {
      r.Left = std::min(r.Left, int64_t{x} * 16);
      r.Top = std::min(r.Top, int64_t{y} * 16);
      r.Right = std::max(r.Right, int64_t{x} * 16);
      r.Bottom = std::max(r.Bottom, int64_t{y} * 16);
    }
  }
  return ShiftedFitRect(r, fieldOrgX, fieldOrgY);
}

TFitRect EScanFitRect(bool scanned, const TRect& cells, int cellW, int cellH, int64_t fieldOrgX, int64_t fieldOrgY) {
  constexpr int64_t HALF = 800000;
  const TFitRect r = scanned ? TFitRect{int64_t{cells.left} * cellW, int64_t{cells.top} * cellH,
                                        int64_t{cells.right} * cellW, int64_t{cells.bottom} * cellH}
                             : TFitRect{-HALF, -HALF, HALF, HALF};
  return ShiftedFitRect(r, fieldOrgX, fieldOrgY);
}

int LayoutFitZoom(const TLayoutFit& in) {
  if (in.RectW <= 0 || in.RectH <= 0 || in.Scale <= 0) return 0;
  const int x0 = in.Client.left + in.Margins.Left + 1;
  const int y0 = in.Client.top + in.Margins.Top + 1;
  int uw = std::max(in.Client.right - in.Margins.Right, x0) - x0;
  int uh = std::max(in.Client.bottom - in.Margins.Bottom, y0) - y0;
  // A first zoom as if no scroll bars were needed. An axis on which the field with its margins
  // overflows at that zoom then loses its scroll bar's size, and the zoom is worked out again.
  const int z = LayoutZoomFor(uw, uh, in);
  const int64_t contentW = static_cast<int64_t>(in.Margins.Left + in.Margins.Right + in.FieldW + 1) * z / 100;
  const int64_t contentH = static_cast<int64_t>(in.Margins.Top + in.Margins.Bottom + in.FieldH + 1) * z / 100;
  if (contentW > uw) uw -= in.ScrollW;
  if (contentH > uh) uh -= in.ScrollH;
  return LayoutZoomFor(uw, uh, in);
}

int LayerFitZoom(const TLayerFit& in) {
  if (in.RectW <= 0 || in.RectH <= 0) return 0;
  int cw = in.ClientW, ch = in.ClientH;
  // Holds cw and ch by reference, so a later call sees them reduced. Integer percentages: 1000
  // pixels less a margin of 20 over a width of 2000 give 49.
  auto zoomFor = [&] {
    return static_cast<int>(std::min((cw - in.Margin) * 100 / in.RectW, (ch - in.Margin) * 100 / in.RectH));
  };
  int z = zoomFor();
  if (!in.Region) return z;
  const int64_t k = 100 * std::max(in.CellFactor, 1);
  if ((z - 1) * in.RectW / k > cw) cw -= in.ScrollW;
  if ((z - 1) * in.RectH / k > ch) ch -= in.ScrollH;
  z = zoomFor() - 1;
  return z;
}

std::optional<unsigned> OptimalZoom(bool combMethod, int combM, bool previewAllowed, bool previewDone) {
  if (combMethod) {
    if (combM <= 0) return std::nullopt;
    return static_cast<unsigned>(combM) * 100;
  }
  if (!previewAllowed || !previewDone) return std::nullopt;
  return 400u;
}

// An axis that fits keeps its current position whatever want says, so a scroll can change one axis
// alone.
std::optional<TViewPoint> ScrollTarget(TViewPoint current, TViewPoint client, TViewPoint total,
                                       TViewPoint want) {
  TViewPoint to = current;
  if (client.x < total.x) to.x = want.x;
  if (client.y < total.y) to.y = want.y;
  if (to == current) return std::nullopt;
  return to;
}
