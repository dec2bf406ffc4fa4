// Picture edits benchmark: the writers of the Image menu's operations on one large picture
// (10000 x 10000 unless told otherwise) mapped from a working file, as a layer's picture is,
// each writing its whole result into a fresh working file:
//   floor      the same picture copied row by row into a fresh working file, the least any
//              writer of a whole picture costs here;
//   mirror, flip, 180, 90 cw, 90 ccw, crop (a large inner rectangle), resample down and up.
// For each, the first run after the source was dropped from the page cache (cold), then the
// median of the warm runs, its processor time, its ratio to the warm floor and the peak
// resident memory (the mapped source counts as far as it is touched). When netpbm's pamflip is
// installed, the same picture as a PGM is flipped top to bottom (-tb) and turned (-r90) beside
// them, with the child's peak memory.
//
//   picture_edits_bench [--size N] [--runs R] [--dir FOLDER]

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "bench_support.h"
#include "raster/pictures/bmp8_header.h"
#include "raster/pictures/img_buf.h"
#include "raster/pictures/img_file.h"
#include "raster/transforms/picture_writers.h"

extern char** environ;

namespace {

// The floor: rows copied from the mapping through one row buffer into a fresh working file.
bool CopyRows(const std::string& path, const TImgBuf& src) {
  auto out = TImgFile::Create(path);
  if (!out || !WriteBmpHeader8(*out, src.Width, src.Height, &src)) return false;
  std::vector<uint8_t> row(static_cast<size_t>(src.Stride), 0);
  for (int y = 0; y < src.Height; ++y) {
    std::memcpy(row.data(), src.Row(y), static_cast<size_t>(src.Width));
    if (!out->Write(row.data(), row.size())) return false;
  }
  return out->SetLength((static_cast<uint64_t>(out->Length()) + 3) / 4 * 4);
}

bool MapWorkingFile(TImgBuf& buf, const std::string& path) {
  auto file = TImgFile::Open(path, true);
  return file && buf.AttachFile(file);
}

struct TResult {
  double Cold = 0, Warm = 0, Cpu = 0, Peak = 0;
};

// Runs the writer once cold and runs times warm, each into a fresh file removed afterwards.
bool Measure(const std::function<bool(const std::string&, const TImgBuf&)>& write,
             const std::string& source, const std::string& out, int runs, TResult& r) {
  std::vector<double> warm, cpu, peaks;
  for (int i = 0; i <= runs; ++i) {
    TImgBuf src;
    if (i == 0) DropFromCache(source);
    if (!MapWorkingFile(src, source)) return false;
    std::filesystem::remove(out);
    ResetPeakMemory();
    const double c0 = ThreadSeconds();
    const auto t0 = TClock::now();
    const bool ok = write(out, src);
    const auto t1 = TClock::now();
    if (!ok) return false;
    if (i == 0) {
      r.Cold = Seconds(t0, t1);
    } else {
      warm.push_back(Seconds(t0, t1));
      cpu.push_back(ThreadSeconds() - c0);
      peaks.push_back(PeakMiB());
    }
    std::filesystem::remove(out);
  }
  r.Warm = Median(warm);
  r.Cpu = Median(cpu);
  r.Peak = Median(peaks);
  return true;
}

// Runs a program with its output into a file; seconds, and its peak resident memory. False
// when it could not be run or failed.
bool RunChild(const std::vector<std::string>& args, const std::string& out, double& seconds,
              double& peakMiB) {
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  pid_t pid = 0;
  const auto t0 = TClock::now();
  const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return false;
  int status = 0;
  rusage usage{};
  if (wait4(pid, &status, 0, &usage) != pid) return false;
  seconds = Seconds(t0, TClock::now());
  peakMiB = usage.ru_maxrss / 1024.0;
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

bool WritePgm(const std::string& path, const TPhoto& photo) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  bool ok = std::fprintf(f, "P5\n%d %d\n255\n", photo.W, photo.H) > 0;
  std::vector<uint8_t> row(static_cast<size_t>(photo.W));
  for (int y = photo.H - 1; ok && y >= 0; --y) {  // from the top
    photo.Row(y, row.data());
    ok = std::fwrite(row.data(), 1, row.size(), f) == row.size();
  }
  return std::fclose(f) == 0 && ok;
}

const char* kPamflip = "/usr/bin/pamflip";

}  // namespace

