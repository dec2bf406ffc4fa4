// Work overlays benchmark: the 2D view of the program's window (offscreen) while a job runs.
//   marker     a raster job on a 10000 x 10000 halftone with its trace, the view at 100 % on the
//              current cell: the tool marker moves and the view repaints its old and new square
//              (cold: the first move; warm: the median of further moves). The full repaint of
//              the same view is timed beside it.
//   vector     the rest of a vector path of 1,000,000 points from its middle, painted as the view
//              paints it (culled to the painted area, runs within half a pixel merged) into a
//              view-sized image, the whole path fitted: a repaint of the marker's square and a
//              full repaint. For comparison the same rest stroked whole once (clipped to the
//              marker's square, then unclipped) and drawn by ImageMagick's convert.
//   surface    the scanned surface's picture of a 1000 x 1000 mm workpiece (2500 x 2500 cells of
//              0.4 mm) over a 201 x 201 point scan; ImageMagick making a gradient of that size.
//   idle       ticks of the work monitor with nothing changed: paints and texts written.
//
//   work_overlays_bench [--size N] [--points N] [--view WxH] [--runs R] [--dir FOLDER]

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPaintEvent>
#include <QPainterPath>
#include <QScrollBar>
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench_support.h"
#include "common/options/options_record.h"
#include "common/units/step_units.h"
#include "common/texts/numeric_locale.h"
#include "document/doc/kwelt_doc.h"
#include "document/layers/layer_pictures.h"
#include "document/layers/layer_table.h"
#include "link/wire/mx_codes.h"
#include "link/worker/work_status.h"
#include "link/worker/work_thread.h"
#include "raster_trace_frames.h"
#include "shell/core_services.h"
#include "shell/ui/main_frame.h"
#include "surface/grid/scan_grid.h"
#include "surface/grid/scan_grid_file.h"
#include "trace/frame_set.h"
#include "trace/trace_kinds.h"
#include "views/ui/kwelt_view.h"
#include "views/ui/work_overlay_paint.h"
#include "work/exec/work_exec.h"
#include "work/monitor/work_monitor.h"

namespace {

struct TArgs {
  int Size = 10000;
  int Points = 1000000;
  int ViewW = 1600, ViewH = 1000;
  int Runs = 15;
  std::string Dir;
};

// Counts the paints of every widget and keeps the painted area of the view.
struct TPaintWatch : QObject {
  QWidget* Viewport = nullptr;
  int Paints = 0;
  QRegion ViewArea;
  std::string Last;
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() == QEvent::Paint) {
      ++Paints;
      Last = o->metaObject()->className() + std::string(" ") + o->objectName().toStdString();
      if (o == Viewport) ViewArea += static_cast<QPaintEvent*>(e)->region();
    }
    return false;
  }
};

std::vector<std::string> AllTexts() {
  std::vector<std::string> texts;
  for (QWidget* top : QApplication::topLevelWidgets()) {
    for (QLabel* l : top->findChildren<QLabel*>()) texts.push_back(l->text().toStdString());
    for (QLineEdit* e : top->findChildren<QLineEdit*>()) texts.push_back(e->text().toStdString());
  }
  return texts;
}

void PrintTimes(const char* what, double cold, const std::vector<double>& warm) {
  std::printf("%-44s cold %9.2f ms, warm median %9.2f ms (min %.2f, max %.2f)\n", what, cold * 1000,
              Median(warm) * 1000, *std::min_element(warm.begin(), warm.end()) * 1000,
              *std::max_element(warm.begin(), warm.end()) * 1000);
}

