// Vector clipping benchmark: a drawing of 1,000,000 segments (lines and cubic Beziers in turn,
// 1000 figures zigzagging across 1000 x 600 mm) cut by a workpiece contour of 1000 points (an
// ellipse a little inside the drawing, so that every figure is cut twice), as "Crop image to
// workpiece border" cuts a vector layer; and by a selection rectangle over its middle, its
// figures then ordered, as a crop of the selection does. Each run builds the outline buffer
// (edge index and mask) anew and clips the layer's path. The first run is cold; the median is of
// the further runs; then a drawing of 100,000 small figures in a scattered order cut by the same
// selection, where ordering the kept figures counts. Peak memory is the resident high-water
// mark of the runs. No outside tool
// clips a path of this program's kind, so none runs beside it.
//
//   clip_bench [--runs R]

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "bench_support.h"
#include "document/layers/layer.h"
#include "document/layers/layer_flags.h"
#include "document/seams/path_clip_services.h"
#include "trace/clip/layer_clip.h"
#include "trace/clip/path_buf.h"

namespace {

constexpr int kFigures = 1000, kSegments = 1000;
constexpr float kWidth = 1000000, kHeight = 600000;  // micrometres
constexpr int kContourPoints = 1000;

// The layer takes its drawing's bounds, its top-left corner at (0, 0) on the workpiece.
void PlaceAtBounds(TLayer& l, const TVecPath& p) {
  const TRectF b = GetVecPathBounds(p);
  l.VecX = b.x;
  l.VecY = b.y;
  l.VecW = b.width;
  l.VecH = b.height;
  l.X = static_cast<int32_t>(std::lround(b.x * 16));
  l.Y = static_cast<int32_t>(std::lround(b.y * 16));
}

// The drawing: each figure a row of segments 1 mm long, every other one a Bezier.
std::unique_ptr<TLayer> MakeDrawing() {
  auto layer = std::make_unique<TLayer>();
  TLayer& l = *layer;
  l.Flags = LF_USED | LF_VECTOR;
  l.VecPath = std::make_shared<TVecPath>();
  TVecPath& p = *l.VecPath;
  const float step = kWidth / kSegments, rowGap = kHeight / kFigures;
  for (int f = 0; f < kFigures; ++f) {
    const float y = rowGap * (static_cast<float>(f) + 0.5f);
    p.points.push_back({0, y});
    p.types.push_back(kPathPointTypeStart);
    for (int s = 0; s < kSegments; ++s) {
      const float x0 = step * static_cast<float>(s), x1 = x0 + step;
      const float wave = (s % 2 ? 1.0f : -1.0f) * rowGap * 0.3f;
      if (s % 2 == 0) {
        p.points.push_back({x1, y});
        p.types.push_back(kPathPointTypeLine);
      } else {
        for (const TPointF& c : {TPointF{x0 + step / 3, y + wave}, TPointF{x1 - step / 3, y - wave},
                                 TPointF{x1, y}}) {
          p.points.push_back(c);
          p.types.push_back(kPathPointTypeBezier);
        }
      }
    }
  }
  PlaceAtBounds(l, p);
  return layer;
}

// An ellipse 5 % inside the drawing on each side, in micrometres.
std::vector<Txy> MakeContour() {
  std::vector<Txy> c;
  for (int i = 0; i < kContourPoints; ++i) {
    const double a = 2 * std::numbers::pi * i / kContourPoints;
    c.push_back({static_cast<int32_t>(std::lround(kWidth / 2 + kWidth * 0.45 * std::cos(a))),
                 static_cast<int32_t>(std::lround(kHeight / 2 + kHeight * 0.45 * std::sin(a)))});
  }
  return c;
}

struct TTimes {
  double Cold = 0;
  std::vector<double> Warm;
  size_t Points = 0;
  double PeakMiB = 0;
};

TTimes Measure(int runs, const std::function<size_t()>& run) {
  TTimes t;
  ResetPeakMemory();
  for (int r = 0; r < runs; ++r) {
    const auto t0 = TClock::now();
    t.Points = run();
    const double s = Seconds(t0, TClock::now());
    if (r == 0)
      t.Cold = s;
    else
      t.Warm.push_back(s);
  }
  t.PeakMiB = PeakMiB();
  return t;
}

void Report(const char* what, const TTimes& t, int runs) {
  std::printf("%s: %zu points kept; cold %.3f s, warm median %.3f s over %d runs; peak %.1f MiB\n",
              what, t.Points, t.Cold, Median(t.Warm), runs - 1, t.PeakMiB);
}

// A drawing of many small figures (100,000 zigzags of 10 segments over 1000 x 600 mm, in a
// scattered order), as a text or a hatch gives: the ordering of the clipped figures then counts.
std::unique_ptr<TLayer> MakeScatteredDrawing() {
  auto layer = std::make_unique<TLayer>();
  TLayer& l = *layer;
  l.Flags = LF_USED | LF_VECTOR;
  l.VecPath = std::make_shared<TVecPath>();
  TVecPath& p = *l.VecPath;
  constexpr int kCols = 500, kRows = 200;
  for (int i = 0; i < kCols * kRows; ++i) {
    // Every 7919th cell next: the figures lie in no useful order.
    const int cell = static_cast<int>((int64_t{i} * 7919) % (kCols * kRows));
    const float x = kWidth / kCols * static_cast<float>(cell % kCols);
    const float y = kHeight / kRows * static_cast<float>(cell / kCols);
    for (int k = 0; k <= 10; ++k) {
      p.points.push_back({x + 150.0f * static_cast<float>(k), y + (k % 2 ? 1000.0f : 0.0f)});
      p.types.push_back(k == 0 ? kPathPointTypeStart : kPathPointTypeLine);
    }
  }
  PlaceAtBounds(l, p);
  return layer;
}

}  // namespace

