// Layout view benchmark: a repaint of the workpiece layout view (offscreen) with 30 placed
// layers, drawn from the cached background and the merged picture of the layers, as the view
// repaints when the mouse drags the image frame or the rulers scroll.
//   cold   the first paint: the background (canvas and filled workpiece) built and cached
//   warm   the median of further paints from the cached background
// The view shows a 1000 x 700 mm workpiece with a many-cornered outline, the merged picture
// covering most of it, 30 layer frames, the image frame, crossing marks, rulers in millimetres
// and the zero cross. Each part is then left out once to show what it costs. For comparison ImageMagick's convert puts the same merged picture on a
// canvas (a process start included).
//
//   layout_paint_bench [--view WxH] [--runs R] [--dir FOLDER]

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "bench_support.h"
#include "views/ui/layout_paint.h"

namespace {

struct TArgs {
  int ViewW = 1600, ViewH = 1000;
  int Runs = 50;
  std::string Dir = "/tmp";
};

QImage MakeMerged(int w, int h) {
  QImage img(w, h, QImage::Format_ARGB32_Premultiplied);
  std::mt19937 rnd(7);
  for (int y = 0; y < h; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(img.scanLine(y));
    for (int x = 0; x < w; ++x) {
      const int g = (x * 255 / w + static_cast<int>(rnd() % 24)) & 0xFF;
      const int a = ((x / 40 + y / 40) % 3 == 0) ? 0 : 255;
      row[x] = a ? qRgba(g, g, g, 255) : 0;
    }
  }
  return img;
}

TLayoutScene MakeScene(const TArgs& a, const QImage& merged) {
  TLayoutScene s;
  s.Client = {a.ViewW, a.ViewH};
  s.Margins = {60, 30, 2, 2};
  const double pxPerMm = std::min((a.ViewW - 80) / 1000.0, (a.ViewH - 50) / 700.0);
  s.Map.Scale = pxPerMm / 16000.0;
  s.Map.Left = s.Map.FieldOrgX = 70;
  s.Map.Top = s.Map.FieldOrgY = 40;
  s.Map.Right = s.Map.FieldEndX = 70 + static_cast<int>(1000 * pxPerMm);
  s.Map.Bottom = s.Map.FieldEndY = 40 + static_cast<int>(700 * pxPerMm);
  // A rounded rectangle of 400 points.
  for (int i = 0; i < 400; ++i) {
    const double t = i * 2 * M_PI / 400;
    const double cx = std::cos(t), cy = std::sin(t);
    const double k = 1.0 / std::pow(std::pow(std::fabs(cx), 6) + std::pow(std::fabs(cy), 6), 1.0 / 6);
    s.Outline.push_back({static_cast<int64_t>(500000 + 500000 * k * cx), static_cast<int64_t>(350000 + 350000 * k * cy)});
  }
  s.Rectangular = false;
  s.Merged = &merged;
  for (int i = 0; i < 30; ++i)
    s.LayerFrames.push_back(QRect((i % 6) * merged.width() / 6, (i / 6) * merged.height() / 5, merged.width() / 6 - 4,
                                  merged.height() / 5 - 4));
  s.HasFrame = true;
  s.FrameX = 1600000;
  s.FrameY = 1600000;
  s.FrameW = 12800000;
  s.FrameH = 8000000;
  s.FrameScale = 1.0;
  for (int i = 0; i < 20; ++i) s.CrossedSegments.push_back({{i * 20000, 0}, {i * 20000 + 10000, 0}});
  s.ZeroX = 8000000;
  s.ZeroY = 5600000;
  s.XCaption = RulerCaption(true, false);
  s.YCaption = RulerCaption(false, false);
  return s;
}

}  // namespace

int main(int argc, char** argv) {
  TArgs a;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--view" && i + 1 < argc) {
      std::sscanf(argv[++i], "%dx%d", &a.ViewW, &a.ViewH);
    } else if (arg == "--runs" && i + 1 < argc) {
      a.Runs = std::max(1, std::atoi(argv[++i]));
    } else if (arg == "--dir" && i + 1 < argc) {
      a.Dir = argv[++i];
    } else {
      std::fprintf(stderr, "usage: %s [--view WxH] [--runs R] [--dir FOLDER]\n", argv[0]);
      return 2;
    }
  }
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  const double merged0 = PeakMiB();
  const QImage merged = MakeMerged(a.ViewW - 140, a.ViewH - 80);
  const TLayoutScene scene = MakeScene(a, merged);
  QImage target(a.ViewW, a.ViewH, QImage::Format_ARGB32_Premultiplied);
  TLayoutPainter painter;
  std::printf("layout view %d x %d, 30 placed layers in a %d x %d merged picture (resident %.0f MiB before)\n",
              a.ViewW, a.ViewH, merged.width(), merged.height(), merged0);
  std::vector<double> cpu;
  const TBenchPhase repaint = MeasurePhase(a.Runs, [&] {
    const double c0 = ProcessSeconds();
    QPainter p(&target);
    painter.Paint(p, scene);
    p.end();
    cpu.push_back(ProcessSeconds() - c0);
  });
  std::printf("%-44s cold %8.2f ms, warm median %8.2f ms, peak %.0f MiB\n", "layout repaint (cached background)",
              repaint.Cold * 1000, repaint.Warm * 1000, repaint.PeakMiB);
  std::printf("%-44s median %8.2f ms (all threads)\n", "  processor time per repaint", Median(cpu) * 1000);
  const TBenchPhase rebuilt = MeasurePhase(a.Runs, [&] {
    painter.DropBackground();
    QPainter p(&target);
    painter.Paint(p, scene);
  });
  std::printf("%-44s cold %8.2f ms, warm median %8.2f ms\n", "layout repaint, background built anew", rebuilt.Cold * 1000,
              rebuilt.Warm * 1000);

  // What each part costs: the same repaint without it.
  auto without = [&](const char* what, const TLayoutScene& v) {
    TLayoutPainter vp;
    const TBenchPhase ph = MeasurePhase(a.Runs, [&] {
      QPainter p(&target);
      vp.Paint(p, v);
    });
    std::printf("  %-42s warm median %8.2f ms\n", what, ph.Warm * 1000);
  };
  TLayoutScene v = scene;
  v.Merged = nullptr;
  without("without the merged picture", v);
  v = scene;
  v.Outline.clear();
  without("without the workpiece outline", v);
  v = scene;
  v.HasFrame = false;
  without("without the image frame and crossing marks", v);
  v.Merged = nullptr;
  v.Outline.clear();
  without("canvas, centre lines, rulers and cross only", v);

  const std::string in = a.Dir + "/layout_bench_merged.png", out = a.Dir + "/layout_bench_out.png";
  if (merged.save(QString::fromStdString(in))) {
    const std::string cmd = "convert -size " + std::to_string(a.ViewW) + "x" + std::to_string(a.ViewH) +
                            " xc:'#A0A0A0' " + in + " -geometry +70+40 -composite " + out + " 2>/dev/null";
    const TClock::time_point t0 = TClock::now();
    const int rc = std::system(cmd.c_str());
    if (rc == 0)
      std::printf("%-44s once     %8.2f ms\n", "ImageMagick convert, picture on a canvas", Seconds(t0, TClock::now()) * 1000);
    else
      std::printf("  ImageMagick convert did not run\n");
    std::filesystem::remove(in);
    std::filesystem::remove(out);
  }
  return 0;
}