// The halftone as the layer's picture, made the program's current raster layer.
bool MakeHalftoneLayer(const std::string& dir, int size) {
  const int slot = gLayers->NewLyr(gLayers->Count, LF_RASTER);
  gLayers->SetCurLyr(gLayers->GetLyrPos(slot), true);
  TLayer& l = gLayers->GetLyr(slot);
  l.Flags |= LF_VISIBLE;
  l.CellMode = 0;
  TMaterial& m = l.Material;
  m.SetDefaultMaterial(false, XOptions);
  m.MtMode = MT_DOT;
  m.CpStep = 1600;
  m.AC_A.MakeTable();
  l.ImgPath = dir + "/halftone.bmp";
  TPhoto photo(size, size);
  std::vector<uint8_t> grey(static_cast<size_t>(size));
  const bool written = WriteBmp(l.ImgPath, size, size, [&](int y, uint8_t* out) {
    photo.Row(y, grey.data());
    // Stored rows run bottom up: picture row size - 1 - y.
    for (int x = 0; x < size; ++x)
      out[x] = IsHalftoneDot(grey[static_cast<size_t>(x)], x, size - 1 - y) ? 255 : 0;
  });
  return written && MapLyrFile(l.Img, l.ImgPath);
}

// The marker moves along the current cell; each move repaints through Qt's events.
void BenchMarker(QApplication& app, CKweltView& view, TPaintWatch& watch, const TArgs& a, int midFrame) {
  TFrame f{};
  gFrameSet.Lists[TR_BMP].GetFrame(midFrame + 1, f);
  TWorkPosShown& shown = gWorkExec.WorkPosShown;
  // The frame's row in the middle of the view; picture pixels to motor steps.
  const int32_t cp = gLayers->GetLyrAt(-1)->Material.CpStep;
  shown = TWorkPosShown{};
  shown.X = static_cast<int32_t>(int64_t{f.l.bx} * cp / GetAxisStepLen(0));
  shown.Y = static_cast<int32_t>(int64_t{f.l.by} * cp / GetAxisStepLen(1));
  shown.Frame = midFrame + 1;
  view.ScrollTo({std::max(0, f.l.bx - a.ViewW / 2), std::max(0, f.l.by - a.ViewH / 2)});
  app.processEvents();
  // The whole view, as after a scroll.
  std::vector<double> full;
  double fullCold = 0;
  for (int r = 0; r <= a.Runs; ++r) {
    const auto t0 = TClock::now();
    view.viewport()->repaint();
    const double s = Seconds(t0, TClock::now());
    if (r == 0) fullCold = s;
    else full.push_back(s);
  }
  PrintTimes("full repaint, raster job at 100 %", fullCold, full);
  std::vector<double> moves;
  double moveCold = 0;
  QRect biggest;
  for (int r = 0; r <= a.Runs * 4; ++r) {
    const int32_t oldX = shown.X, oldY = shown.Y;
    shown.X += 8 * cp / GetAxisStepLen(0);
    view.InvalidateToolMarker(oldX, oldY);
    view.InvalidateToolMarker(shown.X, shown.Y);
    watch.ViewArea = QRegion();
    const auto t0 = TClock::now();
    app.processEvents();
    const double s = Seconds(t0, TClock::now());
    if (watch.ViewArea.boundingRect().width() > biggest.width()) biggest = watch.ViewArea.boundingRect();
    if (r == 0) moveCold = s;
    else moves.push_back(s);
  }
  PrintTimes("tool-marker move (old and new square)", moveCold, moves);
  const TViewPoint at = MachinePosToView(view.MarkerMap(), shown.X, shown.Y);
  std::printf("%-44s %d x %d pixels at most (marker at %d, %d)\n", "  area repainted per move", biggest.width(),
              biggest.height(), at.x, at.y);
}