int main(int argc, char** argv) {
  int size = 10000, runs = 5;
  std::string dir = "/tmp/vorblen_picture_edits_bench";
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string a = argv[i];
    if (a == "--size") size = std::atoi(argv[i + 1]);
    if (a == "--runs") runs = std::max(1, std::atoi(argv[i + 1]));
    if (a == "--dir") dir = argv[i + 1];
  }
  if (size < 1 || size > BMP_MAX_SIDE) {
    std::fprintf(stderr, "size must be 1..%d\n", BMP_MAX_SIDE);
    return 1;
  }
  std::filesystem::create_directories(dir);
  const std::string source = dir + "/source.bmp", picture = dir + "/imgs.kwv",
                    out = dir + "/imgx.kwv";
  const TPhoto photo(size, size);
  if (!WriteBmp(source, size, size, [&](int y, uint8_t* r) { photo.Row(y, r); }) ||
      !CopyFile(source, picture)) {
    std::fprintf(stderr, "cannot write the picture in %s\n", dir.c_str());
    return 1;
  }
  const int margin = size / 20;
  const TRect inner{margin, margin, size - margin, size - margin};
  const int down = size / 2, up = std::min(size * 3 / 2, BMP_MAX_SIDE);
  const struct {
    const char* Name;
    double Target;  // times the floor, 0: none
    std::function<bool(const std::string&, const TImgBuf&)> Write;
  } cases[] = {
      {"floor (row copy)", 0, CopyRows},
      {"mirror", 1.5, [](auto& p, auto& s) { return WriteMirroredFile(p, s, nullptr); }},
      {"flip", 1.5, [](auto& p, auto& s) { return WriteFlippedFile(p, s, false, nullptr); }},
      {"180", 1.5, [](auto& p, auto& s) { return WriteFlippedFile(p, s, true, nullptr); }},
      {"90 cw", 3, [](auto& p, auto& s) { return WriteRotatedFile(p, s, false, nullptr); }},
      {"90 ccw", 3, [](auto& p, auto& s) { return WriteRotatedFile(p, s, true, nullptr); }},
      {"crop 90% x 90%", 1.5,
       [&](auto& p, auto& s) { return CropImageToFile(inner, s, p, false, nullptr) == 1; }},
      {"resample 1/2", 0,
       [&](auto& p, auto& s) { return WriteResampledFile(p, s, down, down, nullptr); }},
      {"resample 3/2", 0,
       [&](auto& p, auto& s) { return WriteResampledFile(p, s, up, up, nullptr); }},
  };
  std::printf("%d x %d picture, mapped working file; cold run, then the median of %d warm runs\n",
              size, size, runs);
  std::printf("%-18s %9s %9s %9s %9s %8s %9s\n", "writer", "cold s", "warm s", "cpu s", "x floor",
              "target", "peak MiB");
  double floor = 0;
  for (const auto& c : cases) {
    TResult r;
    if (!Measure(c.Write, picture, out, runs, r)) {
      std::fprintf(stderr, "%s failed\n", c.Name);
      return 1;
    }
    if (floor == 0) floor = r.Warm;
    char target[16] = "-";
    if (c.Target > 0) std::snprintf(target, sizeof target, "%.1f", c.Target);
    std::printf("%-18s %9.3f %9.3f %9.3f %9.2f %8s %9.0f\n", c.Name, r.Cold, r.Warm, r.Cpu,
                r.Warm / floor, target, r.Peak);
  }

  if (access(kPamflip, X_OK) != 0) {
    std::printf("pamflip is not installed: the netpbm comparison is skipped\n");
  } else {
    const std::string pgm = dir + "/source.pgm", pgmOut = dir + "/out.pgm";
    if (!WritePgm(pgm, photo)) {
      std::fprintf(stderr, "cannot write %s\n", pgm.c_str());
      return 1;
    }
    for (const char* op : {"-tb", "-r90"}) {
      std::vector<double> times, peaks;
      double cold = 0;
      for (int i = 0; i <= runs; ++i) {
        if (i == 0) DropFromCache(pgm);
        double s = 0, peak = 0;
        if (!RunChild({kPamflip, op, pgm}, pgmOut, s, peak)) {
          std::fprintf(stderr, "pamflip %s failed\n", op);
          return 1;
        }
        std::filesystem::remove(pgmOut);
        if (i == 0) {
          cold = s;
        } else {
          times.push_back(s);
          peaks.push_back(peak);
        }
      }
      std::printf("%-18s %9.3f %9.3f %9s %9.2f %8s %9.0f\n", (std::string("pamflip ") + op).c_str(),
                  cold, Median(times), "-", Median(times) / floor, "-", Median(peaks));
    }
    std::filesystem::remove(pgm);
  }
  std::filesystem::remove(source);
  std::filesystem::remove(picture);
  return 0;
}
