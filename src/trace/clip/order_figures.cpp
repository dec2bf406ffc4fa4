#include "trace/clip/order_figures.h"

#include <cstddef>
#include <vector>

namespace {

// Nothing farther than this (squared micrometres) is taken as nearest.
constexpr double kFarthest = 1e12;

struct TFigure {
  size_t First, End;  // its points: First .. End - 1
};

double Dist2(const TPointF& a, const TPointF& b) {
  const double dx = double(a.x) - b.x, dy = double(a.y) - b.y;
  return dx * dx + dy * dy;
}

}  // namespace

int OrderPathFigures(TVecPath& path) {
  const size_t n = std::min(path.points.size(), path.types.size());
  if (n < 2) return 0;
  std::vector<TFigure> figures;
  for (size_t i = 0; i < n; ++i)
    if (i == 0 || (path.types[i] & kPathPointTypeMask) == kPathPointTypeStart) {
      if (!figures.empty()) figures.back().End = i;
      figures.push_back({i, n});
    }
  TVecPath ordered;
  ordered.points.reserve(n);
  ordered.types.reserve(n);
  const auto copyForward = [&](const TFigure& f) {
    for (size_t i = f.First; i < f.End; ++i) {
      ordered.points.push_back(path.points[i]);
      ordered.types.push_back(path.types[i]);
    }
  };
  // Backwards, each point takes the type of the point after it in the path's order, and the
  // first copied point starts the figure.
  const auto copyBackward = [&](const TFigure& f) {
    for (size_t i = f.End; i-- > f.First;) {
      ordered.points.push_back(path.points[i]);
      ordered.types.push_back(i + 1 == f.End ? kPathPointTypeStart : path.types[i + 1]);
    }
  };
  std::vector<bool> copied(figures.size(), false);
  copyForward(figures[0]);
  copied[0] = true;
  for (size_t done = 1; done < figures.size(); ++done) {
    const TPointF last = ordered.points.back();
    double best = kFarthest;
    size_t bestFigure = figures.size();
    bool backwards = false;
    for (size_t f = 0; f < figures.size(); ++f) {
      if (copied[f]) continue;
      const double d0 = Dist2(path.points[figures[f].First], last);
      if (d0 < best) {
        best = d0;
        bestFigure = f;
        backwards = false;
      }
      const double d1 = Dist2(path.points[figures[f].End - 1], last);
      if (d1 < best) {
        best = d1;
        bestFigure = f;
        backwards = true;
      }
    }
    // Figures farther than any distance taken keep their order.
    if (bestFigure == figures.size()) {
      for (size_t f = 0; f < figures.size(); ++f)
        if (!copied[f]) {
          bestFigure = f;
          break;
        }
    }
    copied[bestFigure] = true;
    backwards ? copyBackward(figures[bestFigure]) : copyForward(figures[bestFigure]);
  }
  ordered.fillMode = TFillMode::Alternate;
  path = std::move(ordered);
  return 1;
}