// A drawing of the points over 400 x 600 mm (micrometres), in figures of 1000 points: smooth
// curves sampled every 0.1 mm (spirals and waves of a few millimetres, as outlines of letters
// and ornaments are), or, jagged, a random walk that turns by up to 0.3 rad every 0.15 mm.
TVecPath MakeVectorPath(int points, bool jagged) {
  TVecPath p;
  p.points.reserve(static_cast<size_t>(points));
  p.types.reserve(static_cast<size_t>(points));
  uint32_t seed = 12345;
  const auto rnd = [&seed] {
    seed = seed * 1103515245u + 12345u;
    return static_cast<double>((seed >> 8) & 0xFFFF) / 65535.0;
  };
  double x = 0, y = 0, heading = 0, bend = 0;
  for (int i = 0; i < points; ++i) {
    const bool start = i % 1000 == 0;
    if (start) {
      x = 20000 + rnd() * 360000;
      y = 20000 + rnd() * 560000;
      heading = rnd() * 6.283;
      bend = (rnd() - 0.5) * 0.08;
    } else if (jagged) {
      heading += (rnd() - 0.5) * 0.6;
      x = std::clamp(x + std::cos(heading) * 150, 0.0, 400000.0);
      y = std::clamp(y + std::sin(heading) * 150, 0.0, 600000.0);
    } else {
      // The bend changes slowly: radii of 1.2 mm and more.
      bend = std::clamp(bend + (rnd() - 0.5) * 0.01, -0.08, 0.08);
      heading += bend;
      x = std::clamp(x + std::cos(heading) * 100, 0.0, 400000.0);
      y = std::clamp(y + std::sin(heading) * 100, 0.0, 600000.0);
    }
    p.points.push_back({static_cast<float>(x), static_cast<float>(y)});
    p.types.push_back(start ? kPathPointTypeStart : kPathPointTypeLine);
  }
  return p;
}

void BenchVector(const TArgs& a, bool jagged) {
  std::printf("vector path of %d points, %s:\n", a.Points, jagged ? "jagged (worst case)" : "smooth curves");
  const TVecPath path = MakeVectorPath(a.Points, jagged);
  const int frame = a.Points / 2;
  TVecViewMap map;
  map.Scale = std::min(a.ViewW / 400000.0, a.ViewH / 600000.0);
  QImage img(a.ViewW, a.ViewH, QImage::Format_RGB32);
  const QRect marker(a.ViewW / 2 - 15, a.ViewH / 2 - 15, 30, 30);
  for (const auto& [what, clip] : {std::pair{"  rest: marker square repaint", marker},
                                   std::pair{"  rest: full repaint (whole path fitted)", img.rect()}}) {
    std::vector<double> warm;
    double cold = 0;
    for (int r = 0; r <= a.Runs; ++r) {
      img.fill(Qt::gray);
      QPainter p(&img);
      p.setClipRect(clip);
      const auto t0 = TClock::now();
      DrawVecRemainder(p, path, frame, map, clip, 100);
      const double s = Seconds(t0, TClock::now());
      if (r == 0) cold = s;
      else warm.push_back(s);
    }
    PrintTimes(what, cold, warm);
  }
  {
    std::vector<std::vector<TPointF>> lines;
    const auto t0 = TClock::now();
    VecRemainderPolylines(path, frame, map, 0, 0, a.ViewW, a.ViewH, lines);
    size_t kept = 0;
    for (const auto& l : lines) kept += l.size();
    std::printf("%-44s once     %9.2f ms, %zu points kept of %d\n", "  rest: points to stroke found in",
                Seconds(t0, TClock::now()) * 1000, kept, a.Points - frame);
  }
  // The rest stroked whole as one path, once clipped to the marker's square and once not.
  QPainterPath whole;
  for (size_t i = static_cast<size_t>(frame) + 1; i < path.points.size(); ++i) {
    const QPointF pt(path.points[i].x * map.Scale, path.points[i].y * map.Scale);
    if (path.types[i] == kPathPointTypeStart || i == static_cast<size_t>(frame) + 1) whole.moveTo(pt);
    else whole.lineTo(pt);
  }
  for (const auto& [what, clip] : {std::pair{"  whole rest stroked, clipped to the square", marker},
                                   std::pair{"  whole rest stroked, full view", img.rect()}}) {
    QPainter p(&img);
    p.setClipRect(clip);
    p.setRenderHint(QPainter::Antialiasing, true);
    QPen pen(QColor::fromRgba(VEC_REMAINDER_PEN), VecRemainderPenWidth(100));
    pen.setJoinStyle(Qt::MiterJoin);
    p.setPen(pen);
    const auto t0 = TClock::now();
    p.drawPath(whole);
    std::printf("%-44s once     %9.2f ms\n", what, Seconds(t0, TClock::now()) * 1000);
  }
  // ImageMagick draws the same rest as polylines.
  const std::string mvg = a.Dir + "/rest.mvg";
  {
    std::ofstream out(mvg);
    out << "viewbox 0 0 " << a.ViewW << ' ' << a.ViewH << "\nfill grey\nrectangle 0,0 " << a.ViewW << ','
        << a.ViewH << "\nstroke-antialias 1\nstroke #28FFFF\nstroke-width 1.6\nfill none\n";
    bool open = false;
    for (size_t i = static_cast<size_t>(frame) + 1; i < path.points.size(); ++i) {
      if (path.types[i] == kPathPointTypeStart || !open) {
        out << (open ? "\npolyline" : "polyline");
        open = true;
      }
      out << ' ' << path.points[i].x * map.Scale << ',' << path.points[i].y * map.Scale;
    }
    out << "\n";
  }
  if (auto run = RunTool({"convert", "mvg:" + mvg, a.Dir + "/rest.png"}, "")) {
    std::printf("%-44s once     %9.2f ms, peak %.0f MiB\n", "  ImageMagick convert -draw of the rest",
                run->first * 1000, run->second);
  } else {
    std::printf("  ImageMagick convert did not run\n");
  }
}

