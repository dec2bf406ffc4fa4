/*
 * Cuts a straight move where it crosses the lines of the scan grid. FindMoveCrossings visits the
 * cells near the move column by column, tests it against their sides and one diagonal, and
 * collects the hits with their distance from the start. The hits are then sorted, thinned and
 * framed by the two end points. g.Cross is both workspace and result, so each call discards the
 * one before.
 */
#include "surface/grid/move_split.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kMinPiece = 1000;  // micrometres

void TestEdge(TScanGrid& g, const Txy& a, const Txy& b, Txy c, Txy d) {
  Txy p;
  if (SegIntersect(a, b, c, d, p))
    g.AddCrossPoint(p.x, p.y, std::hypot(static_cast<double>(p.x) - a.x, static_cast<double>(p.y) - a.y));
}

// The cells whose closed square touches [lo, hi] along one axis, within 0..last.
void CellSpan(int64_t lo, int64_t hi, int64_t step, int64_t last, int64_t& first, int64_t& end) {
  // A bound on a grid line takes in the cells on both sides: with step 100, lo and hi of 200 give
  // cells 1 to 2.
  first = std::max<int64_t>(0, lo <= 0 ? 0 : (lo - 1) / step);
  end = std::min<int64_t>(last, hi < 0 ? -1 : hi / step);
}

}  // namespace

void TScanGrid::AddCrossPoint(int32_t x, int32_t y, double d) { Cross.push_back({x, y, d}); }

void FindMoveCrossings(TScanGrid& g, Txy a, Txy b) {
  g.Cross.clear();
  const int64_t s = g.sg_mkm;
  // Cell c spans grid lines c and c + 1, so the last one is nx - 2.
  const int64_t lastCol = g.nx - 2, lastRow = g.ny - 2;
  if (s > 0 && lastCol >= 0 && lastRow >= 0) {
    const int64_t x0 = std::min(a.x, b.x), x1 = std::max(a.x, b.x);
    int64_t c0 = 0, c1 = -1;
    CellSpan(x0, x1, s, lastCol, c0, c1);
    for (int64_t c = c0; c <= c1; ++c) {
      // The part of the move over this column of cells, as a range of Y.
      const double bx0 = std::max<double>(x0, c * s), bx1 = std::min<double>(x1, (c + 1) * s);
      double ya = a.y, yb = b.y;
      if (a.x != b.x) {
        const double k = static_cast<double>(b.y) - a.y;
        ya = a.y + k * (bx0 - a.x) / (static_cast<double>(b.x) - a.x);
        yb = a.y + k * (bx1 - a.x) / (static_cast<double>(b.x) - a.x);
      } else {
        // A vertical move would divide by zero above; its whole Y range counts instead.
        ya = std::min(a.y, b.y);
        yb = std::max(a.y, b.y);
      }
      if (ya > yb) std::swap(ya, yb);
      int64_t r0 = 0, r1 = -1;
      CellSpan(static_cast<int64_t>(std::floor(ya)), static_cast<int64_t>(std::ceil(yb)), s,
               lastRow, r0, r1);
      for (int64_t r = r0; r <= r1; ++r) {
        const int32_t l = static_cast<int32_t>(c * s), t = static_cast<int32_t>(r * s);
        const int32_t rr = static_cast<int32_t>(l + s), bb = static_cast<int32_t>(t + s);
        TestEdge(g, a, b, {l, t}, {rr, t});
        TestEdge(g, a, b, {rr, t}, {rr, bb});
        TestEdge(g, a, b, {l, bb}, {rr, bb});
        TestEdge(g, a, b, {l, t}, {l, bb});
        TestEdge(g, a, b, {l, t}, {rr, bb});
      }
    }
  }
  std::vector<Txyd>& v = g.Cross;
  // Both thinning passes compare a hit only with the last one kept, so they need this order.
  std::sort(v.begin(), v.end(), [](const Txyd& p, const Txyd& q) { return p.d < q.d; });
  // Crossings within 1 of the one kept before them are the same crossing seen from two cells.
  size_t n = 0;
  for (const Txyd& p : v)
    if (n == 0 || p.d - v[n - 1].d > 1) v[n++] = p;
  v.resize(n);
  const double len = std::hypot(static_cast<double>(b.x) - a.x, static_cast<double>(b.y) - a.y);
  std::vector<Txyd> kept;
  kept.reserve(v.size() + 2);
  kept.push_back({a.x, a.y, 0});
  for (const Txyd& p : v)
    if (p.d - kept.back().d > kMinPiece && len - p.d > 0) kept.push_back(p);
  while (kept.size() > 1 && len - kept.back().d <= kMinPiece) kept.pop_back();
  // Hits too near the end are gone by now but the start is not, so a very short move yields just
  // its two ends.
  kept.push_back({b.x, b.y, len});
  v.swap(kept);
}
