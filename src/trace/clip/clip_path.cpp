#include "trace/clip/clip_path.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "trace/clip/path_buf.h"
#include "trace/clip/solve_cubic.h"

namespace {

// Crossings closer than one mask pixel (in its units) to the point kept before them go.
constexpr double kMergeUnit = PATH_BUF_MASK_STEP;
// Bezier crossings whose parameters lie this close are one.
constexpr float kMergeKey = 1e-5f;
// A piece shorter than this (micrometres) between crossings is dropped when there are several.
constexpr double kShortPiece = 100;
// A piece whose start lies farther than this from the last point added starts a new figure.
constexpr float kJoinGap = 1.1f;
// A Bezier piece must span this much on one axis to be kept.
constexpr float kShortCurve = 100;

// The path being built: points and types, and where the last piece ended.
struct TClipOut {
  TVecPath& Path;
  TPointF Last{1e18f, 1e18f};

  // Starts the piece at a: a new figure when a lies away from the last piece's end, else the
  // figure goes on (a is added only when it is not that end itself).
  void Begin(const TPointF& a) {
    if (std::fabs(a.x - Last.x) > kJoinGap || std::fabs(a.y - Last.y) > kJoinGap) {
      Path.points.push_back(a);
      Path.types.push_back(kPathPointTypeStart);
    } else if (!(a == Last)) {
      Path.points.push_back(a);
      Path.types.push_back(kPathPointTypeLine);
    }
  }
  void AddLine(const TPointF& a, const TPointF& b) {
    Begin(a);
    Path.points.push_back(b);
    Path.types.push_back(kPathPointTypeLine);
    Last = b;
  }
  void AddBezier(const TPointF& a, const TPointF& c1, const TPointF& c2, const TPointF& b) {
    Begin(a);
    for (const TPointF& p : {c1, c2, b}) {
      Path.points.push_back(p);
      Path.types.push_back(kPathPointTypeBezier);
    }
    Last = b;
  }
};

// The mask's unit of a coordinate, as the merging compares points.
int64_t Unit(float v) { return static_cast<int64_t>(std::trunc(v / kMergeUnit)); }

bool SameUnit(const TPointF_D& a, const TPointF_D& b) {
  return std::llabs(Unit(a.x) - Unit(b.x)) <= 1 && std::llabs(Unit(a.y) - Unit(b.y)) <= 1;
}

// Drops the points that lie too close to the point kept before them; a last point too close
// takes the place of the one before it. Ends once fewer than 3 points are left.
template <class Close>
void MergeClose(std::vector<TPointF_D>& pts, Close close) {
  size_t j = 1;
  while (j < pts.size() && pts.size() >= 3) {
    if (!close(pts[j - 1], pts[j])) {
      ++j;
      continue;
    }
    if (j == pts.size() - 1) {
      if (j >= 2) pts.erase(pts.begin() + static_cast<std::ptrdiff_t>(j - 1));
      break;
    }
    pts.erase(pts.begin() + static_cast<std::ptrdiff_t>(j));
  }
}

void SortByKey(std::vector<TPointF_D>& pts) {
  std::stable_sort(pts.begin(), pts.end(), [](const TPointF_D& p, const TPointF_D& q) {
    return CompareCrossingKey(p, q) < 0;
  });
}

TRectF BoxOf(const TPointF* p, size_t n) {
  float x0 = p[0].x, x1 = x0, y0 = p[0].y, y1 = y0;
  for (size_t i = 1; i < n; ++i) {
    x0 = std::min(x0, p[i].x);
    x1 = std::max(x1, p[i].x);
    y0 = std::min(y0, p[i].y);
    y1 = std::max(y1, p[i].y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

TPointF Mid(const TPointF_D& a, const TPointF_D& b) { return {(a.x + b.x) / 2, (a.y + b.y) / 2}; }

// Scratch kept between the segments of one path.
struct TClipScratch {
  std::vector<int> Edges;
  std::vector<TPointF_D> Points;
};

void ClipLine(const TPointF& p, const TPointF& q, const TPathBuf& outline, TClipScratch& s,
              TClipOut& out) {
  const TPointF seg[2] = {p, q};
  outline.FindEdges(BoxOf(seg, 2), s.Edges);
  s.Points.clear();
  for (int e : s.Edges) {
    TPointF x;
    if (!SegIntersectF(p, q, outline.EdgePoint(static_cast<size_t>(e)),
                       outline.EdgePoint(static_cast<size_t>(e) + 1), x))
      continue;
    const double dx = double(x.x) - p.x, dy = double(x.y) - p.y;
    s.Points.push_back({x.x, x.y, static_cast<float>(std::sqrt(dx * dx + dy * dy))});
  }
  const bool crossed = !s.Points.empty();
  if (s.Points.size() > 1) SortByKey(s.Points);
  s.Points.insert(s.Points.begin(), TPointF_D{p.x, p.y, 0});
  s.Points.push_back({q.x, q.y, 0});
  if (crossed) MergeClose(s.Points, SameUnit);
  const bool several = s.Points.size() > 2;
  for (size_t i = 0; i + 1 < s.Points.size(); ++i) {
    const TPointF_D& a = s.Points[i];
    const TPointF_D& b = s.Points[i + 1];
    if (!outline.IsInside(Mid(a, b))) continue;
    if (several && std::hypot(double(b.x) - a.x, double(b.y) - a.y) < kShortPiece) continue;
    out.AddLine({a.x, a.y}, {b.x, b.y});
  }
}

// A Bezier's polynomial per axis: a·t³ + b·t² + c·t + d.
struct TCubic {
  double ax, bx, cx, dx, ay, by, cy, dy;
  TPointF At(double t) const {
    return {static_cast<float>(((ax * t + bx) * t + cx) * t + dx),
            static_cast<float>(((ay * t + by) * t + cy) * t + dy)};
  }
};

TCubic CubicOf(const TPointF c[4]) {
  TCubic k{};
  k.ax = -double(c[0].x) + 3.0 * c[1].x - 3.0 * c[2].x + c[3].x;
  k.bx = 3.0 * c[0].x - 6.0 * c[1].x + 3.0 * c[2].x;
  k.cx = 3.0 * c[1].x - 3.0 * c[0].x;
  k.dx = c[0].x;
  k.ay = -double(c[0].y) + 3.0 * c[1].y - 3.0 * c[2].y + c[3].y;
  k.by = 3.0 * c[0].y - 6.0 * c[1].y + 3.0 * c[2].y;
  k.cy = 3.0 * c[1].y - 3.0 * c[0].y;
  k.dy = c[0].y;
  return k;
}

// The point of the control points' weighted sum.
TPointF Weighted(const TPointF c[4], double w0, double w1, double w2, double w3) {
  return {static_cast<float>(w0 * c[0].x + w1 * c[1].x + w2 * c[2].x + w3 * c[3].x),
          static_cast<float>(w0 * c[0].y + w1 * c[1].y + w2 * c[2].y + w3 * c[3].y)};
}

// The curve's crossings with an edge, keyed by their parameter.
void CrossEdge(const TCubic& k, const TPointF& e0, const TPointF& e1,
               std::vector<TPointF_D>& pts) {
  const double A = double(e1.y) - e0.y, B = double(e0.x) - e1.x;
  double roots[3];
  const int n = SolveCubic(A * k.ax + B * k.ay, A * k.bx + B * k.by, A * k.cx + B * k.cy,
                           A * k.dx + B * k.dy - A * e0.x - B * e0.y, roots);
  for (int i = 0; i < n; ++i) {
    const double t = roots[i];
    if (!(t > 0 && t < 1)) continue;
    const TPointF x = k.At(t);
    const double along = std::fabs(double(e1.x) - e0.x) <= 0.0001
                             ? (double(x.y) - e0.y) / (double(e1.y) - e0.y)
                             : (double(x.x) - e0.x) / (double(e1.x) - e0.x);
    if (along >= 0 && along <= 1) pts.push_back({x.x, x.y, static_cast<float>(t)});
  }
}

// The control points of the part of the curve from u to v: its ends are given, its inner
// points are the blossoms B(u, u, v) and B(u, v, v).
void AddCurvePart(const TPointF c[4], const TPointF_D& from, const TPointF_D& to,
                  TClipOut& out) {
  const double u = from.key, v = to.key;
  const double mu = 1 - u, mv = 1 - v;
  const TPointF c1 = Weighted(c, mu * mu * mv, mu * mu * v + 2 * u * mu * mv,
                              u * u * mv + 2 * u * mu * v, u * u * v);
  const TPointF c2 = Weighted(c, mu * mv * mv, 2 * mu * v * mv + u * mv * mv,
                              2 * u * v * mv + mu * v * v, u * v * v);
  const TPointF part[4] = {{from.x, from.y}, c1, c2, {to.x, to.y}};
  const TRectF box = BoxOf(part, 4);
  if (box.width < kShortCurve && box.height < kShortCurve) return;
  out.AddBezier(part[0], c1, c2, part[3]);
}

void ClipBezier(const TPointF c[4], const TPathBuf& outline, TClipScratch& s, TClipOut& out) {
  const TCubic k = CubicOf(c);
  outline.FindEdges(BoxOf(c, 4), s.Edges);
  s.Points.clear();
  for (int e : s.Edges)
    CrossEdge(k, outline.EdgePoint(static_cast<size_t>(e)),
              outline.EdgePoint(static_cast<size_t>(e) + 1), s.Points);
  SortByKey(s.Points);
  s.Points.insert(s.Points.begin(), TPointF_D{c[0].x, c[0].y, 0});
  s.Points.push_back({c[3].x, c[3].y, 1});
  MergeClose(s.Points, [](const TPointF_D& a, const TPointF_D& b) {
    return std::fabs(b.key - a.key) <= kMergeKey;
  });
  if (s.Points.size() == 2) {
    const bool quarter = outline.IsInside(Weighted(c, 0.421875, 0.421875, 0.140625, 0.015625));
    const bool threeQuarters =
        outline.IsInside(Weighted(c, 0.015625, 0.140625, 0.421875, 0.421875));
    const bool inside = quarter == threeQuarters
                            ? quarter
                            : outline.IsInside(Weighted(c, 0.125, 0.375, 0.375, 0.125));
    if (inside) out.AddBezier(c[0], c[1], c[2], c[3]);
    return;
  }
  // Runs of consecutive intervals whose middles lie inside.
  const size_t n = s.Points.size();
  size_t runStart = 0;
  bool inRun = false;
  for (size_t i = 0; i + 1 < n; ++i) {
    const bool inside = outline.IsInside(k.At((double(s.Points[i].key) + s.Points[i + 1].key) / 2));
    if (inside && !inRun) {
      inRun = true;
      runStart = i;
    }
    if (inRun && !inside) {
      AddCurvePart(c, s.Points[runStart], s.Points[i], out);
      inRun = false;
    }
  }
  if (inRun) AddCurvePart(c, s.Points[runStart], s.Points[n - 1], out);
}

// The path holds no two different points.
bool IsSinglePoint(const TVecPath& path) {
  return std::all_of(path.points.begin(), path.points.end(),
                     [&](const TPointF& p) { return p == path.points.front(); });
}

}  // namespace

int CompareCrossingKey(const TPointF_D& p, const TPointF_D& q) { return q.key > p.key ? -1 : 1; }

int ClipVecPathByOutline(const TVecPath& path, TVecPath& out, const TPathBuf& outline) {
  out = TVecPath{};
  const size_t n = std::min(path.points.size(), path.types.size());
  if (n < 2) return PATH_CLIP_NO_PATH;
  TClipOut built{out};
  TClipScratch scratch;
  size_t i = 1;
  while (i < n) {
    const uint8_t type = path.types[i] & kPathPointTypeMask;
    if (type == kPathPointTypeLine) {
      ClipLine(path.points[i - 1], path.points[i], outline, scratch, built);
      ++i;
    } else if (type == kPathPointTypeBezier && i + 2 < n) {
      const TPointF c[4] = {path.points[i - 1], path.points[i], path.points[i + 1],
                            path.points[i + 2]};
      ClipBezier(c, outline, scratch, built);
      i += 3;
    } else {
      ++i;
    }
  }
  if (out.points.size() <= 1 || IsSinglePoint(out)) {
    out = TVecPath{};
    return PATH_CLIP_NOTHING;
  }
  return PATH_CLIP_CUT;
}
