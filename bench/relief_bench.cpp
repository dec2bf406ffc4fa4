// Relief grid benchmark: a relief of 4000 x 4000 cells at 0.1 mm (a 48 MB file) in the data
// folder. It is made blank with the elliptic outside mask and the small-island rule, as a new
// relief is; its cells are then filled as a scan leaves them (a dome, 10 % voids in clusters);
// it is opened again as a relief file is (header checked, file mapped, the marks of an unfinished
// scan cleared over the mask); its statistics are counted and its grey picture is written into a
// mapped 8-bit picture, as the 2D view shows it. Each runs cold first, then warm; beside them one
// plain pass over every height and mask byte of the mapping and `cp` of the file.
// Peak memory is the process's resident high-water mark during each phase.
//
//   relief_bench [--runs R] [--dir FOLDER]

#include <fcntl.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "bench_support.h"
#include "relief_dome.h"
#include "common/files/data_folder.h"
#include "common/options/options_record.h"
#include "raster/pictures/blank_bmp8.h"
#include "raster/pictures/img_buf.h"
#include "raster/pictures/img_file.h"
#include "surface/relief/relief.h"
#include "surface/relief/relief_picture.h"

namespace {

constexpr int32_t kCells = 4000;
constexpr double kStepMm = 0.1;

void Print(const char* what, const TBenchPhase& p, double plain) {
  std::printf("%-34s cold %7.3f s  warm %7.3f s  (%5.1f x plain pass)  peak %6.1f MiB\n", what,
              p.Cold, p.Warm, plain > 0 ? p.Warm / plain : 0, p.PeakMiB);
}

// Heights of a dome 20 mm high in Z units of 0.01 mm, voids in round clusters over a tenth of it.
void FillAsScanned(TRelief& r) {
  std::mt19937 rnd(59);
  std::uniform_int_distribution<int32_t> at(0, kCells - 1);
  FillReliefDome(r, kCells, -1, 2000);
  // Clusters of radius 40 cells (about 5000 cells each) up to a tenth of the grid.
  const int64_t target = int64_t{kCells} * kCells / 10;
  int64_t voids = 0;
  while (voids < target) {
    const int32_t cx = at(rnd), cy = at(rnd);
    for (int32_t y = std::max(0, cy - 40); y <= std::min(kCells - 1, cy + 40); ++y)
      for (int32_t x = std::max(0, cx - 40); x <= std::min(kCells - 1, cx + 40); ++x)
        if ((x - cx) * (x - cx) + (y - cy) * (y - cy) <= 1600 && r.Height(x, y) != 0) {
          r.Height(x, y) = 0;
          ++voids;
        }
  }
}

// One pass over every height and mask byte of the mapping: the floor of anything that reads the
// whole relief.
double PlainPass(const TRelief& r) {
  uint64_t sum = 0;
  const int64_t cells = r.CellCount();
  for (int64_t i = 0; i < cells; ++i) sum += static_cast<uint16_t>(r.Heights[i]);
  const int64_t maskBytes = int64_t{r.Rows} * r.Stride;
  for (int64_t i = 0; i < maskBytes; ++i) sum += r.Mask[i];
  return static_cast<double>(sum & 1);
}

}  // namespace

int main(int argc, char** argv) {
  TBenchArgs args = ReadBenchArgs(argc, argv, 0, 5);
  bool madeDir = false;
  if (!UseBenchHome(args.Dir, "relief_bench", madeDir)) return 1;
  XOptions.Mode = MD_SURF;
  XOptions.ScanOpt.SurfStepS = kStepMm;
  XOptions.ScanOpt.SurfIsEllipse = 1;
  const std::string work = GetDataPath("relief_work.kws");
  const std::string copy = GetDataPath("relief_copy.kws");

  TRelief relief;
  bool ok = true;
  const TBenchPhase create = MeasurePhase(args.Runs, [&] {
    relief.CloseFile(true);
    relief.Columns = kCells;
    relief.Rows = kCells;
    ok = ok && relief.OpenFile(work, true);
  });
  if (!ok) {
    std::fprintf(stderr, "cannot create the relief\n");
    return 1;
  }
  relief.UpdateStats();
  std::printf("relief %d x %d at %.1f mm: file %.1f MB, %d cells inside the ellipse\n", kCells,
              kCells, kStepMm, relief.MapLen / 1e6, relief.NUnmasked);
  FillAsScanned(relief);
  relief.CloseFile(false);

  const TBenchPhase open = MeasurePhase(args.Runs, [&] {
    relief.CloseFile(false);
    DropFromCache(work);
    ok = ok && relief.OpenFile(work, false);
  });
  const TBenchPhase openWarm = MeasurePhase(args.Runs, [&] {
    relief.CloseFile(false);
    ok = ok && relief.OpenFile(work, false);
  });
  double sink = 0;
  const TBenchPhase plain = MeasurePhase(args.Runs, [&] { sink += PlainPass(relief); });
  const TBenchPhase stats = MeasurePhase(args.Runs, [&] { relief.UpdateStats(); });

  const std::string picturePath = GetDataPath("relief_picture.kwv");
  TImgBuf picture;
  std::unique_ptr<TImgFile> file;
  if (!WriteBlankBmp8(picturePath, kCells, kCells, 0, false, true, kStepMm) ||
      !(file = TImgFile::Open(picturePath, true)) || !picture.AttachFile(file)) {
    std::fprintf(stderr, "cannot make the picture\n");
    return 1;
  }
  const TBenchPhase grey = MeasurePhase(args.Runs, [&] { ok = ok && WriteReliefPicture(relief, picture); });
  const auto cp = RunTool({"cp", work, copy}, "");
  if (!ok) {
    std::fprintf(stderr, "a phase failed\n");
    return 1;
  }
  std::printf("%d cells measured, %d void, heights %d .. %d\n", relief.NMeasured, relief.NVoid,
              relief.ZLow, relief.ZHigh);
  Print("plain pass over heights and mask", plain, plain.Warm);
  Print("create (ellipse, small islands)", create, plain.Warm);
  Print("open (file not in the cache)", open, plain.Warm);
  Print("open (file in the cache)", openWarm, plain.Warm);
  Print("statistics", stats, plain.Warm);
  Print("grey picture", grey, plain.Warm);
  if (cp) std::printf("%-34s %7.3f s  peak %6.1f MiB\n", "cp of the relief file", cp->first, cp->second);
  picture.AttachFile(nullptr);
  relief.CloseFile(true);
  std::remove(copy.c_str());
  std::remove(picturePath.c_str());
  if (madeDir) std::filesystem::remove_all(args.Dir);
  return sink < 0 ? 1 : 0;
}
