// Picture outline benchmark: a 10000 x 10000 raster layer of 0.1 mm pixels made here (a wavy
// disc with a hole, fingers, lettering and specks around it), its picture mapped as the
// program maps a layer's picture:
//   contour - the picture contour and its safety outline (MakePictContour, BuildPictOutline),
//             as UpdatePictContour rebuilds them on the user-interface thread at every change
//             of the layer; target within the contour engine's 2 s.
//   outline - "Create vector outline" on the same picture (CreateVecOutline: tracing every
//             shape and hole, writing the drawing and adding its layer, undone after each run);
//             target 3 s or less. Where potrace is installed, the picture is also written as a
//             bitmap (not timed) and traced by potrace -b dxf in the same run.
// The first run is cold (a new map file, the picture's pages dropped from the cache); the
// median is of the further runs. Peak memory is the resident high-water mark of the runs, the
// mapped picture and map counting while resident.
//
//   pict_outline_bench [--runs R] [--dir FOLDER] [--size N]

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <filesystem>

#include "bench_document.h"
#include "bench_support.h"
#include "document/layers/layer_pictures.h"
#include "document/undo/undo_redo.h"
#include "outline_tools.h"
#include "shell/frame_doc_services.h"
#include "support/fake_layout_view_frame.h"
#include "support/installed_seam.h"
#include "trace/workpiece/pict_contour.h"
#include "trace/workpiece/vec_outline.h"

namespace {

// Row y of the picture (from the top): grey pixels inside the shapes, 0 outside.
void PictureRow(int n, int y, uint8_t* out) {
  std::memset(out, 0, static_cast<size_t>(n));
  const double v = static_cast<double>(y) / n;
  const auto span = [&](double a, double b, uint8_t value) {
    const int from = std::clamp(static_cast<int>(a * n), 0, n);
    const int to = std::clamp(static_cast<int>(b * n), 0, n);
    for (int x = from; x < to; ++x) out[x] = value;
  };
  const double dy = (v - 0.55) / 0.35;
  if (std::fabs(dy) < 1) {
    const double h = 0.36 * std::sqrt(1 - dy * dy) * (1 + 0.04 * std::sin(y / 87.0));
    span(0.5 - h, 0.5 + h, 90);
    const double iy = (v - 0.55) / 0.12;
    if (std::fabs(iy) < 1) {
      const double hi = 0.12 * std::sqrt(1 - iy * iy);
      span(0.5 - hi, 0.5 + hi, 0);
    }
  }
  for (int k = 0; k < 12; ++k) {  // fingers pointing left, 0.01 thick
    const double f = 0.35 + 0.04 * k;
    if (v >= f && v < f + 0.01) span(0.05 + 0.005 * (k % 4), 0.3, 120);
  }
  for (int k = 0; k < 3; ++k) {  // lettering above
    const double v0 = 0.04 + 0.05 * k;
    if (v >= v0 && v < v0 + 0.03)
      for (double x = 0.2; x + 0.02 <= 0.8; x += 0.03) span(x, x + 0.02, 200);
  }
  if (y % 97 == 0)  // specks to the right
    for (int x = 9500; x < n; x += 131) out[x] = 255;
}

// "Create vector outline" timed runs times, each undone with its file removed; false when a run
// failed. The command switches the layout view on first, which the frame grants in engraving as
// the program's main window does.
bool RunOutlineCommand(const std::string& dir, TFakeMainFrame& frame, TLayer& layer, int runs) {
  TFrameDocServices docServices{TFrameDocServices::THooks{}};
  TInstalledSeam<IDocumentServices> installed{gDocumentServices, &docServices};
  const TFakeLayoutViewFrame layoutView(frame);
  gLayers->IsLayout = 1;
  gLayers->LayoutPath = dir + "/job.kwl";
  layer.SrcPath = dir + "/pict_source.bmp";
  const std::string written = dir + "/pict_source_outline.kvx";
  std::filesystem::remove(written);
  std::vector<double> warm;
  double cold = 0, peak = 0;
  size_t points = 0;
  for (int run = 0; run < runs; ++run) {
    ResetPeakMemory();
    const auto t0 = TClock::now();
    if (CreateVecOutline(layer.Slot, nullptr) != 1) {
      std::printf("the vector outline failed\n");
      return false;
    }
    const double s = Seconds(t0, TClock::now());
    peak = std::max(peak, PeakMiB());
    const TLayer* added = gLayers->GetLyrAt(-1);
    points = added && added->VecPath ? added->VecPath->points.size() : 0;
    UndoRedo(false, true);
    std::filesystem::remove(written);
    if (run == 0) {
      cold = s;
    } else {
      warm.push_back(s);
    }
  }
  std::printf("%-28s %8.3f %9.3f   target 3 s, %zu points, peak %.0f MiB\n", "create vector outline",
              cold, Median(warm), points, peak);
  return true;
}

// potrace on the same picture, when installed.
void RunPotraceBeside(const std::string& dir, TLayer& layer, int size, int runs) {
  std::string version = PotraceVersion(dir);
  version = version.substr(0, version.find(". Copyright"));
  if (version.empty()) {
    std::printf("potrace: not installed, skipped\n");
    return;
  }
  const std::string pbm = dir + "/pict.pbm";
  std::vector<uint8_t> row(static_cast<size_t>(size));
  const bool written = WritePbm(pbm, size, size, [&](int y) {
    layer.Img.CopyRow(y, row.data(), false, false, 0, size);
    for (uint8_t& v : row) v = v ? 255 : 0;
    return row.data();
  });
  if (!written) {
    std::printf("potrace: the bitmap could not be written\n");
    return;
  }
  std::vector<double> times;
  double peak = 0;
  for (int run = 0; run < runs; ++run) {
    const std::optional<TToolRun> r = RunPotrace(pbm, dir);
    if (!r) {
      std::printf("potrace failed\n");
      return;
    }
    times.push_back(r->Seconds);
    peak = std::max(peak, r->PeakMiB);
  }
  std::printf("%-28s %8.3f %9.3f   %s, peak %.0f MiB\n", "potrace -b dxf", times.front(),
              Median(times), version.c_str(), peak);
}

}  // namespace

