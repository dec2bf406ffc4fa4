/*
 * Converts between client and picture pixels in both directions from the same two factors: a
 * client distance times Per over ZoomOf gives picture pixels. Both directions pass the scroll
 * through QuantizedScroll, so hit tests and edge positions agree. The other functions derive
 * scroll steps, sizes and positions from their arguments alone.
 */
#include "views/tools/picture_coords.h"

#include <algorithm>
#include <cstdint>

#include "common/math/rounding.h"

namespace {

int64_t Per(const TPicGeometry& g) { return int64_t{100} * std::max(1, g.Cell); }
int64_t ZoomOf(const TPicGeometry& g) { return std::max(1, g.Zoom); }

// Drops the part of the scroll that is no whole picture pixel: at zoom 300 and cell 1, scroll 10
// gives 10 * 100 / 300 = 3 pixels, and 3 * 300 / 100 = 9. The integer divisions do the rounding,
// so the factors must not be cancelled.
int64_t QuantizedScroll(const TPicGeometry& g, int scroll) {
  return scroll * Per(g) / ZoomOf(g) * ZoomOf(g) / Per(g);
}

int ToImage(const TPicGeometry& g, int client, int scroll) {
  return ClampToInt((client + QuantizedScroll(g, scroll)) * Per(g) / ZoomOf(g));
}

}  // namespace

TViewPoint ClientToImage(const TPicGeometry& g, TViewPoint c) {
  return {ToImage(g, c.x, g.ScrollX), ToImage(g, c.y, g.ScrollY)};
}

TViewPoint ClampToImage(const TPicGeometry& g, TViewPoint p) {
  const TViewPoint lo = ClientToImage(g, {0, 0});
  const TViewPoint hi = ClientToImage(g, {g.ClientWidth, g.ClientHeight});
  // Capping both bounds at the size keeps them in order for std::clamp when the view is scrolled
  // past the picture. The result may equal Width, which suits an exclusive right edge.
  p.x = std::clamp(p.x, std::min(lo.x, g.Width), std::min(hi.x, g.Width));
  p.y = std::clamp(p.y, std::min(lo.y, g.Height), std::min(hi.y, g.Height));
  return {std::max(p.x, 0), std::max(p.y, 0)};
}

bool IsOverImage(const TPicGeometry& g, TViewPoint c) {
  if (g.Width <= 0 || g.Height <= 0) return false;
  // Division truncates toward zero, so a point just left of the client area could still map to
  // pixel 0; hence this test comes first.
  if (c.x < 0 || c.y < 0 || c.x >= g.ClientWidth || c.y >= g.ClientHeight) return false;
  const TViewPoint p = ClientToImage(g, c);
  return p.x >= 0 && p.x < g.Width && p.y >= 0 && p.y < g.Height;
}

// Rounds up: at zoom 50, pixel 3 starts at 150 / 100 and so at client pixel 2, because client
// pixel 1 still maps to picture pixel 2.
int ImageToClient(const TPicGeometry& g, int axis, int pic) {
  const int scroll = axis == 0 ? g.ScrollX : g.ScrollY;
  const int64_t first = int64_t{pic} * ZoomOf(g);
  // The first client pixel whose picture coordinate reaches pic.
  const int64_t client = (first + Per(g) - 1) / Per(g);
  return ClampToInt(client - QuantizedScroll(g, scroll));
}

int WheelScrollStep(int delta) { return static_cast<int>(-40LL * delta / 120); }

TViewPoint PanDelta(TViewPoint anchor, TViewPoint pt, int clientWidth, int clientHeight, int totalWidth,
                    int totalHeight) {
  return {clientWidth < totalWidth ? anchor.x - pt.x : 0, clientHeight < totalHeight ? anchor.y - pt.y : 0};
}

TScrollSizes LayerScrollSizes(int shownWidth, int shownHeight, int zoom) {
  if (shownWidth <= 0 || shownHeight <= 0) return {};
  TScrollSizes s;
  s.TotalWidth = shownWidth;
  s.TotalHeight = shownHeight;
  s.Page = 50;
  s.Line = zoom <= 100 ? 5 : 2 * zoom / 100;
  return s;
}

// With a client of 400 at position 100, a total growing from 1000 to 2000 moves the centre from
// 300 to 600 and the position to 400. The result isn't limited to the scroll range and can be
// negative.
int KeepCentrePos(int oldClient, int oldPos, int oldTotal, int newTotal, int newClient) {
  if (oldTotal <= 0) return 0;
  const double centre = oldClient / 2.0 + oldPos;
  return RoundToInt(centre * newTotal / oldTotal - newClient / 2.0);
}
