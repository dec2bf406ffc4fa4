// Toolpath text search benchmark. Writes a milling program of G0 and G1 moves with feeds, N
// numbers, comments every tenth line and CR LF on some lines (10 million lines unless told
// otherwise; the same every time), reads it into the toolpath as File > Open does, and then
// times the search that "Find next" runs from line 0 for a text that only the last line holds.
// The first search follows dropping the file from the page cache (cold); the median is of the
// further searches (warm). Beside it, `grep -F` for the same text on the same file, cold and
// warm, gives the floor of scanning the file at all. Peak memory is the process's resident
// high-water mark during a search.
//
//   find_text_bench [--lines N] [--runs R] [--dir FOLDER]

#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "bench_support.h"
#include "common/files/data_folder.h"
#include "toolpath/gcode/gcode_source.h"
#include "toolpath/model/toolpath.h"
#include "toolpath/services/find_text.h"

namespace {

constexpr const char* kMarker = "(end of part QZ7)";
constexpr const char* kSought = "part qz7";

int PutMm(char* out, int32_t mkm) {
  const char* sign = mkm < 0 ? "-" : "";
  const int32_t a = mkm < 0 ? -mkm : mkm;
  return std::sprintf(out, "%s%d.%03d", sign, a / 1000, a % 1000);
}

bool WriteProgram(const std::string& path, int64_t lines) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  std::vector<char> buf(1 << 20);
  size_t used = 0;
  int32_t x = 0, y = 0;
  uint32_t seed = 12345;
  char line[160];
  for (int64_t i = 0; i < lines; ++i) {
    seed = seed * 1103515245u + 12345u;
    const uint32_t r = (seed >> 8) % 100;
    int n = std::sprintf(line, "N%lld ", static_cast<long long>(i + 1));
    if (i == lines - 1) {
      n += std::sprintf(line + n, "%s", kMarker);
    } else if (i % 10 == 9) {
      n += std::sprintf(line + n, "(pass %lld row %d)", static_cast<long long>(i / 1000),
                        y / 1000);
    } else if (r < 5) {
      x = static_cast<int32_t>(seed % 300000);
      n += std::sprintf(line + n, "G0 X");
      n += PutMm(line + n, x);
      n += std::sprintf(line + n, " Y");
      n += PutMm(line + n, y);
    } else {
      x = static_cast<int32_t>((x + 1000 + static_cast<int32_t>(seed % 9000)) % 300000);
      if (r > 95) y = (y + 250) % 200000;
      const int32_t z = -static_cast<int32_t>((seed >> 4) % 6000);
      n += std::sprintf(line + n, "G1 X");
      n += PutMm(line + n, x);
      n += std::sprintf(line + n, " Y");
      n += PutMm(line + n, y);
      n += std::sprintf(line + n, " Z");
      n += PutMm(line + n, z);
      if (r > 85) n += std::sprintf(line + n, " F%d", 600 + static_cast<int>(seed % 6) * 300);
    }
    if (i % 4 == 3) line[n++] = '\r';
    line[n++] = '\n';
    if (used + static_cast<size_t>(n) > buf.size()) {
      if (std::fwrite(buf.data(), 1, used, f) != used) break;
      used = 0;
    }
    std::memcpy(buf.data() + used, line, static_cast<size_t>(n));
    used += static_cast<size_t>(n);
  }
  const bool ok = std::fwrite(buf.data(), 1, used, f) == used;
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
    char tmpl[] = "/tmp/find_text_bench.XXXXXX";
    if (!mkdtemp(tmpl)) return 1;
    dir = tmpl;
    madeDir = true;
  }
  setenv("HOME", dir.c_str(), 1);
  ResetDataFolder();
  const std::string path = dir + "/bench.tap";
  TClock::time_point t0 = TClock::now();
  if (!WriteProgram(path, lines)) {
    std::fprintf(stderr, "cannot write %s\n", path.c_str());
    return 1;
  }
  struct stat st {};
  stat(path.c_str(), &st);
  std::printf("program of %lld lines, %.1f MB, written in %.2f s\n", static_cast<long long>(lines),
              static_cast<double>(st.st_size) / 1e6, Seconds(t0, TClock::now()));
  t0 = TClock::now();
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
    if (run == 0) std::printf("search cold  %7.3f s\n", s);
    else times.push_back(s);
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
