// Deep-dive check benchmark. Writes a zig-zag relief finishing program of about 10 million
// machine commands (5000 lines 0.1 mm apart, 200 mm long, a point every 0.1 mm over a smooth
// profile; the same every time) into a temporary folder, with a few lines cut out of order and
// a few that dip 2 mm, so that the check finds single-line and line-pass dives. Each pass then
// does what the operator's Fix does, phase by phase, in milling on the program's document:
//   open      the toolpath reader loads the program (File > Open, no automatic check);
//   check     one check run: the pass index, the depth grid and the dive list;
//   fix       the single-line fix writes "<name>_exm.tap" (writer), which then replaces the
//             loaded toolpath (its reload is the reader's work again);
//   check 2   the run over the fixed program;
//   correct   the line-pass correction writes the program again (writer, then reload);
//   check 3   the run over the corrected program.
// A writer's own time ends when it reports the end of its writing; the replacement and reload
// that follow are timed apart. The first pass is cold for the program (just written, in the
// page cache) and the working files; the medians are of the further passes. Peak memory is the
// process's resident high-water mark during each phase (mapped stores count while resident).
//
//   deep_dive_bench [--lines N] [--runs R] [--dir FOLDER] [--keep 0|1]

#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "bench_document.h"
#include "bench_support.h"
#include "common/config/recent_docs.h"
#include "document/doc/kwelt_doc.h"
#include "document/layers/layer_table.h"
#include "support/relief_raster.h"
#include "toolpath/deep_dive/deep_dive.h"
#include "toolpath/deep_dive/fix_line_passes.h"
#include "toolpath/deep_dive/pass_correction.h"
#include "toolpath/model/toolpath.h"

namespace {

constexpr double kCheckTargetS = 2.0;
constexpr double kWriterTargetS = 3.0;

// The relief: a smooth surface 0.25 to 0.85 mm deep (no link ends below the 1 mm limit); every 1000th line from line 500 dips 2 mm
// over 5 mm, and from line 1500 every 1000th pair of lines is cut in the other order with a dip
// on the line cut first.
TReliefRaster BenchRelief(int lines) {
  TReliefRaster r;
  r.Lines = lines;
  r.StepY = 100;
  r.Width = 200000;
  r.PointStep = 100;
  r.Profile = [](int line, int32_t x) {
    const double u = x / 20000.0, v = line / 300.0;
    const int32_t z = -550 + static_cast<int32_t>(300.0 * std::sin(u) * std::cos(v));
    const bool dipLine = line % 1000 == 500 || line % 1000 == 501;
    return dipLine && x >= 50000 && x <= 55000 ? z - 2000 : z;
  };
  r.LineY = [](int line) {
    if (line % 1000 == 500 && line >= 1500) return (line + 1) * 100;
    if (line % 1000 == 501 && line >= 1500) return (line - 1) * 100;
    return line * 100;
  };
  return r;
}

struct TPhase {
  std::vector<double> Seconds;
  double Cold = 0;
  double PeakMiB = 0;
  void Add(int run, double s, double peak) {
    if (run == 0)
      Cold = s;
    else
      Seconds.push_back(s);
    PeakMiB = std::max(PeakMiB, peak);
  }
};

std::map<std::string, TPhase> gPhases;
std::vector<std::string> gOrder;

void Record(const std::string& name, int run, double s) {
  if (!gPhases.contains(name)) gOrder.push_back(name);
  gPhases[name].Add(run, s, PeakMiB());
}

bool RunCheck(const char* name, int run) {
  ResetPeakMemory();
  const TClock::time_point t0 = TClock::now();
  const TDiveRunResult r = gDeepDive.Run(gToolpath, TDiveSettings{});
  Record(name, run, Seconds(t0, TClock::now()));
  if (!r.Ok) {
    std::fprintf(stderr, "%s failed with code M_%d\n", name, r.Error);
    return false;
  }
  if (run == 0)
    std::printf("  %-8s %d passes, %d dives (single lines %d, line passes %d, links %d)\n", name,
                gDeepDive.PassCount, gDeepDive.TotalDives, gDeepDive.SingleDives,
                gDeepDive.LinePassDives, gDeepDive.LinkDives);
  return true;
}

// Runs a writer; its own time ends at its report of the end of writing, the rest is the
// replacement and the reload.
template <class F>
bool RunWriter(const char* name, int run, F writer) {
  ResetPeakMemory();
  const TClock::time_point t0 = TClock::now();
  TClock::time_point written = t0;
  const int result = writer([&](int percent) {
    if (percent < 0) written = TClock::now();
    return true;
  });
  const TClock::time_point t1 = TClock::now();
  if (result != 1) {
    std::fprintf(stderr, "%s failed (%d, code M_%d)\n", name, result, gDeepDive.Error);
    return false;
  }
  if (written == t0) written = t1;
  Record(name, run, Seconds(t0, written));
  Record(std::string(name) + " reload", run, Seconds(written, t1));
  return true;
}

void PrintPhases() {
  std::printf("\n%-16s %9s %9s %9s\n", "phase", "cold s", "median s", "peak MiB");
  for (const std::string& name : gOrder) {
    const TPhase& p = gPhases[name];
    std::printf("%-16s %9.3f %9.3f %9.0f\n", name.c_str(), p.Cold,
                p.Seconds.empty() ? p.Cold : Median(p.Seconds), p.PeakMiB);
  }
}

// The worst of the cold pass and the median against the target.
void PrintTarget(const std::string& name, double target) {
  if (!gPhases.contains(name)) return;
  const TPhase& p = gPhases[name];
  const double median = p.Seconds.empty() ? p.Cold : Median(p.Seconds);
  std::printf("target %-8s <= %.1f s: median %.3f s, cold %.3f s: %s\n", name.c_str(), target,
              median, p.Cold, std::max(median, p.Cold) <= target ? "met" : "NOT met");
}

}  // namespace

