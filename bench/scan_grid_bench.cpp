// Scanned-surface benchmark. In milling, with the tests' fake main frame, it makes a scan grid of
// 2000 x 2000 points in the data folder and fills it row by row as a scan does (the heights of a
// tilted plane with a bump, stored the way a scanned row stores them), builds its strips, then
// corrects two toolpaths read from G-code files through the call a job's start makes
// (ApplyScanSurfToPath): a finishing zig-zag of 10 million short moves, and 2,000 long moves at
// random angles across the whole grid. Last, one million height queries at random points, beside
// the floor of one random read of the mapping that depends on the read before. Each correction
// runs cold first, then warm; beside each a plain copy of the list it wrote through the same
// buffered appends, and `cp` of that list's file.
// Peak memory is the process's resident high-water mark during each phase.
//
//   scan_grid_bench [--lines N] [--runs R] [--dir FOLDER]

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "bench_support.h"
#include "common/files/data_folder.h"
#include "common/files/map_array.h"
#include "common/math/rounding.h"
#include "common/options/options_record.h"
#include "common/units/step_units.h"
#include "support/fake_main_frame.h"
#include "surface/grid/scan_grid.h"
#include "surface/grid/surf_correction.h"
#include "toolpath/gcode/gcode_source.h"
#include "toolpath/model/toolpath.h"
#include "trace/raster/contour_step.h"

namespace {

constexpr int kPoints = 2000;

// Micrometres as G-code millimetres.
int PutMm(char* out, int64_t mkm) {
  const char* sign = mkm < 0 ? "-" : "";
  const int64_t a = mkm < 0 ? -mkm : mkm;
  return std::sprintf(out, "%s%lld.%03lld", sign, static_cast<long long>(a / 1000),
                      static_cast<long long>(a % 1000));
}

// The surface: 0.05 mm per 100 mm along X, a gentle fall along Y and a bump of 0.8 mm.
int32_t SurfaceZ(int64_t xMkm, int64_t yMkm, int64_t sizeMkm) {
  const double cx = xMkm - sizeMkm * 0.6, cy = yMkm - sizeMkm * 0.4;
  const double r2 = (cx * cx + cy * cy) / (0.1 * sizeMkm * 0.1 * sizeMkm);
  return static_cast<int32_t>(1000 + xMkm / 2000 - yMkm / 5000 + 800 * std::exp(-r2));
}

// A zig-zag of short cuts over the field: each pass along X in pieces of at most 0.5 mm, a step
// over along Y between passes.
bool WriteZigZag(const std::string& path, int64_t lines, int64_t sizeMkm) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  const int64_t field = sizeMkm - 2000;
  const int64_t perPass = field / 500;
  const int64_t passes = std::max<int64_t>(1, lines / perPass);
  const int64_t stepOver = std::max<int64_t>(1, field / passes);
  char line[96];
  std::fputs("G0 X1 Y1\nG1 Z-0.2 F1500\n", f);
  int64_t written = 2;
  for (int64_t p = 0; written < lines; ++p) {
    const int64_t y = 1000 + (p * stepOver) % field;
    int n = std::sprintf(line, "Y");
    n += PutMm(line + n, y);
    line[n++] = '\n';
    std::fwrite(line, 1, static_cast<size_t>(n), f);
    ++written;
    for (int64_t k = 1; k <= perPass && written < lines; ++k, ++written) {
      const int64_t x = 1000 + (p % 2 ? field - k * 500 : k * 500);
      n = std::sprintf(line, "X");
      n += PutMm(line + n, x);
      line[n++] = '\n';
      std::fwrite(line, 1, static_cast<size_t>(n), f);
    }
  }
  std::fputs("G0 Z5\n", f);
  return std::fclose(f) == 0;
}

// Long cuts from border to border at random angles.
bool WriteLongMoves(const std::string& path, int moves, int64_t sizeMkm) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  std::mt19937 rnd(57);
  const int64_t lo = 1000, hi = sizeMkm - 1000;
  std::uniform_int_distribution<int64_t> along(lo, hi);
  std::fputs("G0 X1 Y1\nG1 Z-0.2 F1500\n", f);
  char line[96];
  for (int i = 0; i < moves; ++i) {
    // Alternately a point on the left or right border and on the top or bottom one.
    const int side = i % 4;
    const int64_t x = side == 0 ? lo : side == 2 ? hi : along(rnd);
    const int64_t y = side == 1 ? lo : side == 3 ? hi : along(rnd);
    int n = std::sprintf(line, "X");
    n += PutMm(line + n, x);
    n += std::sprintf(line + n, " Y");
    n += PutMm(line + n, y);
    line[n++] = '\n';
    std::fwrite(line, 1, static_cast<size_t>(n), f);
  }
  std::fputs("G0 Z5\n", f);
  return std::fclose(f) == 0;
}

