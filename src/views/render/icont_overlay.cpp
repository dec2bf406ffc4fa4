/*
 * Works out the input contour's picture in client pixels: the field, the line segments and the
 * point squares. Points go from micrometres to work units and through the view mapping once, then
 * neighbouring points are joined and each segment is clipped. The contour record is only read.
 */
#include "views/render/icont_overlay.h"

#include <algorithm>

#include "common/math/rounding.h"
#include "trace/icont/icont_record.h"
#include "views/mapping/view_mapping.h"

namespace {

// Work units per micrometre.
constexpr int64_t kIContWorkPerMkm = 16;

Txy IContXy(TViewPoint p) { return {p.x, p.y}; }
TViewPoint IContPt(Txy p) { return {p.x, p.y}; }

bool IContInClient(TViewPoint p, TViewPoint client) {
  return p.x >= 0 && p.y >= 0 && p.x < client.x && p.y < client.y;
}

// The segment's part in the client area, when anything of it is left.
void AddIContSegment(TIContOverlay& o, TViewPoint a, TViewPoint b, TViewPoint client,
                     bool crossing) {
  // Clipping keeps what lies strictly inside: the rectangle starts one pixel before the area.
  const TRect area{-1, -1, client.x, client.y};
  Txy first, second;
  // A segment with no part inside the area is dropped, so Segments can hold fewer entries than the
  // contour has sides.
  if (!ClipSegToRect(IContXy(a), IContXy(b), area, first, second)) return;
  o.Segments.push_back({IContPt(first), IContPt(second), crossing});
}

}  // namespace

TViewPoint IContToClient(const TViewMapping& m, TViewPoint scroll, Txy mkm) {
  return {m.ToView(0, mkm.x * kIContWorkPerMkm) - scroll.x,
          m.ToView(1, mkm.y * kIContWorkPerMkm) - scroll.y};
}

// At 96 dpi the side is 96 × 3 / 72 = 4 pixels; at 24 dpi the result 1 is raised to 2.
int IContSquareSide(int dpi) { return std::max(2, RoundToInt(dpi * 3.0 / 72)); }

TIContOverlay MakeIContOverlay(const TICont& c, const TViewMapping& m, TViewPoint scroll,
                               TViewPoint client, int dpi) {
  TIContOverlay o;
  o.SquareSide = IContSquareSide(dpi);
  o.Field = {std::max(0, m.ToView(0, m.WorkOrgX) - scroll.x),
             std::max(0, m.ToView(1, m.WorkOrgY) - scroll.y),
             std::min(client.x, m.ToView(0, m.WorkOrgX + CONTOUR_FIELD) - scroll.x),
             std::min(client.y, m.ToView(1, m.WorkOrgY + CONTOUR_FIELD) - scroll.y)};
  const int n = static_cast<int>(c.Points.size());
  // An empty contour still returns the field and square side; leaving here also protects the
  // access to pts[0] below.
  if (n == 0) return o;
  std::vector<TViewPoint> pts;
  pts.reserve(n);
  for (const Txy& p : c.Points) pts.push_back(IContToClient(m, scroll, p));
  if (IContInClient(pts[0], client)) o.Squares.push_back({pts[0], c.Cur == 0});
  for (int i = 1; i < n; ++i) {
    // A segment is numbered by its starting point, which is what Cross is compared with.
    AddIContSegment(o, pts[i - 1], pts[i], client, i - 1 == c.Cross);
    o.Squares.push_back({pts[i], i == c.Cur});
  }
  // The closing side has number n - 1, so with 4 points it is segment 3. Two points get none, as
  // it would only retrace their single segment.
  if (n >= 3) AddIContSegment(o, pts[n - 1], pts[0], client, n - 1 == c.Cross);
  return o;
}