// A scanned grid of n x n points stepMkm apart from the workpiece's corner, every point holding
// a height, as a finished scan leaves it.
bool MakeBenchScanGrid(const std::string& path, int n, int32_t stepMkm) {
  TScanGrid& g = gScanGrid;
  g.Close(false);
  g.Path = path;
  int err = 0;
  if (g.CreateFile(n, n, err) != 1) return false;
  g.IsEngrave = 1;
  g.sg_mkm = stepMkm;
  g.CellMkm = stepMkm;
  g.StepX = stepMkm * 16 / GetAxisStepLen(0);
  g.StepY = stepMkm * 16 / GetAxisStepLen(1);
  g.Rect[0] = g.Rect[1] = 0;
  g.Rect[2] = g.Rect[3] = (n - 1) * stepMkm * 16;
  for (int r = 0; r < n; ++r) {
    g.RowY[r] = r;
    for (int c = 0; c < n; ++c) {
      TScanPoint& p = *g.Point(c, r);
      p.State = c == 0 || c == n - 1 ? SGP_SCAN_END : SGP_SCAN;
      p.X = c * g.StepX;
      TScanGrid::StoreZ(p, static_cast<int32_t>(300 * std::sin(c * 0.05) * std::cos(r * 0.04)));
    }
  }
  g.RowFirst = 0;
  g.RowLast = n - 1;
  SetScanPointsStat();
  const bool strips = g.BuildSurfStrips(err) == 1;
  g.FillHeader();
  return strips;
}

void BenchSurface(CKweltView& view, const TArgs& a) {
  gDoc->Stone.Width = gDoc->Stone.Height = 16000000;  // 1000 mm
  if (!MakeBenchScanGrid(a.Dir + "/imgg.kwv", 201, 5000)) {
    std::printf("the scan grid could not be made\n");
    return;
  }
  ResetPeakMemory();
  std::vector<double> warm;
  double cold = 0;
  for (int r = 0; r <= a.Runs; ++r) {
    view.MakeScanSurfaceBitmap(false, true);
    const auto t0 = TClock::now();
    view.MakeScanSurfaceBitmap(true, true);
    const double s = Seconds(t0, TClock::now());
    if (r == 0) cold = s;
    else warm.push_back(s);
  }
  PrintTimes("scanned surface picture 2500 x 2500", cold, warm);
  std::printf("%-44s %.0f MiB\n", "  peak resident", PeakMiB());
  if (auto run = RunTool({"convert", "-size", "2500x2500", "gradient:red-black", a.Dir + "/surface.bmp"}, "")) {
    std::printf("%-44s once     %9.2f ms, peak %.0f MiB\n", "  ImageMagick gradient of that size",
                run->first * 1000, run->second);
  }
  view.MakeScanSurfaceBitmap(false, true);
  gScanGrid.Close(true);
}

