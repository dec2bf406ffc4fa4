// Edge-scan cleaning benchmark: a full record buffer (58254 records) scanned around a
// 1000 x 600 mm workpiece with scan steps of 6.25 micrometres, the circles of the default radius
// just outside the edge, the contour points a little noisy and the path running on past its
// start, as a scan that closes late does. Each run cleans a fresh copy of the records as the
// program does at the end of the scan (TraceEScanContour with its duplicate distance and
// 200 micrometre cells): the repeated points leave, the polygon is drawn on the mapped byte map,
// its outside filled and its boundary walked. The first run is cold (a new map file, nothing
// cached); the median is of the further runs. Peak memory is the resident high-water mark of
// the runs (the mapped map counts while resident).
//
//   escan_clean_bench [--runs R] [--dir FOLDER]

#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "bench_support.h"
#include "document/seams/edge_scan_services.h"
#include "trace/escan/escan_clean.h"

namespace {

constexpr int kScanStep = 100;      // 1/16 micrometre
constexpr int kStepsPerMm = 160;    // 16000 / kScanStep
constexpr int kRadius = 1600 * 16 / kScanStep;

// The records of the scan and the box of their circles.
std::vector<TEScanPt> MakeScan(TRect& box) {
  const double w = 1000.0 * kStepsPerMm, h = 600.0 * kStepsPerMm;
  const double perimeter = 2 * (w + h);
  // The path runs 2 % past its start.
  const double length = perimeter * 1.02;
  std::mt19937 random(7);
  std::uniform_real_distribution<double> noise(-2.0, 2.0);
  std::vector<TEScanPt> r(ESCAN_MAX_POINTS);
  box = {INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN};
  for (int i = 0; i < ESCAN_MAX_POINTS; ++i) {
    double s = std::fmod(length * i / ESCAN_MAX_POINTS, perimeter);
    double x = 0, y = 0, nx = 0, ny = 0;  // the edge point and the outward normal
    if (s < w) {
      x = s, y = 0, ny = -1;
    } else if ((s -= w) < h) {
      x = w, y = s, nx = 1;
    } else if ((s -= h) < w) {
      x = w - s, y = h, ny = 1;
    } else {
      s -= w;
      x = 0, y = h - s, nx = -1;
    }
    TEScanPt& p = r[static_cast<size_t>(i)];
    p.pt = {static_cast<int32_t>(std::lround(x + noise(random))),
            static_cast<int32_t>(std::lround(y + noise(random)))};
    p.ptc = {static_cast<int32_t>(std::lround(x + nx * kRadius * 0.6)),
             static_cast<int32_t>(std::lround(y + ny * kRadius * 0.6))};
    p.rc = kRadius;
    p.ia_cont = i % 1600;
    box.left = std::min(box.left, p.ptc.x - kRadius);
    box.top = std::min(box.top, p.ptc.y - kRadius);
    box.right = std::max(box.right, p.ptc.x + kRadius);
    box.bottom = std::max(box.bottom, p.ptc.y + kRadius);
  }
  return r;
}

}  // namespace

int main(int argc, char** argv) {
  int runs = 7;
  std::string dir = "/tmp/vorblen_escan_bench";
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string a = argv[i];
    if (a == "--runs") runs = std::max(2, std::atoi(argv[i + 1]));
    else if (a == "--dir") dir = argv[i + 1];
  }
  std::filesystem::create_directories(dir + "/home");
  setenv("HOME", (dir + "/home").c_str(), 1);
  TRect box;
  const std::vector<TEScanPt> scan = MakeScan(box);
  const double dist = std::max(3200.0 / kScanStep, kRadius * 0.2);
  const double scale = kScanStep / 3200.0;
  std::vector<double> warm;
  double cold = 0;
  ResetPeakMemory();
  TEScanClean out;
  int code = -1;
  for (int run = 0; run < runs; ++run) {
    std::vector<TEScanPt> records = scan;
    const auto t0 = TClock::now();
    code = TraceEScanContour(box, dist, scale, scale, records.data(),
                             static_cast<int>(records.size()), out);
    const double s = Seconds(t0, TClock::now());
    if (run == 0)
      cold = s;
    else
      warm.push_back(s);
  }
  std::printf("records %d, region %d x %d steps, map cells of 200 um\n", ESCAN_MAX_POINTS,
              box.right - box.left, box.bottom - box.top);
  std::printf("code %d, ordered %d, switched off %d (as repeated points %d)\n", code, out.NOrder,
              out.NOff, out.NRemoved);
  std::printf("clean: cold %.3f s, warm median %.3f s over %d runs; peak memory %.1f MiB\n", cold,
              Median(warm), runs - 1, PeakMiB());
  return code == 0 ? 0 : 1;
}