int main(int argc, char** argv) {
  int runs = 5, size = 10000;
  std::string dir = "/tmp/pict_outline_bench";
  for (int i = 1; i + 1 < argc; i += 2) {
    if (!std::strcmp(argv[i], "--runs")) runs = std::max(2, std::atoi(argv[i + 1]));
    if (!std::strcmp(argv[i], "--dir")) dir = argv[i + 1];
    if (!std::strcmp(argv[i], "--size")) size = std::max(100, std::atoi(argv[i + 1]));
  }
  TBenchDocument bench(dir);
  bench.Frame.LayoutView = true;
  XOptions.StoneSafeLeft = XOptions.StoneSafeRight = 5 * 16000;
  XOptions.StoneSafeTop = XOptions.StoneSafeBottom = 3 * 16000;
  const std::string source = dir + "/pict_source.bmp";
  if (!WriteBmp(source, size, size, [&](int y, uint8_t* r) { PictureRow(size, size - 1 - y, r); })) {
    std::printf("cannot write the picture in %s\n", dir.c_str());
    return 1;
  }
  TLayer& layer = AddBenchRasterLayer(dir + "/ring.bmp");
  layer.Material.CpStep = 1600;
  int errorId = 0;
  if (!CopyFile(source, layer.ImgPath) || !MapLyrFile(layer.Img, layer.ImgPath, &errorId)) {
    std::printf("cannot open the layer's picture (message %d)\n", errorId);
    return 1;
  }
  std::printf("picture contour and safety outline of a %d x %d picture of %.2f mm pixels\n", size,
              size, layer.Material.CpStep / 16000.0);
  std::vector<double> warm;
  double cold = 0, peak = 0;
  size_t points = 0, outlinePoints = 0;
  for (int run = 0; run < runs; ++run) {
    if (run == 0) DropFromCache(layer.ImgPath);
    ResetPeakMemory();
    const auto t0 = TClock::now();
    TPictContour pc;
    if (!MakePictContour(-1, pc)) {
      std::printf("the picture contour failed\n");
      return 1;
    }
    const std::vector<Txy> outline = BuildPictOutline(pc, 1.0);
    const double s = Seconds(t0, TClock::now());
    peak = std::max(peak, PeakMiB());
    points = pc.Contour.size();
    outlinePoints = outline.size();
    if (run == 0) {
      cold = s;
    } else {
      warm.push_back(s);
    }
  }
  std::printf("%-28s %8s %9s   target 2 s\n", "", "cold s", "median s");
  std::printf("%-28s %8.3f %9.3f   contour %zu points, outline %zu\n", "contour and outline", cold,
              Median(warm), points, outlinePoints);
  std::printf("peak %.0f MiB (the picture %.0f MiB and the map %.0f MiB, both mapped)\n", peak,
              static_cast<double>(size) * size / 1048576.0, static_cast<double>(size) * size / 1048576.0);
  std::printf("\n");
  if (!RunOutlineCommand(dir, bench.Frame, layer, runs)) return 1;
  RunPotraceBeside(dir, layer, size, runs);
  return 0;
}
