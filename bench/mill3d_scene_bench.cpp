// Milling pane scene benchmark. Writes the G-code reader benchmark's milling program (1.84
// million lines unless told otherwise, whose arcs make about 10 million commands), reads it as
// File > Open does, then times what the pane does on the CPU for one frame: the full-detail
// scene (every command, as after the camera stops) and a drag frame whose detail step follows
// the full frame's time. A counting painter stands in for OpenGL, taking each batch of vertices
// as a pane hands it to the driver (one copy), so the figures are the scene's own work. Beside
// them a plain pass reads every command of the list once, the floor of any scene over it. The
// first run is cold for the command file's cache; the median is of the further ones. Peak
// memory is the resident high-water mark during the scene runs.
//
//   mill3d_scene_bench [--lines N] [--runs R] [--dir FOLDER]

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <vector>

#include "bench_support.h"
#include "gcode_bench_program.h"
#include "toolpath/gcode/gcode_source.h"
#include "toolpath/model/toolpath.h"
#include "views/toolpath_3d/path_strip.h"
#include "views/toolpath_3d/toolpath_scene.h"
#include "support/null_scene_painter.h"

namespace {

class TCountingPainter final : public TNullScenePainter {
 public:
  void Color(const TRgba&) override { ++Colors; }
  void Vertex(double x, double y, double z) override { Sum += x + y + z; ++VertexCount; }
  // As a pane hands a batch to the driver: the vertices copied once.
  void VerticesMkm(const int32_t* xyz, size_t count) override {
    for (size_t done = 0; done < count;) {
      const size_t n = std::min(count - done, Upload.size() / 3);
      std::memcpy(Upload.data(), xyz + 3 * done, n * 3 * sizeof(int32_t));
      Sum += Upload[0] + Upload[3 * n - 1];
      done += n;
    }
    VertexCount += static_cast<long long>(count);
  }
  bool Moving() const override { return Drag; }
  int LastFullFrameMs() const override { return FullMs; }

  bool Drag = false;
  int FullMs = 0;
  long long VertexCount = 0, Colors = 0;
  double Sum = 0;
  std::array<int32_t, 3 * 4096> Upload{};
};

double PlainPass() {
  double sum = 0;
  const int n = gToolpath.CmdCount();
  for (int i = 0; i < n; ++i) {
    const TVecCmd* c = gToolpath.GetCmd(i);
    sum += c->X + c->Y + c->Z;
  }
  return sum;
}

// Cold and median warm seconds of the work.
void TimeRuns(const char* name, int runs, const std::function<void()>& work, double& median) {
  std::vector<double> times;
  for (int run = 0; run <= runs; ++run) {
    const TClock::time_point t0 = TClock::now();
    work();
    const double s = Seconds(t0, TClock::now());
    if (run == 0) std::printf("cold %-12s %8.3f s\n", name, s);
    else times.push_back(s);
  }
  median = Median(times);
  std::printf("median %-10s %8.3f s of %d\n", name, median, runs);
}

}  // namespace

int main(int argc, char** argv) {
  const TBenchArgs args = ReadBenchArgs(argc, argv, 1840000, 5);
  std::string dir = args.Dir;
  bool madeDir = false;
  if (!UseBenchHome(dir, "mill3d_scene_bench", madeDir)) return 1;
  const std::string path = dir + "/bench.tap";
  if (!WriteBenchProgram(path, args.Lines)) {
    std::fprintf(stderr, "cannot write %s\n", path.c_str());
    return 1;
  }
  const TClock::time_point t0 = TClock::now();
  const int code = gToolpath.Read(OpenGCodeSource(path), path, false, false, 0, -1);
  if (code != 0 || gToolpath.CmdCount() <= 0) {
    std::fprintf(stderr, "read failed: code %d\n", code);
    return 1;
  }
  std::printf("program of %lld lines, %d commands, read in %.2f s\n",
              static_cast<long long>(args.Lines), gToolpath.CmdCount(),
              Seconds(t0, TClock::now()));
  gToolpath.CurLine = static_cast<int>(args.Lines / 2);
  const double before = ResidentMiB();
  ResetPeakMemory();
  double plain = 0, full = 0, drag = 0, sink = 0;
  TimeRuns("plain pass", args.Runs, [&] { sink += PlainPass(); }, plain);
  TCountingPainter p;
  TimeRuns("full scene", args.Runs, [&] { ToolpathScene().Paint(p); }, full);
  p.Drag = true;
  p.FullMs = static_cast<int>(full * 1000);
  std::printf("drag detail step %d\n", PathDetailStep(true, p.FullMs));
  TimeRuns("drag frame", args.Runs, [&] { ToolpathScene().Paint(p); }, drag);
  std::printf("full scene / plain pass %.2f; drag frame %.1f ms\n", full / plain, drag * 1000);
  std::printf("resident before %.0f MiB, peak %.0f MiB (vertices %lld, %g)\n", before, PeakMiB(),
              p.VertexCount, sink + p.Sum);
  gToolpath.Reset(true, false);
  std::filesystem::remove(path);
  if (madeDir) std::filesystem::remove_all(dir);
  return 0;
}
