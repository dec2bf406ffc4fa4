// Relief scan planning benchmark, on reliefs of 4000 x 4000 cells at 0.1 mm (48 MB files) made
// in a temporary folder as the program makes them (an elliptic outside mask, small islands
// taken out):
//  - the planning of a whole scan as the controller's data requests drive it: each request
//    joins the cells of one row into a scan run, and the cells it scanned then get heights; for
//    a new relief (coarse step equal to the step) and with a coarse ratio of 32 over a detail
//    mask of 200 nested rings. Per request: median, 99th percentile and largest planning time;
//    the cells visited per cell;
//  - the refinement of a scanned relief to 7999 x 7999 (the file written, reopened and its new
//    cells decided), beside `cp` of the refined file;
//  - the export fill and its clearing with 10 % of the cells void in clusters.
// Beside them one plain pass over every height and mask byte of the relief and the ratios to it.
// Each phase runs cold first (a fresh relief file), then warm; peak memory is the process's
// resident high-water mark during each phase.
//
//   relief_plan_bench [--runs R] [--dir FOLDER] [--lines BUDGET]

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "bench_support.h"
#include "common/config/relief_step_table.h"
#include "common/options/options_record.h"
#include "surface/relief/relief.h"
#include "surface/relief_plan/refine_grid.h"
#include "surface/relief_plan/scan_planner.h"

