#include "trace/clip/order_figures.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace {

// Nothing this far (squared micrometres) or farther is taken as nearest.
constexpr double kFarthest = 1e12;
// With this few figures left they are compared one by one.
constexpr size_t kFewLeft = 64;

struct TFigure {
  size_t First, End;  // its points: First .. End - 1
};

double Dist2(const TPointF& a, const TPointF& b) {
  const double dx = double(a.x) - b.x, dy = double(a.y) - b.y;
  return dx * dx + dy * dy;
}

// The best end found: nearest, then the figure earliest in the path, then its first point.
struct TNearest {
  double D2 = kFarthest;
  size_t Figure = SIZE_MAX;
  bool Last = false;
  void Offer(double d2, size_t figure, bool last) {
    if (d2 >= kFarthest) return;
    if (d2 < D2 || (d2 == D2 && (figure < Figure || (figure == Figure && !last && Last)))) {
      D2 = d2;
      Figure = figure;
      Last = last;
    }
  }
};

// The figures' ends on a grid of square cells, about two ends a cell, for the search of the
// nearest end among the figures not yet copied.
class TEndGrid {
 public:
  TEndGrid(const TVecPath& path, const std::vector<TFigure>& figures)
      : Path(path), Figures(figures) {
    float x0 = End(0, false).x, x1 = x0, y0 = End(0, false).y, y1 = y0;
    for (size_t f = 0; f < figures.size(); ++f)
      for (bool last : {false, true}) {
        const TPointF& p = End(f, last);
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
      }
    Left = x0;
    Top = y0;
    Side = static_cast<int64_t>(std::ceil(std::sqrt(static_cast<double>(figures.size())))) + 1;
    Cell = std::max({double(x1) - x0, double(y1) - y0, 1.0}) / static_cast<double>(Side - 1);
    Cells.resize(static_cast<size_t>(Side * Side));
    for (size_t f = 0; f < figures.size(); ++f)
      for (bool last : {false, true}) Cells[CellOf(End(f, last))].push_back(f * 2 + (last ? 1 : 0));
  }

  // The nearest end of the figures not copied, searched ring by ring around p (an end itself,
  // so inside the grid) until no nearer end can lie in the next ring.
  TNearest Find(const TPointF& p, const std::vector<bool>& copied) const {
    TNearest best;
    const int64_t cx = Coord(p.x, Left), cy = Coord(p.y, Top);
    for (int64_t r = 0; r < Side; ++r) {
      for (int64_t y = cy - r; y <= cy + r; ++y) {
        if (y < 0 || y >= Side) continue;
        const bool edgeRow = y == cy - r || y == cy + r;
        for (int64_t x = cx - r; x <= cx + r; x += edgeRow ? 1 : 2 * r) {
          if (x >= 0 && x < Side) Look(static_cast<size_t>(y * Side + x), p, copied, best);
          if (r == 0) break;
        }
      }
      // An end in ring r + 1 lies at least r cells away.
      const double reach = static_cast<double>(r) * Cell;
      if (best.Figure != SIZE_MAX && reach * reach > best.D2) break;
    }
    return best;
  }

 private:
  const TPointF& End(size_t f, bool last) const {
    return Path.points[last ? Figures[f].End - 1 : Figures[f].First];
  }
  int64_t Coord(float v, float origin) const {
    return std::clamp<int64_t>(static_cast<int64_t>((double(v) - origin) / Cell), 0, Side - 1);
  }
  size_t CellOf(const TPointF& p) const {
    return static_cast<size_t>(Coord(p.y, Top) * Side + Coord(p.x, Left));
  }
  void Look(size_t cell, const TPointF& p, const std::vector<bool>& copied, TNearest& best) const {
    for (size_t end : Cells[cell]) {
      const size_t f = end / 2;
      if (copied[f]) continue;
      const bool last = (end & 1) != 0;
      best.Offer(Dist2(End(f, last), p), f, last);
    }
  }

  const TVecPath& Path;
  const std::vector<TFigure>& Figures;
  float Left = 0, Top = 0;
  int64_t Side = 1;
  double Cell = 1;
  std::vector<std::vector<size_t>> Cells;
};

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
  const TEndGrid grid(path, figures);
  std::vector<bool> copied(figures.size(), false);
  std::vector<size_t> left;  // the figures not copied, once few are
  copyForward(figures[0]);
  copied[0] = true;
  for (size_t done = 1; done < figures.size(); ++done) {
    const TPointF last = ordered.points.back();
    TNearest best;
    const size_t remaining = figures.size() - done;
    if (remaining > kFewLeft) {
      best = grid.Find(last, copied);
    } else {
      if (left.empty())
        for (size_t f = 0; f < figures.size(); ++f)
          if (!copied[f]) left.push_back(f);
      for (size_t f : left) {
        if (copied[f]) continue;
        best.Offer(Dist2(path.points[figures[f].First], last), f, false);
        best.Offer(Dist2(path.points[figures[f].End - 1], last), f, true);
      }
    }
    // Figures farther than any distance taken keep their order.
    if (best.Figure == SIZE_MAX) {
      best.Last = false;
      for (size_t f = 0; f < figures.size() && best.Figure == SIZE_MAX; ++f)
        if (!copied[f]) best.Figure = f;
    }
    copied[best.Figure] = true;
    best.Last ? copyBackward(figures[best.Figure]) : copyForward(figures[best.Figure]);
  }
  ordered.fillMode = TFillMode::Alternate;
  path = std::move(ordered);
  return 1;
}
