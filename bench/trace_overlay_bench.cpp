// Trace overlay benchmark: paints the raster trace's overlay (the current cell, the lines still to
// engrave with their shade, the cell outline) of a 10000 x 10000 halftone into a view-sized
// image, as the 2D view does on every paint. The trace is made from the photo-like test picture
// dithered to dots: each row's dark runs, joined over short gaps, become line frames, in cells of
// 100 rows with a move between cells; the current frame is in the middle cell. For each zoom (100
// % and the whole picture in the view):
//   cold  the first paint after the trace was built;
//   warm  the median of further paints of the same view.
//
//   trace_overlay_bench [--size N] [--view WxH] [--runs R] [--shading S]

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench_support.h"
#include "raster_trace_frames.h"
#include "trace/frame_set.h"
#include "trace/trace_kinds.h"
#include "views/ui/trace_paint.h"

namespace {

double PaintOnce(QImage& img, int frame, int shading, const TTraceView& v) {
  QPainter p(&img);
  const auto t0 = TClock::now();
  DrawTraceFrames(p, frame, shading, v);
  const auto t1 = TClock::now();
  return Seconds(t0, t1);
}

}  // namespace

int main(int argc, char** argv) {
  int size = 10000, runs = 15, shading = 2, viewW = 1920, viewH = 1080;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--size" && i + 1 < argc) {
      size = std::max(kCellRows, std::atoi(argv[++i]));
    } else if (a == "--runs" && i + 1 < argc) {
      runs = std::max(1, std::atoi(argv[++i]));
    } else if (a == "--shading" && i + 1 < argc) {
      shading = std::atoi(argv[++i]);
    } else if (a == "--view" && i + 1 < argc) {
      if (std::sscanf(argv[++i], "%dx%d", &viewW, &viewH) != 2) return 2;
    } else {
      std::fprintf(stderr, "usage: %s [--size N] [--view WxH] [--runs R] [--shading S]\n", argv[0]);
      return 2;
    }
  }
  QGuiApplication app(argc, argv);
  int midFrame = 0;
  const auto b0 = TClock::now();
  const int frames = BuildRasterTraceFrames(size, midFrame);
  std::printf("trace of %d x %d: %d frames, %d cells, built in %.2f s; view %d x %d, shading %d\n", size,
              size, frames, gFrameSet.Lists[TR_BMP].GetLineCount(), Seconds(b0, TClock::now()), viewW,
              viewH, shading);
  QImage img(viewW, viewH, QImage::Format_RGB32);
  img.fill(Qt::gray);
  // 100 %, scrolled to the current cell; then the whole picture in the view.
  const int wholeZoom = std::max(1, std::min(viewW, viewH) * 100 / size);
  for (const int zoom : {100, wholeZoom}) {
    TTraceView v;
    v.Pic.Zoom = zoom;
    v.Pic.ClientWidth = viewW;
    v.Pic.ClientHeight = viewH;
    v.Pic.Width = v.Pic.Height = size;
    const int shown = static_cast<int>(int64_t{size} * zoom / 100);
    v.Pic.ScrollX = std::max(0, (shown - viewW) / 2);
    v.Pic.ScrollY = std::max(0, (shown - viewH) / 2);
    v.StepLenX = v.StepLenY = v.CpStep = 1600;
    const double cold = PaintOnce(img, midFrame, shading, v);
    std::vector<double> warm;
    for (int r = 0; r < runs; ++r) warm.push_back(PaintOnce(img, midFrame, shading, v));
    std::printf("zoom %4d %%: cold %8.2f ms, warm median %8.2f ms (min %.2f, max %.2f)\n", zoom,
                cold * 1000, Median(warm) * 1000, *std::min_element(warm.begin(), warm.end()) * 1000,
                *std::max_element(warm.begin(), warm.end()) * 1000);
  }
  return 0;
}
