#include "views/render/vec_remainder.h"

#include <algorithm>
#include <cmath>

#include "common/system/vector_registers.h"

namespace {

// How far (pixels) a point dropped may lie from the line kept in its place: a quarter pixel of
// direction either side, so that the stroke moves by half a pixel at most.
constexpr double kSleeve = 0.25;
constexpr double kPi = 3.14159265358979323846;
// Pixels of curve length per flattened piece, and the pieces a curve may take at most.
constexpr double kCurvePiece = 3.0;
constexpr int kMaxCurvePieces = 64;
constexpr double kPenWidthFactor = 1.6;

struct TPt {
  double x, y;
};

int TypeAt(const TVecPath& path, int i) { return path.types[static_cast<size_t>(i)] & kPathPointTypeMask; }

class TRunBuilder {
 public:
  TRunBuilder(double l, double t, double r, double b, std::vector<std::vector<TPointF>>& out)
      : L(l), T(t), R(r), B(b), Out(out) {}

  void Segment(TPt a, TPt b) {
    if (std::max(a.x, b.x) < L || std::min(a.x, b.x) > R || std::max(a.y, b.y) < T ||
        std::min(a.y, b.y) > B) {
      End();
      return;
    }
    if (!Open) {
      Out.emplace_back();
      Push(a);
      Open = true;
    }
    Add(b);
  }
  // A Bezier from a through c1, c2 to b, flattened when any of it may show.
  void Curve(TPt a, TPt c1, TPt c2, TPt b) {
    const double minX = std::min({a.x, c1.x, c2.x, b.x}), maxX = std::max({a.x, c1.x, c2.x, b.x});
    const double minY = std::min({a.y, c1.y, c2.y, b.y}), maxY = std::max({a.y, c1.y, c2.y, b.y});
    if (maxX < L || minX > R || maxY < T || minY > B) {
      End();
      return;
    }
    const double len = std::hypot(c1.x - a.x, c1.y - a.y) + std::hypot(c2.x - c1.x, c2.y - c1.y) +
                       std::hypot(b.x - c2.x, b.y - c2.y);
    const int n = std::clamp(static_cast<int>(std::ceil(len / kCurvePiece)), 1, kMaxCurvePieces);
    TPt prev = a;
    for (int k = 1; k <= n; ++k) {
      const double t = static_cast<double>(k) / n, u = 1 - t;
      const double w0 = u * u * u, w1 = 3 * u * u * t, w2 = 3 * u * t * t, w3 = t * t * t;
      const TPt p{w0 * a.x + w1 * c1.x + w2 * c2.x + w3 * b.x, w0 * a.y + w1 * c1.y + w2 * c2.y + w3 * b.y};
      Segment(prev, p);
      prev = p;
    }
  }
  void End() {
    if (Open && Pending) Push(PendingPt);
    if (Open && Out.back().size() < 2) Out.pop_back();
    Open = false;
    Pending = false;
  }

 private:
  // Points are kept only where the path leaves the sleeve of directions from the last point
  // kept that every point since fits in; the one before is kept then.
  void Add(TPt p) {
    const double dx = p.x - Last.x, dy = p.y - Last.y;
    const double d = std::hypot(dx, dy);
    if (d > kSleeve) {
      const double w = std::asin(kSleeve / d);
      const double dir = std::atan2(dy, dx);
      if (!HasSleeve) {
        Ref = dir;
        Lo = -w;
        Hi = w;
        HasSleeve = true;
      } else {
        double rel = dir - Ref;
        if (rel > kPi) rel -= 2 * kPi;
        if (rel < -kPi) rel += 2 * kPi;
        const double lo = std::max(Lo, rel - w), hi = std::min(Hi, rel + w);
        if (lo > hi) {
          Push(PendingPt);
          Add(p);
          return;
        }
        Lo = lo;
        Hi = hi;
      }
    }
    PendingPt = p;
    Pending = true;
  }
  void Push(TPt p) {
    Out.back().push_back({static_cast<float>(p.x), static_cast<float>(p.y)});
    Last = p;
    Pending = false;
    HasSleeve = false;
  }

  double L, T, R, B;
  std::vector<std::vector<TPointF>>& Out;
  bool Open = false;
  bool Pending = false;
  bool HasSleeve = false;
  double Ref = 0, Lo = 0, Hi = 0;
  TPt Last{0, 0};
  TPt PendingPt{0, 0};
};

}  // namespace

TVecRemainderStart VecRemainderStart(const TVecPath& path, int frame) {
  TVecRemainderStart s;
  const int count = static_cast<int>(std::min(path.points.size(), path.types.size()));
  if (frame < 0 || count < 2) return s;
  int start = std::clamp(frame + 1, 0, count - 2);
  // A line point that the next point continues becomes the start of the drawn figure; one
  // that ends its figure has nothing after it to draw.
  if (TypeAt(path, start) == kPathPointTypeLine && TypeAt(path, start + 1) == kPathPointTypeStart)
    ++start;
  if (count - start < 2) return s;
  s.Index = start;
  return s;
}

void VecRemainderPolylines(const TVecPath& path, int frame, const TVecViewMap& map, double left,
                           double top, double right, double bottom,
                           std::vector<std::vector<TPointF>>& out) {
  out.clear();
  const int first = VecRemainderStart(path, frame).Index;
  if (first < 0) return;
  // A paint has just run the window system's drawing: its wide registers would slow every step
  // of the walk below several times over.
  ClearUpperVectorState();
  const int count = static_cast<int>(std::min(path.points.size(), path.types.size()));
  const auto at = [&](int i) {
    const TPointF& p = path.points[static_cast<size_t>(i)];
    return TPt{p.x * map.Scale + map.Tx, p.y * map.Scale + map.Ty};
  };
  TRunBuilder runs(left, top, right, bottom, out);
  TPt figureStart = at(first);
  TPt prev = figureStart;
  for (int i = first + 1; i < count; ++i) {
    const int type = TypeAt(path, i);
    if (type == kPathPointTypeStart) {
      runs.End();
      figureStart = prev = at(i);
      continue;
    }
    int last = i;
    if (type == kPathPointTypeBezier && i + 2 < count) {
      const TPt end = at(i + 2);
      runs.Curve(prev, at(i), at(i + 1), end);
      prev = end;
      last = i + 2;
      i += 2;
    } else {
      const TPt p = at(i);
      runs.Segment(prev, p);
      prev = p;
    }
    if (path.types[static_cast<size_t>(last)] & kPathPointTypeCloseSubpath) {
      runs.Segment(prev, figureStart);
      prev = figureStart;
    }
  }
  runs.End();
}

double VecRemainderPenWidth(int layoutZoom) { return std::max(1, layoutZoom / 100) * kPenWidthFactor; }