int main(int argc, char** argv) {
  const TBenchArgs args = ReadBenchArgs(argc, argv, 5000, 3);
  const int lines = static_cast<int>(args.Lines);
  const int runs = args.Runs;
  std::string dir = args.Dir;
  const bool keep = args.Keep;
  bool madeDir = false;
  if (dir.empty()) {
    char tmpl[] = "/tmp/deep_dive_bench.XXXXXX";
    if (!mkdtemp(tmpl)) return 1;
    dir = tmpl;
    madeDir = true;
  }
  int code = 0;
  {
    TBenchDocument bench(dir);
    ResetLayers();
    // The milling document records itself in the recent list as it opens.
    gRecentDocs.WorkLayoutPattern = dir + "/doc%02d_.kwv";
    XOptions.Mode = MD_MILL;
    XOptions.MillZLimMkm = 1000;
    const std::string path = dir + "/relief.tap";
    TClock::time_point t0 = TClock::now();
    if (!WriteReliefRasterFile(BenchRelief(lines), path)) {
      std::fprintf(stderr, "cannot write %s\n", path.c_str());
      return 1;
    }
    struct stat st {};
    stat(path.c_str(), &st);
    std::printf("relief of %d lines, %.1f MB, written in %.2f s\n", lines,
                static_cast<double>(st.st_size) / 1e6, Seconds(t0, TClock::now()));

    for (int run = 0; run <= runs && code == 0; ++run) {
      if (run == 0) std::printf("cold pass:\n");
      ResetPeakMemory();
      t0 = TClock::now();
      if (!gDoc->OpenFile(path, OPEN_NO_DIVE_CHECK)) {
        std::fprintf(stderr, "cannot open %s\n", path.c_str());
        code = 1;
        break;
      }
      Record("open", run, Seconds(t0, TClock::now()));
      if (run == 0)
        std::printf("  open     %d commands, %d lines\n", gToolpath.CmdCount(),
                    gToolpath.LineCount);
      const bool ok = RunCheck("check", run) &&
                      RunWriter("fix", run,
                                [](const TWriteProgress& p) {
                                  return FixSingleLines(gDeepDive, gToolpath, p);
                                }) &&
                      RunCheck("check 2", run) &&
                      RunWriter("correct", run,
                                [](const TWriteProgress& p) {
                                  return CorrectLinePasses(gDeepDive, gToolpath, true, false, p);
                                }) &&
                      RunCheck("check 3", run);
      gDeepDive.FinishRun();
      if (!ok) code = 1;
    }
    PrintPhases();
    std::printf("\n");
    PrintTarget("check", kCheckTargetS);
    PrintTarget("fix", kWriterTargetS);
    PrintTarget("correct", kWriterTargetS);
    gDeepDive.Reset();
    gToolpath.Reset(true, false);
    gDoc = nullptr;
    delete gLayers;
    gLayers = nullptr;
  }
  if (!keep && madeDir) std::filesystem::remove_all(dir);
  return code;
}