namespace {

constexpr int kCells = 4000;

// A measured height: a dome with gentle waves, in height units (negative).
int16_t Surface(int32_t c, int32_t r) {
  const double x = (c - kCells / 2) / double(kCells), y = (r - kCells / 2) / double(kCells);
  const double z = 3000 * (1 - 2 * (x * x + y * y)) + 40 * std::sin(c / 37.0) * std::cos(r / 53.0);
  return static_cast<int16_t>(-std::max(1.0, z + 200));
}

bool MakeRelief(TRelief& rel, const std::string& path) {
  rel.CloseFile(true);
  rel.Columns = rel.Rows = kCells;
  return rel.OpenFile(path, true) == 1;
}

// 200 nested rings of the detail mask round the centre, every other one masked.
void MaskRings(TRelief& rel) {
  const double width = kCells * 0.5 * std::sqrt(2.0) / 200;
  for (int32_t r = 0; r < rel.Rows; ++r)
    for (int32_t c = 0; c < rel.Columns; ++c) {
      const double d = std::hypot(c - kCells / 2 + 0.5, r - kCells / 2 + 0.5);
      if (static_cast<int>(d / width) % 2 == 1) rel.MaskAt(c, r) |= RM_DETAIL;
    }
}

struct TScanFigures {
  std::vector<double> RequestMs;
  // The processor time of each request: what it cost without the waits of a loaded machine.
  std::vector<double> RequestCpuMs;
  int64_t Busy = 0, Visits = 0, Measured = 0;
  double TotalS = 0;
};

// The requests of a whole scan: the planning part of each request is timed; the cells the
// machine scanned along the run then get their heights, untimed, as the data handler stores
// them.
TScanFigures Scan(TRelief& rel, TReliefPlanner& planner) {
  TScanFigures f;
  planner.PrepareScanPlan();
  int32_t atCol = 0, atRow = 0;
  for (;;) {
    const auto t0 = TClock::now();
    const double cpu0 = ThreadSeconds();
    bool busy = false;
    for (;;) {
      planner.FindNextScanTarget();
      f.Visits += planner.CallWork();
      if (planner.IsBusy()) {
        busy = true;
        break;
      }
      if (rel.CurCol == RELIEF_NO_CELL || rel.CurRow != rel.PrevRow) break;
      rel.PrevCol = rel.CurCol;
    }
    const double ms = Seconds(t0, TClock::now()) * 1000;
    f.RequestCpuMs.push_back((ThreadSeconds() - cpu0) * 1000);
    f.RequestMs.push_back(ms);
    f.TotalS += ms / 1000;
    const int32_t from = std::min(atCol, rel.PrevCol), to = std::max(atCol, rel.PrevCol);
    for (int32_t c = from; c <= to; ++c)
      if (rel.Height(c, atRow) == 0 && !(rel.MaskAt(c, atRow) & RM_OUTSIDE)) {
        rel.Height(c, atRow) = Surface(c, atRow);
        ++f.Measured;
      }
    if (busy) {
      ++f.Busy;
      atCol = rel.PrevCol;
      continue;
    }
    if (rel.CurCol == RELIEF_NO_CELL) return f;
    atCol = rel.PrevCol = rel.CurCol;
    atRow = rel.PrevRow = rel.CurRow;
  }
}

double Percentile(std::vector<double> v, double p) {
  std::sort(v.begin(), v.end());
  return v[std::min(v.size() - 1, static_cast<size_t>(p * (v.size() - 1) + 0.5))];
}

// One plain pass over every height and mask byte.
double PlainPass(const TRelief& rel) {
  const auto t0 = TClock::now();
  int64_t sum = 0;
  for (int64_t i = 0; i < rel.CellCount(); ++i) sum += rel.Heights[i];
  for (int64_t i = 0; i < int64_t{rel.Rows} * rel.Stride; ++i) sum += rel.Mask[i];
  const double s = Seconds(t0, TClock::now());
  if (sum == 42) std::printf(" ");
  return s;
}

void ReportScan(const char* name, const TScanFigures& f, const TRelief& rel, double peak) {
  std::printf(
      "%-34s %8zu requests, %6lld busy; per request median %.4f ms, p99 %.4f ms, max %.3f ms "
      "(processor time: p99 %.4f ms, max %.3f ms); total %.2f s; %lld cells measured; %.2f work "
      "units per cell; peak %.0f MiB\n",
      name, f.RequestMs.size(), static_cast<long long>(f.Busy), Percentile(f.RequestMs, 0.5),
      Percentile(f.RequestMs, 0.99), *std::max_element(f.RequestMs.begin(), f.RequestMs.end()),
      Percentile(f.RequestCpuMs, 0.99),
      *std::max_element(f.RequestCpuMs.begin(), f.RequestCpuMs.end()), f.TotalS, static_cast<long long>(f.Measured), double(f.Visits) / rel.CellCount(), peak);
}

// Voids in clusters until a tenth of the cells is void.
void PunchVoids(TRelief& rel) {
  std::mt19937 rng(10);
  int64_t voids = 0;
  const int64_t goal = rel.CellCount() / 10;
  while (voids < goal) {
    const int32_t cx = int32_t(rng() % kCells), cy = int32_t(rng() % kCells);
    const int32_t rad = 3 + int32_t(rng() % 40);
    for (int32_t r = std::max(0, cy - rad); r < std::min(kCells, cy + rad); ++r)
      for (int32_t c = std::max(0, cx - rad); c < std::min(kCells, cx + rad); ++c)
        if ((c - cx) * (c - cx) + (r - cy) * (r - cy) < rad * rad && rel.Height(c, r) != 0) {
          rel.Height(c, r) = 0;
          ++voids;
        }
  }
}

void FillAll(TRelief& rel) {
  for (int32_t r = 0; r < rel.Rows; ++r)
    for (int32_t c = 0; c < rel.Columns; ++c) rel.Height(c, r) = Surface(c, r);
}

}  // namespace

