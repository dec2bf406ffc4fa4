// Relief filter and surface benchmark: a relief of 4000 x 4000 cells at 0.1 mm, a dome as a
// scan leaves it with 0.5 % spikes, 1 % single voids and twenty holes of 30 x 30 cells. The
// filter runs as F6 runs it (the raw heights of the relief's own file, then the whole filter on
// the mapped working copy) without and with the elliptic outside mask, and switching it off
// copies the raw heights back. The relief pane's scene then draws the surface as the pane does
// (coarse while turning, cells of 4, full detail) into a painter that copies every batch of the
// bounded vertex buffer away, as a driver would. Each phase runs cold first, then warm; beside them
// `cp` of the relief file.
//
//   relief_filter_bench [--runs R] [--dir FOLDER]

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "bench_support.h"
#include "relief_dome.h"
#include "common/files/data_folder.h"
#include "common/options/options_record.h"
#include "surface/relief/relief.h"
#include "surface/relief/relief_filter.h"
#include "views/surface_3d/relief_scene.h"
#include "support/null_scene_painter.h"

namespace {

constexpr int32_t kCells = 4000;
constexpr double kStepMm = 0.1;

void Print(const char* what, const TBenchPhase& p) {
  std::printf("%-40s cold %7.3f s  warm %7.3f s  peak %6.1f MiB\n", what, p.Cold, p.Warm,
              p.PeakMiB);
}

// A dome 20 mm high in units of 0.025 mm with spikes, voids and holes.
void FillAsScanned(TRelief& r) {
  std::mt19937 rnd(61);
  std::uniform_int_distribution<int32_t> at(1, kCells - 2);
  FillReliefDome(r, kCells, -1000, 800);
  const int64_t cells = int64_t{kCells} * kCells;
  for (int64_t k = 0; k < cells / 200; ++k) r.Height(at(rnd), at(rnd)) = -100;
  for (int64_t k = 0; k < cells / 100; ++k) r.Height(at(rnd), at(rnd)) = 0;
  for (int k = 0; k < 20; ++k) {
    const int32_t x0 = at(rnd) % (kCells - 40) + 5, y0 = at(rnd) % (kCells - 40) + 5;
    for (int32_t y = y0; y < y0 + 30; ++y)
      for (int32_t x = x0; x < x0 + 30; ++x) r.Height(x, y) = 0;
  }
}

// Takes the pane's batches as a driver would: copies each one away.
class TBatchReadingPainter final : public TNullScenePainter {
 public:
  void Triangles(const TSceneTriangles& b) override {
    const size_t n = b.Vertices * 3;
    if (Copy.size() < n * 3) Copy.resize(n * 3);
    std::memcpy(Copy.data(), b.Xyz, n * sizeof(float));
    std::memcpy(Copy.data() + n, b.Rgb, n * sizeof(float));
    if (b.Normals) std::memcpy(Copy.data() + 2 * n, b.Normals, n * sizeof(float));
    Vertices += static_cast<int64_t>(b.Vertices);
    Largest = std::max(Largest, b.Vertices);
  }
  bool Moving() const override { return Drag; }

  bool Drag = false;
  int64_t Vertices = 0;
  size_t Largest = 0;
  std::vector<float> Copy;
};

// Makes the relief with or without the ellipse, its own file beside the working copy.
bool MakeRelief(TRelief& relief, bool ellipse, const std::string& work, const std::string& own) {
  relief.CloseFile(true);
  relief.FilterState = 0;
  XOptions.ScanOpt.SurfIsEllipse = ellipse ? 1 : 0;
  relief.Columns = kCells;
  relief.Rows = kCells;
  if (!relief.OpenFile(work, true)) return false;
  FillAsScanned(relief);
  relief.UpdateStats();
  relief.FileName = own;
  return CopyFile(work, own);
}

bool RunFilter(TRelief& relief, bool ellipse, const std::string& work, const std::string& own,
               int runs) {
  if (!MakeRelief(relief, ellipse, work, own)) return false;
  TBenchPhase off;
  const TBenchPhase on = MeasurePhase(runs, [&] {
    relief.SetFilterState(true, false);
    const TClock::time_point t0 = TClock::now();
    relief.SetFilterState(false, false);
    off.Warm = Seconds(t0, TClock::now());
  });
  Print(ellipse ? "filter on (F6), elliptic mask" : "filter on (F6)", on);
  std::printf("%-40s last   %7.3f s\n", "filter off (F6)", off.Warm);
  relief.SetFilterState(true, false);
  std::printf("%-40s %d voids left of %d unmasked\n", "", relief.NVoid, relief.NUnmasked);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  TBenchArgs args = ReadBenchArgs(argc, argv, 0, 2);
  bool madeDir = false;
  if (!UseBenchHome(args.Dir, "relief_filter_bench", madeDir)) return 1;
  XOptions.Mode = MD_SURF;
  XOptions.ScanOpt.SurfStepS = kStepMm;
  XOptions.ScanOpt.SurfStepS0 = kStepMm * 16;
  const std::string work = GetDataPath("filter_work.kws");
  const std::string own = GetDataPath("filter_own.kws");

  TRelief relief;
  if (!RunFilter(relief, false, work, own, args.Runs) ||
      !RunFilter(relief, true, work, own, args.Runs)) {
    std::fprintf(stderr, "cannot make the relief\n");
    return 1;
  }

  struct TMeshCase {
    const char* Name;
    bool Coarse;
    int Detail;
  };
  const TMeshCase meshCases[] = {{"surface while turning (coarse)", true, 2},
                                 {"surface, cells of 4", false, 2},
                                 {"surface, full detail", false, 0}};
  TReliefScene scene(relief, [] { return TReliefScanCursor{}; });
  for (const TMeshCase& m : meshCases) {
    XOptions.ScanOpt.SurfDetail3D = m.Detail;
    TBatchReadingPainter painter;
    painter.Drag = m.Coarse;
    const TBenchPhase p = MeasurePhase(args.Runs, [&] {
      painter.Vertices = 0;
      // Every coarse frame measured is the first of a move.
      scene.InvalidateScene();
      scene.Paint(painter);
    });
    Print(m.Name, p);
    std::printf("%-40s %lld triangles, batches of at most %zu\n", "",
                static_cast<long long>(painter.Vertices / 3), painter.Largest / 3);
  }

  if (auto cp = RunTool({"cp", own, work + ".cp"}, "")) Print("cp of the relief file", {cp->first, cp->first, cp->second});
  relief.CloseFile(true);
  if (madeDir) std::filesystem::remove_all(args.Dir);
  return 0;
}
