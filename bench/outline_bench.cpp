// Outline benchmark: three 10000 x 10000 maps of 0.1 mm cells made here, each traced into the
// outlines of all its regions with their holes (TraceOutlines) and into the outline of its
// largest region (GetOutline):
//   blobs  - 260 photo-like blobs with wavy edges, some merged into one;
//   detail - 4096 small rings, each a region with a hole;
//   rings  - 200 concentric rings, nested 200 deep.
// Each run traces a freshly drawn map (drawing is not timed). The first run is cold (a new map
// file); the median is of the further runs. Peak memory is the resident high-water mark of the
// runs, the mapped map counting while resident.
//
// Where potrace and OpenCV (for /usr/bin/python3) are installed, each map is also written as a
// bitmap (not timed) and traced by them, and the times and peaks set against our median of all
// outlines with holes: potrace's whole process, and the findContours call alone (the Python
// process around it, which also reads the file, is printed beside it). A tool's peak includes
// what the benchmark held itself when it started the tool, printed beside it.
//
// Then the picture contour of a halftoned 10000 x 10000 picture, step by step (see
// picture_contour_chain.h).
//
//   outline_bench [--runs R] [--dir FOLDER] [--tool-runs T] [--tools 0|1] [--maps 0|1]
//                 [--chain-size N]   (--chain-size 0: no picture contour)

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "bench_document.h"
#include "bench_support.h"
#include "outline_tools.h"
#include "picture_contour_chain.h"
#include "trace/raster/bmp_trace.h"

namespace {

constexpr int kSide = 10000;
constexpr int kCell = 1600;  // 0.1 mm

// Sets the cells of row y from x0 to x1 (clipped).
void Span(TBmpTrace& t, int y, double x0, double x1) {
  if (y < 0 || y >= t.Rows) return;
  const int a = std::max(0, static_cast<int>(std::ceil(x0)));
  const int b = std::min(t.Width - 1, static_cast<int>(std::floor(x1)));
  if (a <= b) std::memset(t.MapRow(y) + a, CM_DOT, static_cast<size_t>(b - a + 1));
}

// A disc (or ring with inner > 0) around (cx, cy), its edge waved by wave of its radius.
void Disc(TBmpTrace& t, double cx, double cy, double outer, double inner, double wave, double phase) {
  const int y0 = static_cast<int>(cy - outer * (1 + wave)) - 1;
  const int y1 = static_cast<int>(cy + outer * (1 + wave)) + 1;
  for (int y = y0; y <= y1; ++y) {
    const double dy = y - cy;
    const double r = outer * (1 + wave * std::sin(dy / 23.0 + phase));
    if (std::fabs(dy) > r) continue;
    const double h = std::sqrt(r * r - dy * dy);
    if (std::fabs(dy) < inner) {
      const double hi = std::sqrt(inner * inner - dy * dy);
      Span(t, y, cx - h, cx - hi);
      Span(t, y, cx + hi, cx + h);
    } else {
      Span(t, y, cx - h, cx + h);
    }
  }
}

bool Draw(TBmpTrace& t, int kind) {
  if (!t.CreateEmpty((kSide - 1) * kCell, (kSide - 1) * kCell, kCell, 0)) return false;
  t.TraceMode = 1;
  std::mt19937 random(11);
  std::uniform_real_distribution<double> u(0, 1);
  if (kind == 0) {
    for (int i = 0; i < 260; ++i)
      Disc(t, u(random) * kSide, u(random) * kSide, 60 + 200 * u(random), 0, 0.15 * u(random),
           6.28 * u(random));
  } else if (kind == 1) {
    const double pitch = kSide / 64.0;
    for (int j = 0; j < 64; ++j)
      for (int i = 0; i < 64; ++i)
        Disc(t, (i + 0.5) * pitch + 10 * (u(random) - 0.5), (j + 0.5) * pitch + 10 * (u(random) - 0.5),
             50 + 15 * u(random), 20 + 10 * u(random), 0.05, 6.28 * u(random));
  } else {
    const double step = kSide / 2.0 / 201;
    for (int k = 1; k <= 200; ++k) Disc(t, kSide / 2.0, kSide / 2.0, k * step, k * step - step / 2, 0, 0);
  }
  return true;
}

struct TPhase {
  double Cold = 0;
  std::vector<double> Warm;
  double PeakMiB = 0;
  size_t Regions = 0, Points = 0;
};

// The tools' runs on one bitmap: the median time of each and the highest peak.
struct TToolResult {
  std::vector<double> Seconds, CallSeconds;
  TToolRun Last;
  double PeakMiB = 0;
};

void PrintTool(const char* map, const char* tool, const std::optional<TToolResult>& r,
               double oursSeconds, double oursPeak, double heldMiB) {
  if (!r) {
    std::printf("%-6s %-24s failed\n", map, tool);
    return;
  }
  const double call = Median(r->CallSeconds), whole = Median(r->Seconds);
  std::printf("%-6s %-24s %7.3f s (process %.3f s), peak %4.0f MiB (held %.0f)", map, tool, call,
              whole, r->PeakMiB, heldMiB);
  if (r->Last.Contours >= 0)
    std::printf(", %lld contours %lld points", r->Last.Contours, r->Last.Points);
  std::printf("; ours/its: time %.3f, peak %.2f\n", oursSeconds / call, oursPeak / r->PeakMiB);
}

template <class TRun>
std::optional<TToolResult> RunRepeated(int runs, TRun run) {
  TToolResult r;
  for (int i = 0; i < runs; ++i) {
    const std::optional<TToolRun> one = run();
    if (!one) return std::nullopt;
    r.Seconds.push_back(one->Seconds);
    r.CallSeconds.push_back(one->CallSeconds);
    r.PeakMiB = std::max(r.PeakMiB, one->PeakMiB);
    r.Last = *one;
  }
  return r;
}

}  // namespace

