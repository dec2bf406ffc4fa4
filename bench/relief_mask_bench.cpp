// Detail-mask benchmark: the mask of a 1000 x 1000 dome (steep towards its rim) at range 2 and
// range 100, computed as the worker computes it, and the same on a relief of random heights that
// is steep everywhere. Each phase runs cold first, then warm.
//
//   relief_mask_bench [--runs R] [--dir FOLDER]

#include <cstdio>
#include <filesystem>
#include <random>
#include <string>

#include "bench_support.h"
#include "common/files/data_folder.h"
#include "relief_dome.h"
#include "surface/relief/relief.h"
#include "surface/relief/surf_mask_compute.h"

int main(int argc, char** argv) {
  TBenchArgs args = ReadBenchArgs(argc, argv, 0, 3);
  bool madeDir = false;
  if (!UseBenchHome(args.Dir, "relief_mask_bench", madeDir)) return 1;
  constexpr int32_t kCells = 1000;
  TRelief relief;
  relief.Columns = relief.Rows = kCells;
  if (!relief.OpenFile(GetDataPath("mask.kws"), true)) return 1;
  const std::atomic<int32_t> stop{0};
  for (int rough = 0; rough < 2; ++rough) {
    if (rough) {
      std::mt19937 rnd(5);
      for (int32_t r = 0; r < kCells; ++r)
        for (int32_t c = 0; c < kCells; ++c) relief.Height(c, r) = int16_t(-1 - int(rnd() % 2000));
    } else {
      FillReliefDome(relief, kCells, -1000, 800);
    }
    const TSurfMaskInput in = TakeSurfMaskInput(relief);
    for (int32_t range : {2, 100}) {
      int32_t count = 0;
      const TBenchPhase p = MeasurePhase(args.Runs, [&] { count = ComputeSurfMask(in, 25, range, stop).Count; });
      char name[80];
      std::snprintf(name, sizeof name, "%s, range %d", rough ? "random heights" : "dome", range);
      std::printf("%-40s cold %7.3f s  warm %7.3f s  peak %6.1f MiB  %d interpolated\n", name, p.Cold,
                  p.Warm, p.PeakMiB, count);
    }
  }
  relief.CloseFile(true);
  if (madeDir) std::filesystem::remove_all(args.Dir);
  return 0;
}
