// Toolpath transform benchmark. Writes the G-code reader benchmark's milling program (10 million
// lines unless told otherwise) into a temporary folder, reads it into the toolpath as File >
// Open does, then writes it turned by 90 degrees into a file beside it, as the rotation commands
// do before the new file is opened. The first rotation is cold for the line caches (the source
// lies in the page cache after the read); the median is of the further ones. Beside each,
// `cp` of the same file gives the floor of writing that many bytes at all. Peak memory is the
// process's resident high-water mark during a rotation.
//
//   toolpath_transform_bench [--lines N] [--runs R] [--dir FOLDER]

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "bench_support.h"
#include "common/files/data_folder.h"
#include "gcode_bench_program.h"
#include "toolpath/gcode/gcode_source.h"
#include "toolpath/model/toolpath.h"
#include "toolpath/transform/start_info.h"
#include "toolpath/transform/transform_kind.h"

int main(int argc, char** argv) {
  int64_t lines = 10000000;
  int runs = 5;
  std::string dir;
  for (int i = 1; i + 1 < argc; i += 2) {
    if (!std::strcmp(argv[i], "--lines")) lines = std::atoll(argv[i + 1]);
    else if (!std::strcmp(argv[i], "--runs")) runs = std::atoi(argv[i + 1]);
    else if (!std::strcmp(argv[i], "--dir")) dir = argv[i + 1];
  }
  bool madeDir = false;
  if (dir.empty()) {
    char tmpl[] = "/tmp/toolpath_transform_bench.XXXXXX";
    if (!mkdtemp(tmpl)) return 1;
    dir = tmpl;
    madeDir = true;
  }
  // The working files go to the data folder, which is found under the home folder.
  setenv("HOME", dir.c_str(), 1);
  ResetDataFolder();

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
  std::vector<double> times, cpu, cps;
  double peak = 0;
  const TGStartInfo info;
  for (int run = 0; run <= runs; ++run) {
    std::filesystem::remove(out);
    // The line caches start empty, as after a new read.
    gToolpath.LineCache[0].Clear();
    gToolpath.LineCache[1].Clear();
    ResetPeakMemory();
    const double c0 = ThreadSeconds();
    t0 = TClock::now();
    const int res = gToolpath.WriteEx(TRANSFORM_ROTATE, out, 0, 0, info, 270, 0, nullptr);
    const double s = Seconds(t0, TClock::now());
    const double c = ThreadSeconds() - c0;
    if (res != 1) {
      std::fprintf(stderr, "rotation failed\n");
      return 1;
    }
    peak = std::max(peak, PeakMiB());
    double cpS = 0;
    if (haveCp) {
      std::filesystem::remove(copy);
      const auto tool = RunTool({"cp", path, copy}, "");
      cpS = tool ? tool->first : 0;
    }
    if (run == 0) {
      std::printf("cold rotation   %7.3f s (cpu %.3f s); cp %.3f s\n", s, c, cpS);
    } else {
      times.push_back(s);
      cpu.push_back(c);
      cps.push_back(cpS);
    }
  }
  stat(out.c_str(), &st);
  if (!times.empty()) {
    std::printf("median rotation %7.3f s (cpu %.3f s) of %d; cp median %.3f s\n", Median(times),
                Median(cpu), runs, Median(cps));
  }
  std::printf("output %.1f MB, peak resident during a rotation %.0f MiB\n",
              static_cast<double>(st.st_size) / 1e6, peak);
  gToolpath.Reset(true, false);
  std::filesystem::remove(path);
  std::filesystem::remove(out);
  std::filesystem::remove(copy);
  if (madeDir) std::filesystem::remove_all(dir);
  return 0;
}
