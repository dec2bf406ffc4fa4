// Relief export benchmark: a dome of 1000 x 1000 cells written as the export commands write it,
// as a binary STL (2 million facets), an ASCII STL, a text trajectory and a grey bitmap, and a
// dome of 4000 x 4000 cells as a binary STL in parts of the default 1 GiB. Each phase runs cold
// first, then warm; beside them, in the same run, `cp` of a file of the binary model's size and
// admesh writing the 1000 x 1000 binary model out as ASCII, when it is installed.
//
//   relief_export_bench [--runs R] [--dir FOLDER]

#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "bench_support.h"
#include "common/files/data_folder.h"
#include "common/options/options_record.h"
#include "relief_dome.h"
#include "surface/export/relief_bitmap.h"
#include "surface/export/scan_path_text.h"
#include "surface/export/stl_export.h"
#include "surface/relief/relief.h"

namespace {

void Print(const char* what, const TBenchPhase& p) {
  std::printf("%-44s cold %7.3f s  warm %7.3f s  peak %7.1f MiB\n", what, p.Cold, p.Warm,
              p.PeakMiB);
}

double FileMiB(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0 ? double(st.st_size) / 1048576.0 : 0;
}

bool MakeDome(TRelief& relief, int32_t cells, const std::string& work) {
  relief.CloseFile(true);
  relief.Columns = relief.Rows = cells;
  if (!relief.OpenFile(work, true)) return false;
  FillReliefDome(relief, cells, -1000, 800);
  relief.UpdateStats();
  relief.FileName = work;
  return true;
}

void PrintTool(const char* what, const std::optional<std::pair<double, double>>& t) {
  if (t) std::printf("%-44s        %7.3f s             peak %7.1f MiB\n", what, t->first, t->second);
}

}  // namespace

int main(int argc, char** argv) {
  TBenchArgs args = ReadBenchArgs(argc, argv, 0, 3);
  bool madeDir = false;
  if (!UseBenchHome(args.Dir, "relief_export_bench", madeDir)) return 1;
  XOptions.Mode = MD_SURF;
  XOptions.ScanOpt.SurfStepS = 0.1;
  XOptions.ScanOpt.SurfStlVolumeSz = 1024;
  TRelief relief;

  if (!MakeDome(relief, 1000, GetDataPath("export_1000.kws"))) return 1;
  const std::string bin = GetDataPath("dome.stl"), text = GetDataPath("dome_text.stl");
  const std::string path = GetDataPath("dome.txt"), bmp = GetDataPath("dome.bmp");
  uint32_t facets = 0;
  for (int asText = 0; asText < 2; ++asText) {
    const TBenchPhase p = MeasurePhase(args.Runs, [&] {
      TStlParams stl = MakeStlParams(relief, asText != 0);
      if (!WriteStlParts(asText ? text : bin, stl)) std::fprintf(stderr, "STL write failed\n");
    });
    Print(asText ? "1000 x 1000 ASCII STL" : "1000 x 1000 binary STL", p);
    std::printf("%-44s %.1f MiB\n", "", FileMiB(asText ? text : bin));
  }
  if (FILE* f = std::fopen(bin.c_str(), "rb")) {
    std::fseek(f, 80, SEEK_SET);
    if (std::fread(&facets, 4, 1, f) != 1) facets = 0;
    std::fclose(f);
  }
  std::printf("%-44s %u facets\n", "", facets);
  Print("1000 x 1000 text trajectory", MeasurePhase(args.Runs, [&] {
          if (!WriteScanPathText(relief, path, nullptr)) std::fprintf(stderr, "text write failed\n");
        }));
  Print("1000 x 1000 grey bitmap", MeasurePhase(args.Runs, [&] {
          if (!WriteReliefBitmap(relief, bmp, false, 0.1)) std::fprintf(stderr, "bitmap failed\n");
        }));
  PrintTool("cp of the 1000 x 1000 binary STL", RunTool({"cp", bin, bin + ".cp"}, ""));
  const auto admesh = RunTool({"admesh", "-c", "--write-ascii-stl=" + GetDataPath("admesh.stl"), bin},
                              "/dev/null");
  PrintTool("admesh binary to ASCII, 1000 x 1000", admesh);
  std::filesystem::remove(GetDataPath("admesh.stl"));
  std::filesystem::remove(text);

  if (!MakeDome(relief, 4000, GetDataPath("export_4000.kws"))) return 1;
  const std::string big = GetDataPath("big.stl");
  const TBenchPhase p = MeasurePhase(args.Runs, [&] {
    TStlParams stl = MakeStlParams(relief, false);
    if (!WriteStlParts(big, stl)) std::fprintf(stderr, "STL write failed\n");
  });
  Print("4000 x 4000 binary STL (2 parts)", p);
  const double mib = FileMiB(big) + FileMiB(GetDataPath("big_01.stl"));
  std::printf("%-44s %.1f MiB in big.stl and big_01.stl\n", "", mib);
  PrintTool("cp of the first part", RunTool({"cp", big, big + ".cp"}, ""));
  relief.CloseFile(true);
  if (madeDir) std::filesystem::remove_all(args.Dir);
  return 0;
}
