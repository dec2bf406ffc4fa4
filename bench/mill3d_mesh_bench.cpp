// Milling pane scan-mesh benchmark. Lays out a scan grid of N x N points (1000 unless told
// otherwise) in its mapped file, as a finished surface scan leaves it, and times what the pane
// does on the CPU for the mesh in one frame: a strip along every row and every column, each
// height read from the mapped file. A counting painter stands in for OpenGL. Beside it a plain
// pass reads every point's height once, the floor of any mesh over the grid. The first run is
// cold; the median is of the further ones. Peak memory is the resident high-water mark.
//
//   mill3d_mesh_bench [--lines N] [--runs R] [--dir FOLDER]   (--lines: points per side)

#include <cstdio>
#include <filesystem>

#include "bench_support.h"
#include "surface/grid/scan_grid.h"
#include "views/toolpath_3d/scan_mesh.h"
#include "work/prescan/prescan_rect.h"
#include "support/null_scene_painter.h"

namespace {

class TMeshCountingPainter final : public TNullScenePainter {
 public:
  void Begin(EScenePrim, double, uint16_t) override { ++Strips; }
  void Vertex(double x, double y, double z) override {
    Sum += x + y + z;
    ++Vertices;
  }

  long long Vertices = 0, Strips = 0;
  double Sum = 0;
};

double PlainPass(const TScanGrid& g) {
  double sum = 0;
  for (int r = 0; r < g.ny; ++r)
    for (int c = 0; c < g.nx; ++c) sum += TScanGrid::LoadZ(*g.Point(c, r));
  return sum;
}

}  // namespace

int main(int argc, char** argv) {
  const TBenchArgs args = ReadBenchArgs(argc, argv, 1000, 5);
  std::string dir = args.Dir;
  bool madeDir = false;
  if (!UseBenchHome(dir, "mill3d_mesh_bench", madeDir)) return 1;
  const int n = static_cast<int>(args.Lines);
  TScanGrid& g = gScanGrid;
  g.Path = dir + "/imgg.kwv";
  int err = 0;
  if (!g.CreateFile(n, n, err)) {
    std::fprintf(stderr, "cannot make the grid: %d\n", err);
    return 1;
  }
  // 1 mm apart, every point scanned on a gentle dome but a few outside the grid.
  g.sg_mkm = 1000;
  g.Rect[2] = g.Rect[3] = (n - 1) * 1000 * 16;
  for (int r = 0; r < n; ++r) {
    for (int c = 0; c < n; ++c) {
      TScanPoint& p = *g.Point(c, r);
      p.State = (r * 7 + c * 13) % 97 == 0 ? SGP_OUTSIDE : SGP_SCAN;
      TScanGrid::StoreZ(p, (c % 200) * (r % 200));
    }
  }
  const TRect rect = GetPrescanRect();
  const double before = ResidentMiB();
  double sink = 0;
  const TBenchPhase plain = MeasurePhase(args.Runs, [&] { sink += PlainPass(g); });
  TMeshCountingPainter p;
  const TBenchPhase mesh = MeasurePhase(args.Runs, [&] { PaintScanMesh(p, g, rect); });
  std::printf("grid of %d x %d points\n", n, n);
  std::printf("plain pass  cold %8.4f s  median %8.4f s\n", plain.Cold, plain.Warm);
  std::printf("mesh        cold %8.4f s  median %8.4f s  (%.2f x the plain pass)\n", mesh.Cold,
              mesh.Warm, mesh.Warm / plain.Warm);
  std::printf("resident before %.0f MiB, peak %.0f MiB (strips %lld, vertices %lld, %g)\n",
              before, mesh.PeakMiB, p.Strips, p.Vertices, sink + p.Sum);
  g.Close(true);
  if (madeDir) std::filesystem::remove_all(dir);
  return 0;
}