int main(int argc, char** argv) {
  int runs = 5, toolRuns = 1, tools = 1, maps = 1, chainSize = kSide;
  std::string dir = "/tmp/vorblen_outline_bench";
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string a = argv[i];
    if (a == "--runs") runs = std::max(2, std::atoi(argv[i + 1]));
    else if (a == "--dir") dir = argv[i + 1];
    else if (a == "--tool-runs") toolRuns = std::max(1, std::atoi(argv[i + 1]));
    else if (a == "--tools") tools = std::atoi(argv[i + 1]);
    else if (a == "--maps") maps = std::atoi(argv[i + 1]);
    else if (a == "--chain-size") chainSize = std::atoi(argv[i + 1]);
  }
  TBenchDocument bench(dir);
  std::string potrace, opencv;
  if (tools && maps) {
    potrace = PotraceVersion(dir);
    opencv = OpenCvVersion(dir);
    std::printf("potrace: %s\n", potrace.empty() ? "not installed" : potrace.c_str());
    std::printf("OpenCV for /usr/bin/python3: %s\n", opencv.empty() ? "not installed" : opencv.c_str());
  }
  const char* names[] = {"blobs", "detail", "rings"};
  bool ok = true;
  for (int kind = 0; kind < 3 && maps; ++kind) {
    TPhase all, largest;
    for (int run = 0; run < runs; ++run) {
      for (int which = 0; which < 2; ++which) {
        TPhase& ph = which == 0 ? all : largest;
        TBmpTrace trace("imgcu.kwv");
        if (!Draw(trace, kind)) {
          std::printf("%s: the map could not be made\n", names[kind]);
          return 1;
        }
        std::vector<Txy> points;
        std::vector<int> starts;
        ResetPeakMemory();
        const auto t0 = TClock::now();
        int r = 0;
        if (which == 0) {
          r = trace.TraceOutlines(points, starts, 1, 1, 0, nullptr, 1.05);
        } else {
          int w = 0, h = 0;
          Txy origin;
          r = trace.GetOutline(points, kCell, 1, w, h, origin);
          starts = {0, static_cast<int>(points.size())};
        }
        const double s = Seconds(t0, TClock::now());
        ph.PeakMiB = std::max(ph.PeakMiB, PeakMiB());
        ok = ok && r == 1;
        if (run == 0) {
          ph.Cold = s;
        } else {
          ph.Warm.push_back(s);
        }
        ph.Regions = starts.empty() ? 0 : starts.size() - 1;
        ph.Points = points.size();
      }
    }
    std::printf("%-6s all with holes: %6zu contours %8zu points, cold %.3f s, median %.3f s, peak %.0f MiB\n",
                names[kind], all.Regions, all.Points, all.Cold, Median(all.Warm), all.PeakMiB);
    std::printf("%-6s largest:        %6zu contours %8zu points, cold %.3f s, median %.3f s, peak %.0f MiB\n",
                names[kind], largest.Regions, largest.Points, largest.Cold, Median(largest.Warm),
                largest.PeakMiB);
    if (potrace.empty() && opencv.empty()) continue;
    const std::string pbm = dir + "/" + names[kind] + ".pbm";
    {
      TBmpTrace trace("imgcu.kwv");
      if (!Draw(trace, kind) ||
          !WritePbm(pbm, trace.Width, trace.Rows, [&trace](int y) { return trace.MapRow(y); })) {
        std::printf("%s: the bitmap for the tools could not be written\n", names[kind]);
        return 1;
      }
    }
    const double held = ResidentMiB();
    if (!potrace.empty())
      PrintTool(names[kind], "potrace -b dxf", RunRepeated(toolRuns, [&] { return RunPotrace(pbm, dir); }),
                Median(all.Warm), all.PeakMiB, held);
    if (!opencv.empty())
      PrintTool(names[kind], "OpenCV findContours", RunRepeated(toolRuns, [&] { return RunFindContours(pbm, dir); }),
                Median(all.Warm), all.PeakMiB, held);
  }
  if (chainSize > 0) ok = RunPictureContourChain(dir, chainSize, runs) && ok;
  return ok ? 0 : 1;
}