// The grid, made and filled as a scan fills it: row after row, every height stored.
bool MakeGrid(int32_t stepMkm) {
  TScanGrid& g = gScanGrid;
  int err = 0;
  if (!g.CreateFile(kPoints, kPoints, err)) {
    std::fprintf(stderr, "cannot create the grid: %d\n", err);
    return false;
  }
  g.sg_mkm = stepMkm;
  g.StepX = RoundToInt(stepMkm * 16.0 / GetAxisStepLen(0));
  g.StepY = RoundToInt(stepMkm * 16.0 / GetAxisStepLen(1));
  const int32_t size16 = (kPoints - 1) * stepMkm * 16;
  g.Rect[0] = g.Rect[1] = 0;
  g.Rect[2] = g.Rect[3] = size16;
  const int64_t size = int64_t{kPoints - 1} * stepMkm;
  for (int r = 0; r < kPoints; ++r) {
    g.RowY[r] = r * (stepMkm / g.CellMkm);
    for (int c = 0; c < kPoints; ++c) {
      TScanPoint& p = *g.Point(c, r);
      p.State = c == 0 || c == kPoints - 1 ? SGP_SCAN_END : SGP_SCAN;
      p.X = c * g.StepX;
    }
  }
  g.RowFirst = 0;
  g.RowLast = kPoints - 1;
  const TClock::time_point t0 = TClock::now();
  for (int r = 0; r < kPoints; ++r)
    for (int c = 0; c < kPoints; ++c)
      TScanGrid::StoreZ(*g.Point(c, r), SurfaceZ(int64_t{c} * stepMkm, int64_t{r} * stepMkm, size));
  SetScanPointsStat();
  std::printf("grid %d x %d, step %d um: filled row by row in %.3f s, file %.1f MB\n", kPoints,
              kPoints, stepMkm, Seconds(t0, TClock::now()), g.MapLen / 1e6);
  return true;
}

// A plain copy of the commands the correction wrote, through the same buffered appends into a
// file of their own: the floor of writing that list at all.
double CopyCorrectedList() {
  TToolpath& t = gToolpath;
  TMapArrayOf<TVecCmd> copy(16384);  // the toolpath's own buffer
  const std::string path = t.SurfCmdFileName() + ".copy";
  const TClock::time_point t0 = TClock::now();
  if (!copy.BeginWrite(path)) return -1;
  const int n = t.SurfCmds.Count();
  for (int i = 0; i < n; ++i) copy.Append(*t.SurfCmds.GetItem(i));
  copy.Close(false);
  const double s = Seconds(t0, TClock::now());
  std::filesystem::remove(path);
  return s;
}

// The grid scanned for the loaded toolpath: made, filled, its strips built (timed) and its
// header written, as the end of a scan leaves it.
bool ScanGrid(int32_t step, int runs) {
  ResetPeakMemory();
  if (!MakeGrid(step)) return false;
  std::printf("fill: peak resident %.0f MiB\n", PeakMiB());
  std::vector<double> strips;
  for (int run = 0; run <= runs; ++run) {
    int err = 0;
    const TClock::time_point t0 = TClock::now();
    if (!gScanGrid.BuildSurfStrips(err)) {
      std::fprintf(stderr, "strips failed: %d\n", err);
      return false;
    }
    const double s = Seconds(t0, TClock::now());
    if (run == 0) std::printf("strips cold: %.3f s\n", s);
    else strips.push_back(s);
  }
  if (!strips.empty())
    std::printf("strips median of %d: %.3f s (%zu strip points)\n", runs, Median(strips),
                gScanGrid.StripPts.size());
  gScanGrid.FillHeader();
  return true;
}