int main(int argc, char** argv) {
  int runs = 7;
  for (int i = 1; i + 1 < argc; i += 2)
    if (std::string(argv[i]) == "--runs") runs = std::max(2, std::atoi(argv[i + 1]));
  const std::unique_ptr<TLayer> drawing = MakeDrawing();
  const std::vector<Txy> contour = MakeContour();
  std::printf("drawing: %d figures of %d segments (%zu points), 1000 x 600 mm; resident %.1f MiB\n",
              kFigures, kSegments, drawing->VecPath->points.size(), ResidentMiB());

  const int64_t wpW = static_cast<int64_t>(kWidth) * 16, wpH = static_cast<int64_t>(kHeight) * 16;
  const TTimes byContour = Measure(runs, [&] {
    TPathBuf outline;
    outline.SetPoints(contour, wpW, wpH);
    TVecPath out;
    const int r = ClipVecPath(*drawing, out, outline);
    return r == PATH_CLIP_CUT ? out.points.size() : 0;
  });
  Report("workpiece contour of 1000 points", byContour, runs);

  const TRect sel{static_cast<int32_t>(wpW / 4), static_cast<int32_t>(wpH / 4),
                  static_cast<int32_t>(wpW * 3 / 4), static_cast<int32_t>(wpH * 3 / 4)};
  const TTimes bySel = Measure(runs, [&] {
    TPathBuf outline(sel, 0);
    TVecPath out;
    const int r = ClipVecPathSel(*drawing, sel, out, outline);
    return r == PATH_CLIP_CUT ? out.points.size() : 0;
  });
  Report("selection rectangle, figures ordered", bySel, runs);

  const std::unique_ptr<TLayer> scattered = MakeScatteredDrawing();
  const TTimes byFigures = Measure(runs, [&] {
    TPathBuf outline(sel, 0);
    TVecPath out;
    const int r = ClipVecPathSel(*scattered, sel, out, outline);
    return r == PATH_CLIP_CUT ? out.points.size() : 0;
  });
  Report("100,000 small figures by the selection, ordered", byFigures, runs);
  return byContour.Points > 0 && bySel.Points > 0 && byFigures.Points > 0 ? 0 : 1;
}
