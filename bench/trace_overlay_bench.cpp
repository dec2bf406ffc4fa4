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
#include "trace/frame_set.h"
#include "trace/trace_kinds.h"
#include "views/ui/trace_paint.h"

namespace {

constexpr int kCellRows = 100;
// Dark runs closer than this are engraved as one line.
constexpr int kJoinGap = 12;

// Ordered 4 x 4 dither: a halftone of the photo.
bool Dark(uint8_t v, int x, int y) {
  static const int m[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
  return v * 16 / 256 <= m[y & 3][x & 3];
}

TFrame Frame(int16_t kind, int32_t x, int32_t y, int32_t cell) {
  TFrame f{};
  f.kind = kind;
  f.x = x;
  f.y = y;
  f.line = cell;
  return f;
}

// Fills the raster list the way the builder lays it out; the frame count.
int BuildTrace(int size, int& midFrame) {
  TFrameList& list = gFrameSet.Lists[TR_BMP];
  list.Clear();
  list.InitArray();
  TPhoto photo(size, size);
  std::vector<uint8_t> row(static_cast<size_t>(size));
  int n = 0;
  list.SetFrame(n++, Frame(FRM_START, 0, 0, 0));
  midFrame = -1;
  for (int y = 0; y < size; ++y) {
    const int cell = y / kCellRows;
    if (y % kCellRows == 0 && y > 0) {
      TFrame move = Frame(FRM_MOVE, 0, y, cell);
      move.flags = FRF_FIRST | FRF_CELLMOVE;
      list.SetFrame(n++, move);
    }
    if (midFrame < 0 && cell == size / kCellRows / 2) midFrame = n;
    photo.Row(size - 1 - y, row.data());
    int x = 0;
    while (x < size) {
      while (x < size && !Dark(row[static_cast<size_t>(x)], x, y)) ++x;
      if (x >= size) break;
      const int start = x;
      int last = x;
      while (x < size && x - last <= kJoinGap) {
        if (Dark(row[static_cast<size_t>(x)], x, y)) last = x;
        ++x;
      }
      TFrame line = Frame(FRM_LINE, last + 1, y, cell);
      line.flags = FRF_FWD;
      line.l = {start, last + 1 - start, y};
      list.SetFrame(n++, line);
    }
  }
  list.SetFrame(n++, Frame(FRM_END, 0, size, (size - 1) / kCellRows));
  gFrameSet.State = TRS_READY;
  gFrameSet.Rect = {0, 0, size, size};
  return n;
}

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
  const int frames = BuildTrace(size, midFrame);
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
