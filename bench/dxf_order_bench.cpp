// Drawing order and writer benchmark. Makes a random drawing (500,000 records unless told
// otherwise; the same every time) of the kinds a DXF drawing holds: short lines and arcs
// scattered over a 1 x 1 m field, a quarter of them chained end to end, some bulged polylines,
// some closed ones; with --grid, every end on a grid of that pitch in micrometres, so that ends
// meet in crowds and many lie equally near. Then times, each the median of the runs on a fresh
// copy: the order along a short tool travel (SortDxfEntities over the whole list; its wall time and
// this thread's processor time, for a machine that other programs share), and the milling program
// written from the sorted list (connectors included) into a temporary file.
//
//   dxf_order_bench [--records N] [--runs R] [--grid PITCH]

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "bench_support.h"
#include "document/drawing/entity_path.h"
#include "document/drawing/entity_sort.h"

namespace {

// With a grid, every end lies on a grid of that pitch in micrometres (ends meeting in crowds,
// many equally near), else anywhere.
std::vector<TDxf> RandomDrawing(int n, int32_t grid) {
  std::mt19937 rng(500000);
  std::uniform_int_distribution<int32_t> field(0, 1000000);
  std::uniform_int_distribution<int32_t> step(-20000, 20000);
  const auto snap = [grid](std::array<int32_t, 2> p) {
    if (grid > 1) p = {p[0] / grid * grid, p[1] / grid * grid};
    return p;
  };
  std::uniform_int_distribution<int> percent(0, 99);
  std::vector<TDxf> r;
  r.reserve(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) {
    TDxf e;
    const int kind = percent(rng);
    std::array<int32_t, 2> a = snap({field(rng), field(rng)});
    if (kind < 25 && !r.empty()) a = r.back().Last;
    if (kind < 80) {
      e.Init(kind < 65 ? DXF_LINE : DXF_ARC_CCW);
      e.First = a;
      e.Last = snap({a[0] + step(rng), a[1] + step(rng)});
      if (e.Kind == DXF_ARC_CCW) e.Radius = 25000;
    } else {
      e.Init(DXF_POLYLINE);
      const int vertices = 3 + percent(rng) % 8;
      std::array<int32_t, 2> p = a;
      for (int v = 0; v < vertices; ++v) {
        const bool bulge = percent(rng) < 30;
        e.Vertices.push_back(
            {p[0], p[1], bulge ? 30000 : DXF_NO_RADIUS, 0, bulge ? 0.5 : DXF_NO_BULGE});
        p = snap({p[0] + step(rng), p[1] + step(rng)});
      }
      if (kind >= 90) e.Vertices.push_back(e.Vertices.front());
      e.First = {e.Vertices.front().X, e.Vertices.front().Y};
      e.Last = {e.Vertices.back().X, e.Vertices.back().Y};
    }
    e.Colour = 7;
    r.push_back(std::move(e));
  }
  return r;
}

}  // namespace

int main(int argc, char** argv) {
  int records = 500000;
  int runs = 3;
  int grid = 0;
  for (int i = 1; i + 1 < argc; i += 2) {
    if (!std::strcmp(argv[i], "--records")) records = std::atoi(argv[i + 1]);
    if (!std::strcmp(argv[i], "--runs")) runs = std::atoi(argv[i + 1]);
    if (!std::strcmp(argv[i], "--grid")) grid = std::atoi(argv[i + 1]);
  }
  const std::vector<TDxf> drawing = RandomDrawing(records, grid);
  char folder[] = "/tmp/dxf_order_benchXXXXXX";
  if (!mkdtemp(folder)) return 1;
  const std::string path = std::string(folder) + "/part.tap";
  std::vector<double> sortTimes, writeTimes, sortCpu;
  size_t written = 0;
  for (int run = 0; run < runs; ++run) {
    std::vector<TDxf> list = drawing;
    const double c0 = ThreadSeconds();
    auto t0 = TClock::now();
    SortDxfEntities(list, 0, list.size(), 6);
    auto t1 = TClock::now();
    sortCpu.push_back(ThreadSeconds() - c0);
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return 1;
    WriteGCodeFromDxf(list, nullptr, f, false, nullptr);
    std::fclose(f);
    auto t2 = TClock::now();
    sortTimes.push_back(Seconds(t0, t1));
    writeTimes.push_back(Seconds(t1, t2));
    written = list.size();
  }
  std::printf("records %d (%zu with connectors)\n", records, written);
  std::printf("sort:  %.3f s, processor %.3f s (medians of %d)\n", Median(sortTimes),
              Median(sortCpu), runs);
  std::printf("write: %.3f s (median of %d)\n", Median(writeTimes), runs);
  unlink(path.c_str());
  rmdir(folder);
  return 0;
}