void BenchIdle(QApplication& app, TPaintWatch& watch, const TArgs& a) {
  TWorkStatus st;
  st.HubState = HS_WORK;
  st.Dsp.X = gWorkExec.WorkPosShown.X;
  st.Dsp.Y = gWorkExec.WorkPosShown.Y;
  st.Dsp.Index = gWorkExec.WorkPosShown.Frame;
  st.WFrame = gWorkExec.WorkPosShown.Frame;
  gWorkExec.WorkStateFrameSaved = st.WFrame;
  // The first tick takes the state; the ones after it find nothing changed.
  OnWorkTickBmp(false, st);
  for (int i = 0; i < 5; ++i) app.processEvents();
  const std::vector<std::string> texts = AllTexts();
  watch.Paints = 0;
  std::vector<double> ticks;
  for (int r = 0; r < a.Runs * 4; ++r) {
    const auto t0 = TClock::now();
    OnWorkTickBmp(false, st);
    app.processEvents();
    ticks.push_back(Seconds(t0, TClock::now()));
  }
  std::printf("%-44s median %9.3f ms; %d paints%s%s, %s\n", "idle monitor tick, nothing changed",
              Median(ticks) * 1000, watch.Paints, watch.Paints ? " last " : "", watch.Paints ? watch.Last.c_str() : "",
              AllTexts() == texts ? "no text changed" : "TEXTS CHANGED");
}

}  // namespace

int main(int argc, char** argv) {
  TArgs a;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--size" && i + 1 < argc) a.Size = std::max(kCellRows * 2, std::atoi(argv[++i]));
    else if (arg == "--points" && i + 1 < argc) a.Points = std::max(4, std::atoi(argv[++i]));
    else if (arg == "--runs" && i + 1 < argc) a.Runs = std::max(1, std::atoi(argv[++i]));
    else if (arg == "--dir" && i + 1 < argc) a.Dir = argv[++i];
    else if (arg == "--view" && i + 1 < argc) {
      if (std::sscanf(argv[++i], "%dx%d", &a.ViewW, &a.ViewH) != 2) return 2;
    } else {
      std::fprintf(stderr, "usage: %s [--size N] [--points N] [--view WxH] [--runs R] [--dir FOLDER]\n",
                   argv[0]);
      return 2;
    }
  }
  bool madeDir = false;
  if (!UseBenchHome(a.Dir, "work_overlays_bench", madeDir)) return 1;
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  UseCNumericLocale();
  InstallCoreServices();
  int status = 0;
  {
    CMainFrame frame;
    frame.OnCreate();
    XOptions.Mode = MD_ENGRAVE;
    XOptions.BoardIC = 0;
    frame.resize(a.ViewW + 300, a.ViewH + 200);
    frame.show();
    app.processEvents();
    CKweltView& view = *frame.GetMainView();
    view.resize(a.ViewW, a.ViewH);
    ResetPeakMemory();
    const auto m0 = TClock::now();
    if (!MakeHalftoneLayer(a.Dir, a.Size)) {
      std::fprintf(stderr, "the halftone could not be written or mapped\n");
      return 1;
    }
    int midFrame = 0;
    const int frames = BuildRasterTraceFrames(a.Size, midFrame);
    view.UpdateView(VIEW_EVERYTHING);
    std::printf("halftone %d x %d with %d frames made in %.2f s; view %d x %d\n", a.Size, a.Size, frames,
                Seconds(m0, TClock::now()), view.viewport()->width(), view.viewport()->height());
    // The job runs as far as the view can tell.
    gWorkThread.Flags.WorkRunning = true;
    gWorkThread.Command.MCmd = MCMD_ENGRAVE;
    gWorkThread.Command.WorkTraceId = TR_BMP;
    TPaintWatch watch;
    watch.Viewport = view.viewport();
    app.installEventFilter(&watch);
    BenchMarker(app, view, watch, a, midFrame);
    std::printf("%-44s %.0f MiB\n", "  peak resident (picture, trace, view)", PeakMiB());
    BenchIdle(app, watch, a);
    app.removeEventFilter(&watch);
    BenchVector(a, false);
    BenchVector(a, true);
    BenchSurface(view, a);
    gWorkThread.Flags.WorkRunning = false;
  }
  if (madeDir) std::filesystem::remove_all(a.Dir);
  return status;
}