bool TimeCorrection(const char* name, const std::string& program, int32_t step, int runs) {
  TToolpath& t = gToolpath;
  TClock::time_point t0 = TClock::now();
  if (t.Read(OpenGCodeSource(program), program, false, false, 0, -1) != 0) {
    std::fprintf(stderr, "%s: read failed\n", name);
    return false;
  }
  std::printf("%s: %d lines, %d commands, read in %.2f s\n", name, t.LineCount, t.Cmds.Count(),
              Seconds(t0, TClock::now()));
  if (!ScanGrid(step, runs)) return false;
  const bool haveCp = access("/bin/cp", X_OK) == 0 || access("/usr/bin/cp", X_OK) == 0;
  std::vector<double> times, copies, cps;
  double peak = 0;
  for (int run = 0; run <= runs; ++run) {
    t.SetSurfCorrected(false);
    ResetPeakMemory();
    t0 = TClock::now();
    const int ok = ApplyScanSurfToPath(-1, 0, 1, 1);
    const double s = Seconds(t0, TClock::now());
    peak = std::max(peak, PeakMiB());
    if (!ok) {
      std::fprintf(stderr, "%s: correction failed\n", name);
      return false;
    }
    const int corrected = t.SurfCmds.Count();
    const int added = gScanGrid.NAddedPoints;
    const double copy = CopyCorrectedList();
    double cpS = 0;
    if (haveCp) {
      const std::string list = t.SurfCmdFileName();
      const auto tool = RunTool({"cp", list, list + ".cp"}, "");
      cpS = tool ? tool->first : 0;
      std::filesystem::remove(list + ".cp");
    }
    if (run == 0) {
      std::printf("%s cold: %.3f s; %d commands corrected, %d control points; list copy %.3f s "
                  "(ratio %.1f); cp %.3f s\n",
                  name, s, corrected, added, copy, s / copy, cpS);
    } else {
      times.push_back(s);
      copies.push_back(copy);
      cps.push_back(cpS);
    }
  }
  if (!times.empty()) {
    std::printf("%s median of %d: %.3f s; list copy %.3f s (ratio %.1f); cp %.3f s\n", name,
                runs, Median(times), Median(copies), Median(times) / Median(copies), Median(cps));
  }
  std::printf("%s: peak resident %.0f MiB (grid %.0f MiB mapped)\n", name, peak,
              gScanGrid.MapLen / 1048576.0);
  t.Reset(true, false);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  const TBenchArgs args = ReadBenchArgs(argc, argv, 10000000, 3);
  const int64_t lines = args.Lines;
  const int runs = args.Runs;
  std::string dir = args.Dir;
  bool madeDir = false;
  if (!UseBenchHome(dir, "scan_grid_bench", madeDir)) return 1;
  TFakeMainFrame frame;
  XOptions.Mode = MD_MILL;
  XOptions.IsMillScanGridOn = 1;
  XOptions.IsLogFile = 0;
  gScanGrid.Path = GetCfgDataPath("imgg.kwv");

  // Rows one contour cell apart: a 2000-point grid covers about 0.8 m.
  const int32_t step = ContourStepMkm();

  const int64_t size = int64_t{kPoints - 1} * step;
  const std::string zigzag = dir + "/zigzag.tap";
  const std::string longMoves = dir + "/long_moves.tap";
  // A failed phase still leaves no files behind.
  const auto cleanUp = [&] {
    gScanGrid.Close(true);
    gToolpath.Reset(true, false);
    std::filesystem::remove(zigzag);
    std::filesystem::remove(longMoves);
    if (madeDir) std::filesystem::remove_all(dir);
  };
  if (!WriteZigZag(zigzag, lines, size) || !WriteLongMoves(longMoves, 2000, size)) {
    std::fprintf(stderr, "cannot write the programs in %s\n", dir.c_str());
    cleanUp();
    return 1;
  }
  if (!TimeCorrection("zig-zag", zigzag, step, runs) ||
      !TimeCorrection("long moves", longMoves, step, runs)) {
    cleanUp();
    return 1;
  }

  std::mt19937 rnd(7);
  std::uniform_int_distribution<int32_t> at(0, static_cast<int32_t>(size));
  constexpr int kQueries = 1000000;
  std::vector<int32_t> xs(kQueries), ys(kQueries);
  for (int i = 0; i < kQueries; ++i) {
    xs[i] = at(rnd);
    ys[i] = at(rnd);
  }
  std::vector<double> queries;
  int64_t sum = 0;
  for (int run = 0; run <= runs; ++run) {
    const TClock::time_point t0 = TClock::now();
    for (int i = 0; i < kQueries; ++i) sum += gScanGrid.GetZ(-1, xs[i], ys[i], 0);
    const double s = Seconds(t0, TClock::now());
    if (run == 0) std::printf("GetZ cold: %.1f ns a query\n", s * 1e9 / kQueries);
    else queries.push_back(s);
  }
  std::printf("GetZ median of %d: %.1f ns a query (checksum %lld)\n", runs,
              Median(queries) * 1e9 / kQueries, static_cast<long long>(sum));
  // The floor of any query: one read of a random point whose place depends on the read before,
  // as each query's cell depends on its point, in the same mapping.
  const int64_t nPoints = int64_t{kPoints} * kPoints;
  std::vector<double> chases;
  uint64_t k = 1;
  for (int run = 0; run <= runs; ++run) {
    const TClock::time_point t0 = TClock::now();
    for (int i = 0; i < kQueries; ++i) {
      const int32_t z = TScanGrid::LoadZ(gScanGrid.Pts[k % static_cast<uint64_t>(nPoints)]);
      k = k * 6364136223846793005ull + 1442695040888963407ull + static_cast<uint32_t>(z);
    }
    if (run > 0) chases.push_back(Seconds(t0, TClock::now()));
  }
  std::printf("one dependent random read of the mapped points: %.1f ns (%llu)\n",
              Median(chases) * 1e9 / kQueries, static_cast<unsigned long long>(k & 0xFF));

  cleanUp();
  return 0;
}