int main(int argc, char** argv) {
  const TBenchArgs args = ReadBenchArgs(argc, argv, 5000, 3);
  std::string dir = args.Dir;
  bool madeDir = false;
  if (!UseBenchHome(dir, "relief_plan_bench", madeDir)) {
    std::fprintf(stderr, "no folder for the reliefs\n");
    return 1;
  }
  TSurfScanOpt& s = XOptions.ScanOpt;
  s.SurfStepS = 0.1;
  s.SurfIsEllipse = 1;
  s.MaskImgName.clear();
  s.PhiInterpGrad = 12.0;
  gReliefStepTable.Steps = {0.05, 0.1, 0.2, 0.4, 0.8, 1.6, 3.2, 6.4};
  const std::string path = dir + "/bench.kws", refined = dir + "/surf.tmp";
  TRelief rel;
  TReliefPlanner planner(rel);
  planner.SetWorkBudget(args.Lines);
  std::printf("relief %d x %d cells, work budget per request %lld, %d runs\n", kCells, kCells,
              static_cast<long long>(args.Lines), args.Runs);

  for (const bool rings : {false, true}) {
    s.SurfStepS0 = rings ? 3.2 : 0.1;
    for (int run = 0; run < args.Runs; ++run) {
      if (!MakeRelief(rel, path)) {
        std::fprintf(stderr, "cannot make the relief\n");
        return 1;
      }
      if (rings) MaskRings(rel);
      if (run == 0) DropFromCache(path);
      ResetPeakMemory();
      const TScanFigures f = Scan(rel, planner);
      char name[80];
      std::snprintf(name, sizeof name, "scan %s (%s)", rings ? "ratio 32, 200 rings" : "new relief",
                    run == 0 ? "cold" : "warm");
      ReportScan(name, f, rel, PeakMiB());
    }
  }
  const double plain = PlainPass(rel);
  std::printf("plain pass over every height and mask byte: %.4f s\n", plain);

  // Refinement of a fully scanned relief.
  std::vector<double> refineS;
  for (int run = 0; run < args.Runs; ++run) {
    s.SurfStepS = 0.1;
    if (!MakeRelief(rel, path)) return 1;
    FillAll(rel);
    ResetPeakMemory();
    const auto t0 = TClock::now();
    if (!WriteRefinedRelief(rel, refined, 0.05)) {
      std::fprintf(stderr, "cannot write the refined relief\n");
      return 1;
    }
    rel.CloseFile(true);
    std::filesystem::rename(refined, path);
    if (rel.OpenFile(path, false) != 1) {
      std::fprintf(stderr, "cannot reopen the refined relief\n");
      return 1;
    }
    FillRefinedGrid(rel);
    const double t = Seconds(t0, TClock::now());
    refineS.push_back(t);
    std::printf("refinement to %d x %d (%s): %.3f s, peak %.0f MiB\n", rel.Columns, rel.Rows,
                run == 0 ? "cold" : "warm", t, PeakMiB());
  }
  const double refinedPlain = PlainPass(rel);
  const auto cp = RunTool({"cp", path, dir + "/copy.kws"}, "");
  std::printf("refinement median %.3f s; plain pass over the refined relief %.4f s (ratio %.1f); "
              "cp of the refined file %.3f s\n",
              Median(refineS), refinedPlain, Median(refineS) / refinedPlain, cp ? cp->first : -1.0);
  std::filesystem::remove(dir + "/copy.kws");

  // Export fill and clear.
  s.SurfStepS = 0.1;
  s.SurfStepS0 = 3.2;
  std::vector<double> fillS, clearS;
  for (int run = 0; run < args.Runs; ++run) {
    if (!MakeRelief(rel, path)) return 1;
    FillAll(rel);
    PunchVoids(rel);
    ResetPeakMemory();
    auto t0 = TClock::now();
    planner.FillVoidsForExport();
    fillS.push_back(Seconds(t0, TClock::now()));
    t0 = TClock::now();
    planner.ClearExportFill();
    clearS.push_back(Seconds(t0, TClock::now()));
    std::printf("export fill (%s): %.3f s, clear %.3f s, peak %.0f MiB\n", run == 0 ? "cold" : "warm",
                fillS.back(), clearS.back(), PeakMiB());
  }
  const double plain2 = PlainPass(rel);
  std::printf("export fill median %.3f s (ratio %.1f to a plain pass of %.4f s), clear median %.3f s "
              "(ratio %.1f)\n",
              Median(fillS), Median(fillS) / plain2, plain2, Median(clearS), Median(clearS) / plain2);
  rel.CloseFile(true);
  if (madeDir && !args.Keep) std::filesystem::remove_all(dir);
  return 0;
}
