// Toolpath rewrite benchmark. Writes the G-code reader benchmark's milling program (10 million
// lines unless told otherwise) into a temporary folder, reads it into the toolpath as File >
// Open does, then writes it turned by 90 degrees into a file beside it, as the rotation commands
// do before the new file is opened, and writes it again with one line in its middle edited, as
// "Edit line..." does. The first of each is cold for the line caches (the source lies in the
// page cache after the read); the median is of the further ones. Beside each, `cp` of the same
// file gives the floor of writing that many bytes at all. Peak memory is the process's resident
// high-water mark during a rewrite.
//
//   toolpath_transform_bench [--lines N] [--runs R] [--dir FOLDER]

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "bench_support.h"
#include "common/files/data_folder.h"
#include "gcode_bench_program.h"
#include "toolpath/edit/edit_line.h"
#include "toolpath/gcode/gcode_source.h"
#include "toolpath/model/toolpath.h"
#include "toolpath/transform/start_info.h"
#include "toolpath/transform/transform_kind.h"

namespace {

struct TRewrite {
  const char* Name;
  std::function<int()> Write;
};

// Cold and warm runs of one rewrite of the loaded program into out, each beside a `cp` of the
// source (none when source is empty); false when a rewrite failed.
bool TimeRewrite(const TRewrite& r, int runs, const std::string& out, const std::string& source,
                 const std::string& copy) {
  std::vector<double> times, cpu, cps;
  double peak = 0;
  for (int run = 0; run <= runs; ++run) {
    std::filesystem::remove(out);
    // The line caches start empty, as after a new read.
    gToolpath.LineCache[0].Clear();
    gToolpath.LineCache[1].Clear();
    ResetPeakMemory();
    const double c0 = ThreadSeconds();
    const TClock::time_point t0 = TClock::now();
    const int res = r.Write();
    const double s = Seconds(t0, TClock::now());
    const double c = ThreadSeconds() - c0;
    if (res != 1) {
      std::fprintf(stderr, "%s failed\n", r.Name);
      return false;
    }
    peak = std::max(peak, PeakMiB());
    double cpS = 0;
    if (!source.empty()) {
      std::filesystem::remove(copy);
      const auto tool = RunTool({"cp", source, copy}, "");
      cpS = tool ? tool->first : 0;
    }
    if (run == 0) {
      std::printf("cold %-10s %7.3f s (cpu %.3f s); cp %.3f s\n", r.Name, s, c, cpS);
    } else {
      times.push_back(s);
      cpu.push_back(c);
      cps.push_back(cpS);
    }
  }
  struct stat st {};
  stat(out.c_str(), &st);
  if (!times.empty()) {
    std::printf("median %-8s %7.3f s (cpu %.3f s) of %d; cp median %.3f s\n", r.Name, Median(times),
                Median(cpu), runs, Median(cps));
  }
  std::printf("%s: output %.1f MB, peak resident %.0f MiB\n", r.Name,
              static_cast<double>(st.st_size) / 1e6, peak);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  const TBenchArgs args = ReadBenchArgs(argc, argv, 10000000, 5);
  const int64_t lines = args.Lines;
  const int runs = args.Runs;
  std::string dir = args.Dir;
  bool madeDir = false;
  if (!UseBenchHome(dir, "toolpath_transform_bench", madeDir)) return 1;

  const std::string path = dir + "/bench.tap";
  const std::string out = dir + "/bench_ex.tap";
  const std::string copy = dir + "/bench_copy.tap";
  if (!WriteBenchProgram(path, lines)) {
    std::fprintf(stderr, "cannot write %s\n", path.c_str());
    return 1;
  }
  TClock::time_point t0 = TClock::now();
  const int code = gToolpath.Read(OpenGCodeSource(path), path, false, false, 0, -1);
  if (code != 0 || gToolpath.LineCount != lines) {
    std::fprintf(stderr, "read failed: code %d, %d lines\n", code, gToolpath.LineCount);
    return 1;
  }
  struct stat st {};
  stat(path.c_str(), &st);
  std::printf("program of %lld lines, %.1f MB, read in %.2f s\n", static_cast<long long>(lines),
              static_cast<double>(st.st_size) / 1e6, Seconds(t0, TClock::now()));

  const bool haveCp = access("/bin/cp", X_OK) == 0 || access("/usr/bin/cp", X_OK) == 0;
  if (!haveCp) std::printf("cp is not installed: no comparison\n");
  const TGStartInfo info;
  const int editLine = static_cast<int>(lines / 2);
  const std::vector<TRewrite> rewrites = {
      {"rotation",
       [&] { return gToolpath.WriteEx(TRANSFORM_ROTATE, out, 0, 0, info, 270, 0, nullptr); }},
      {"line edit",
       [&] { return WriteEditedProgram(out, EDIT_LINE_REPLACE, editLine, "G1 X5 Y5", nullptr); }},
  };
  for (const TRewrite& r : rewrites) {
    if (!TimeRewrite(r, runs, out, haveCp ? path : std::string(), copy)) return 1;
  }
  gToolpath.Reset(true, false);
  std::filesystem::remove(path);
  std::filesystem::remove(out);
  std::filesystem::remove(copy);
  if (madeDir) std::filesystem::remove_all(dir);
  return 0;
}
