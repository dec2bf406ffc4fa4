// Thinning of a walked contour. A walk gives one point per boundary cell; the polygon that
// replaces it keeps every dropped cell on its inner side and within the tolerance, so that a
// tool run along it never cuts into the shape.

#include <cmath>
#include <cstdlib>
#include <vector>

#include "common/math/geometry.h"
#include "trace/raster/bmp_trace.h"

namespace {

// The line through S and E: a·x + b·y + c = 0. The signed distance is positive on the left of
// S → E with rows growing downward, which is the outside of a walked contour.
struct TSimplifyLine {
  double a = 0, b = 0, c = 0, len = 0;
  TSimplifyLine() = default;
  TSimplifyLine(const Txy& s, const Txy& e)
      : a(static_cast<double>(e.y) - s.y),
        b(static_cast<double>(s.x) - e.x),
        c(-(a * s.x + b * s.y)),
        len(std::sqrt(a * a + b * b)) {}
  // Of the points first .. last, the one whose foot lies furthest along the direction S → E.
  size_t Furthest(const std::vector<Txy>& pts, size_t first, size_t last) const {
    size_t best = last;
    double bestAlong = Along(pts[last]);
    for (size_t j = first; j < last; ++j)
      if (const double along = Along(pts[j]); along > bestAlong) {
        best = j;
        bestAlong = along;
      }
    return best;
  }
  // The direction S → E is (-b, a).
  double Along(const Txy& q) const { return -b * q.x + a * q.y; }
  bool Degenerate() const { return len <= 0.0001; }
  double Dist(const Txy& q) const { return (a * q.x + b * q.y + c) / len; }
  // The foot of the perpendicular from q, rounded half away from zero; q on a degenerate line.
  Txy Foot(const Txy& q) const {
    const double n2 = a * a + b * b;
    if (n2 <= 0.0001) return q;
    const double t = (a * q.x + b * q.y + c) / n2;
    return {static_cast<int32_t>(std::lround(q.x - t * a)),
            static_cast<int32_t>(std::lround(q.y - t * b))};
  }
};

// Every point of first .. last lies on the line or inside, within tol.
bool SimplifyFits(const TSimplifyLine& l, const std::vector<Txy>& pts, size_t first, size_t last,
                  double tol) {
  if (l.Degenerate()) return false;
  for (size_t j = first; j <= last && j < pts.size(); ++j) {
    const double d = l.Dist(pts[j]);
    if (d > 0 || d < -tol) return false;
  }
  return true;
}

}  // namespace

void TBmpTrace::RemoveStraightRuns() {
  const size_t n = Contour.size();
  if (n < 3) return;
  std::vector<Txy> out;
  out.reserve(n);
  out.push_back(Contour[0]);
  Txy s{Contour[1].x - Contour[0].x, Contour[1].y - Contour[0].y};
  for (size_t i = 2; i < n; ++i) {
    const Txy t{Contour[i].x - Contour[i - 1].x, Contour[i].y - Contour[i - 1].y};
    if (!(t == s) || i == n - 1) out.push_back(Contour[i - 1]);
    s = t;
  }
  out.push_back(Contour[n - 1]);
  Contour.swap(out);
}

void TBmpTrace::SimplifyContour(double tolMm, int cornerMode) {
  const size_t n = Contour.size();
  if (n < 3) return;
  // In a picture map the cells are the picture's pixels and the cell size its step.
  const double cell = CellSize > 0 ? CellSize : 1;
  const double tol = TraceMode != 0 ? std::fmax(1.0, tolMm * 16000 / cell) : tolMm / (cell / 16000);
  const std::vector<Txy>& pts = Contour;
  std::vector<Txy> out{pts[0]};
  Txy s = pts[0];
  TSimplifyLine line(pts[0], pts[1]);
  size_t last = 0;
  for (size_t i = 2; i < n; ++i) {
    const Txy& p = pts[i];
    bool vertex = false;
    if (cornerMode == 0) {
      const TSimplifyLine candidate(s, p);
      if (SimplifyFits(candidate, pts, last, i - 1, tol))
        line = candidate;
      else
        vertex = true;
    } else if (line.Degenerate() || line.Dist(p) > 0) {
      // The point of the last vertex is tested too: after the straight runs were removed it may
      // lie far from the vertex's foot, and a line that left it out could cut a corner off.
      const TSimplifyLine candidate(s, p);
      if (SimplifyFits(candidate, pts, last, i - 1, tol))
        line = candidate;
      else
        vertex = true;
    } else if (line.Dist(p) < -tol) {
      vertex = true;
    } else {
      // Absorbing p must not let the line pass across a part of the contour walked since the
      // last vertex: a narrow neck would be cut.
      const Txy foot = line.Foot(p);
      for (size_t j = last + 1; j + 2 <= i && !vertex; ++j) {
        Txy cross;
        vertex = SegIntersect(pts[j - 1], pts[j], foot, p, cross);
      }
    }
    if (!vertex) continue;
    // The vertex goes to the foot of the point that reached furthest along the line, which
    // is normally prev; a point absorbed beyond prev's foot would otherwise be cut off.
    if (!line.Degenerate()) s = line.Foot(pts[line.Furthest(pts, last, i - 1)]);
    out.push_back(s);
    line = TSimplifyLine(s, p);
    last = i;
  }
  if (!(out.back() == out.front())) out.push_back(out.front());
  Contour.swap(out);
}

void TBmpTrace::SmoothStairSteps() {
  const size_t n = Contour.size();
  if (n < 4) return;
  const auto toward = [](int32_t from, int32_t to) { return from + (to > from ? 1 : to < from ? -1 : 0); };
  for (size_t i = 2; i + 2 <= n; ++i) {
    const Txy a = Contour[i - 2], b = Contour[i - 1], d = Contour[i + 1];
    Txy& c = Contour[i];
    if (std::abs(c.x - b.x) == 1) {
      if (c.y == b.y && static_cast<int64_t>(b.y - a.y) * (d.y - c.y) > 0) c.y = toward(c.y, d.y);
    } else if (std::abs(c.y - b.y) == 1 && c.x == b.x &&
               static_cast<int64_t>(b.x - a.x) * (d.x - c.x) > 0) {
      c.x = toward(c.x, d.x);
    }
  }
  std::vector<Txy> out;
  out.reserve(n);
  for (const Txy& p : Contour)
    if (out.empty() || !(out.back() == p)) out.push_back(p);
  Contour.swap(out);
}
