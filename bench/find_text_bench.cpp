// Toolpath text search benchmark. Writes the toolpath benchmarks' milling program (10 million
// lines unless told otherwise) with a last line of its own, reads it into the toolpath as File >
// Open does, and then times the search that "Find next" runs from line 0 for a text that only the
// last line holds. The first search follows dropping the file from the page cache (cold); the
// median is of the further searches (warm). Beside it, `grep -F` for the same text on the same
// file, cold and warm, gives the floor of scanning the file at all. Peak memory is the process's
// resident high-water mark during a search.
//
//   find_text_bench [--lines N] [--runs R] [--dir FOLDER]


#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench_support.h"
#include "common/files/data_folder.h"
#include "gcode_bench_program.h"
#include "toolpath/gcode/gcode_source.h"
#include "toolpath/model/toolpath.h"
#include "toolpath/services/find_text.h"

namespace {

constexpr const char* kMarker = "(end of part QZ7)";
constexpr const char* kSought = "part qz7";

// The toolpath benchmarks' program with the sought text on a last line of its own.
bool WriteProgram(const std::string& path, int64_t lines) {
  if (lines < 1 || !WriteBenchProgram(path, lines - 1)) return false;
  FILE* f = std::fopen(path.c_str(), "ab");
  if (!f) return false;
  const bool ok = std::fprintf(f, "N%lld %s\n", static_cast<long long>(lines), kMarker) > 0;
  return std::fclose(f) == 0 && ok;
}

void RunGrep(const std::string& path, const std::string& dir, bool cold) {
  if (cold) DropFromCache(path);
  const auto run = RunTool({"grep", "-F", "-i", "-n", kSought, path}, dir + "/grep.out");
  if (!run) {
    std::printf("grep -F      not run (not installed or failed)\n");
    return;
  }
  std::printf("grep -F %s %7.3f s, peak %.0f MiB\n", cold ? "cold" : "warm", run->first,
              run->second);
}

}  // namespace

int main(int argc, char** argv) {
  const TBenchArgs args = ReadBenchArgs(argc, argv, 10000000, 5);
  const int64_t lines = args.Lines;
  const int runs = args.Runs;
  std::string dir = args.Dir;
  bool madeDir = false;
  if (!UseBenchHome(dir, "find_text_bench", madeDir)) return 1;
  const std::string path = dir + "/bench.tap";
  if (!WriteProgramTimed(path, lines, WriteProgram)) return 1;
  TClock::time_point t0 = TClock::now();
  if (gToolpath.Read(OpenGCodeSource(path), path, false, false, 0, -1) != 0 ||
      gToolpath.LineCount != lines) {
    std::fprintf(stderr, "read failed\n");
    return 1;
  }
  std::printf("read in %.2f s\n", Seconds(t0, TClock::now()));

  std::vector<double> times;
  double peak = 0;
  for (int run = 0; run <= runs; ++run) {
    if (run == 0) DropFromCache(path);
    ResetPeakMemory();
    t0 = TClock::now();
    const int found = FindTextInLines(kSought, 0, -1, false);
    const double s = Seconds(t0, TClock::now());
    peak = std::max(peak, PeakMiB());
    if (found != lines - 1) {
      std::fprintf(stderr, "search answered %d\n", found);
      return 1;
    }
    if (run == 0)
      std::printf("search cold  %7.3f s\n", s);
    else
      times.push_back(s);
  }
  if (!times.empty())
    std::printf("search warm  %7.3f s (median of %d), %.1f M lines/s\n", Median(times), runs,
                static_cast<double>(lines) / Median(times) / 1e6);
  std::printf("peak resident during a search %.0f MiB\n", peak);
  RunGrep(path, dir, true);
  RunGrep(path, dir, false);
  gToolpath.Reset(true, false);
  std::filesystem::remove(path);
  if (madeDir) std::filesystem::remove_all(dir);
  return 0;
}
