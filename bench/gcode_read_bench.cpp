// G-code reader benchmark. Writes a milling program of mixed G0, G1, G2 and G3 moves with feeds,
// comments, N numbers and CR LF on some lines (10 million lines, about 380 MB, unless told
// otherwise; the same every time) into a temporary folder, then reads it into the toolpath as
// File > Open does: every line parsed, indexed and turned into machine commands in the mapped
// command file. The first read follows the writing of the file (cold for the reader, though
// the file lies in the page cache); the median is of the further reads. Beside it, `wc -l` on
// the same file gives the floor of reading the file at all. Peak memory is the process's
// resident high-water mark during a read (the mapped command and snapshot files count while
// resident). The estimate pass over the whole list, which the read itself no longer needs, is
// timed on its own as well. The data folder's use is what the read leaves there (the command
// and snapshot files, kept for the next read to write over), and the machine's load average is
// printed before and after, as the figures mean little without it.
//
// With --digest 1 the digests of the last read's command and snapshot records are printed, so
// that a faster reader can be checked against the bytes of an earlier one on the same program.
//
//   gcode_read_bench [--lines N] [--runs R] [--dir FOLDER] [--keep 0|1] [--digest 0|1]

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "bench_support.h"
#include "gcode_bench_program.h"
#include "common/files/data_folder.h"
#include "toolpath/gcode/gcode_source.h"
#include "toolpath/model/toolpath.h"

namespace {

// FNV-1a over 64-bit words of the records, one after the other.
uint64_t Digest(const void* data, size_t size, uint64_t h) {
  const auto* p = static_cast<const uint8_t*>(data);
  for (size_t i = 0; i + 8 <= size; i += 8) {
    uint64_t w;
    std::memcpy(&w, p + i, 8);
    h = (h ^ w) * 1099511628211ull;
  }
  for (size_t i = size - size % 8; i < size; ++i) h = (h ^ p[i]) * 1099511628211ull;
  return h;
}

void PrintDigests() {
  uint64_t cmds = 1469598103934665603ull, states = cmds;
  for (int i = 0; i < gToolpath.CmdCount(); ++i)
    cmds = Digest(gToolpath.GetCmd(i), sizeof(TVecCmd), cmds);
  for (int k = 0; k < gToolpath.GetSnapshotCount(); ++k)
    states = Digest(gToolpath.States.GetItem(k), sizeof(TGState), states);
  std::printf("digests: commands %016llx, snapshots %016llx; lines %d, time %lld ms, length %.3f "
              "mm, bounds %d %d %d .. %d %d %d, arcs %d, z with xy %d\n",
              static_cast<unsigned long long>(cmds), static_cast<unsigned long long>(states),
              gToolpath.LineCount, static_cast<long long>(gToolpath.TimeMs), gToolpath.LengthMm,
              gToolpath.Min[0], gToolpath.Min[1], gToolpath.Min[2], gToolpath.Max[0],
              gToolpath.Max[1], gToolpath.Max[2], gToolpath.NArcs, gToolpath.NZWithXyMoves);
}

double TimeWcL(const std::string& path, long long& count) {
  const std::string cmd = "wc -l < '" + path + "'";
  const TClock::time_point t0 = TClock::now();
  FILE* p = popen(cmd.c_str(), "r");
  count = -1;
  if (p) {
    if (std::fscanf(p, "%lld", &count) != 1) count = -1;
    pclose(p);
  }
  return Seconds(t0, TClock::now());
}

void PrintLoad(const char* when) {
  std::ifstream in("/proc/loadavg");
  double a = 0, b = 0, c = 0;
  in >> a >> b >> c;
  std::printf("machine: %u cores, load average %.2f %.2f %.2f (1, 5, 15 min) %s\n",
              std::thread::hardware_concurrency(), a, b, c, when);
}

// The bytes of the files in the data folder.
double DataFolderMiB() {
  std::error_code ec;
  uintmax_t bytes = 0;
  for (const auto& e : std::filesystem::directory_iterator(GetDataPath(""), ec)) {
    if (e.is_regular_file(ec)) bytes += e.file_size(ec);
  }
  return static_cast<double>(bytes) / (1 << 20);
}

}  // namespace

int main(int argc, char** argv) {
  const TBenchArgs args = ReadBenchArgs(argc, argv, 10000000, 5);
  const int64_t lines = args.Lines;
  const int runs = args.Runs;
  std::string dir = args.Dir;
  const bool keep = args.Keep;
  const bool digest = args.Digest;
  bool madeDir = false;
  if (!UseBenchHome(dir, "gcode_read_bench", madeDir)) return 1;

  PrintLoad("at the start");
  const std::string path = dir + "/bench.tap";
  if (!WriteProgramTimed(path, lines, WriteBenchProgram)) return 1;

  std::vector<double> times, cpu, allCpu;
  double peak = 0;
  int cmds = 0;
  for (int run = 0; run <= runs; ++run) {
    ResetPeakMemory();
    const double c0 = ThreadSeconds(), a0 = ProcessSeconds();
    const TClock::time_point t0 = TClock::now();
    const int code = gToolpath.Read(OpenGCodeSource(path), path, false, false, 0, -1);
    const double s = Seconds(t0, TClock::now());
    const double c = ThreadSeconds() - c0, a = ProcessSeconds() - a0;
    if (code != 0 || gToolpath.LineCount != lines) {
      std::fprintf(stderr, "read failed: code %d, %d lines\n", code, gToolpath.LineCount);
      return 1;
    }
    cmds = gToolpath.CmdCount();
    peak = std::max(peak, PeakMiB());
    if (run == 0) {
      std::printf("cold read   %7.3f s (cpu %.3f s, all threads %.3f s), %.1f M lines/s\n", s,
                  c, a, static_cast<double>(lines) / s / 1e6);
    } else {
      times.push_back(s);
      cpu.push_back(c);
      allCpu.push_back(a);
    }
  }
  if (!times.empty()) {
    const double m = Median(times);
    std::printf("median read %7.3f s (cpu %.3f s, all threads %.3f s) of %d, %.1f M lines/s\n",
                m, Median(cpu), Median(allCpu), runs, static_cast<double>(lines) / m / 1e6);
  }
  {
    // The read's own work-time estimate is joined batch by batch as its workers generate; the
    // pass over the whole list that a changed selection or setting runs is timed on its own.
    int64_t ms = 0;
    double mm = 0;
    int feed = 0;
    const TClock::time_point t0 = TClock::now();
    gToolpath.GetVectorsTime(0, -1, ms, &mm, &feed);
    std::printf("estimate pass over the whole list on its own %.3f s\n",
                Seconds(t0, TClock::now()));
  }
  std::printf("commands %d (%.1f MB), snapshots %d, peak resident %.0f MiB, data folder %.1f MiB\n",
              cmds, cmds * 24.0 / 1e6, gToolpath.GetSnapshotCount(), peak, DataFolderMiB());
  if (digest) PrintDigests();
  long long wc = 0;
  const double wcs = TimeWcL(path, wc);
  std::printf("wc -l       %7.3f s (%lld lines)\n", wcs, wc);
  PrintLoad("at the end");
  gToolpath.Reset(true, false);
  if (!keep) {
    std::filesystem::remove(path);
    if (madeDir) std::filesystem::remove_all(dir);
  }
  return 0;
}
