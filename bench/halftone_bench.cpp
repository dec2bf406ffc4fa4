// Halftone benchmark: a photo-like grey picture (10000 x 10000 unless told otherwise, made the
// same every time) is written as an 8-bit working file, mapped, and halftoned in place by
// MakeHalftone with Floyd-Steinberg, Atkinson and Riemersma dithering, each run several times
// from a warm mapping with the picture restored between runs. Reported: the best and the
// median time, pixels per second, and the process's peak memory. The same picture, as a PGM
// file, is then given to ImageMagick (convert -dither FloydSteinberg / Riemersma -monochrome)
// and netpbm (pamditherbw -floyd / -atkinson) when they are installed, with their time, their
// peak memory and the ratio to ours.
//
//   halftone_bench [--size N] [--runs R] [--dir FOLDER] [--check]
//
// ImageMagick's usual resource policy refuses a picture this large (its pixel cache needs about
// eight bytes a pixel); the tool runs with a policy in the work folder that allows it, through
// MAGICK_CONFIGURE_PATH.
//
// --check also halftones the picture with the plain reference formulations of the tests and
// counts the pixels that differ (it takes minutes: the reference Riemersma adds up the whole
// error queue for every pixel).

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "common/files/le_bytes.h"
#include "raster/halftone_reference.h"
#include "raster/halftone/make_halftone.h"
#include "raster/material/material.h"

namespace {

using TClock = std::chrono::steady_clock;

constexpr int kHeaderSize = 1078;

double Seconds(TClock::time_point a, TClock::time_point b) {
  return std::chrono::duration<double>(b - a).count();
}

double PeakMiB(int who) {
  rusage u{};
  getrusage(who, &u);
  return u.ru_maxrss / 1024.0;
}

// The picture: broad shading, a few soft and hard-edged shapes, and film-like grain.
class TPhoto {
 public:
  TPhoto(int w, int h) : W(w), H(h), ColA(w), ColB(w), RowA(h), RowB(h) {
    const double pi = 3.14159265358979;
    for (int x = 0; x < w; ++x) {
      const double u = static_cast<double>(x) / w;
      ColA[x] = std::sin(2 * pi * 1.3 * u);
      ColB[x] = 60 * std::cos(2 * pi * 3.1 * u) + 40 * u;
    }
    for (int y = 0; y < h; ++y) {
      const double v = static_cast<double>(y) / h;
      RowA[y] = 70 * std::cos(2 * pi * 0.7 * v);
      RowB[y] = 128 + 30 * std::sin(2 * pi * 2.3 * v) - 35 * v;
    }
  }
  // Stored row y (the bottom line first).
  void Row(int y, uint8_t* out) const {
    uint32_t grain = 2166136261u ^ static_cast<uint32_t>(y) * 16777619u;
    const double cy = 0.62 * H, r2 = 0.09 * static_cast<double>(W) * H;
    for (int x = 0; x < W; ++x) {
      grain = grain * 1664525u + 1013904223u;
      double v = RowB[y] + RowA[y] * ColA[x] * 0.5 + ColB[x] * 0.5;
      const double dx = x - 0.35 * W, dy = y - cy;
      const double d2 = dx * dx + dy * dy;
      if (d2 < r2) v = 0.5 * v + 110 * std::exp(-d2 / r2);  // a soft bright disc
      if (x > 0.6 * W && x < 0.85 * W && y > 0.2 * H && y < 0.45 * H) v = 40;  // a dark block
      v += static_cast<int>(grain >> 27) - 16;
      out[x] = static_cast<uint8_t>(std::clamp(v, 0.0, 255.0));
    }
  }
  int W, H;

 private:
  std::vector<double> ColA, ColB, RowA, RowB;
};

bool WriteAll(int fd, const uint8_t* p, size_t n) {
  while (n) {
    const ssize_t k = write(fd, p, n);
    if (k <= 0) return false;
    p += k;
    n -= static_cast<size_t>(k);
  }
  return true;
}

// The 8-bit working file (header, grey palette, rows bottom-up) and a PGM of the same picture.
bool WritePictures(const TPhoto& photo, const std::string& bmp, const std::string& pgm) {
  const int w = photo.W, h = photo.H, stride = (w + 3) / 4 * 4;
  std::vector<uint8_t> header(kHeaderSize, 0);
  header[0] = 'B';
  header[1] = 'M';
  PutLe32(header.data() + 2, static_cast<uint32_t>(stride) * h + kHeaderSize);
  PutLe32(header.data() + 10, static_cast<uint32_t>(kHeaderSize));
  PutLe32(header.data() + 14, 40u);
  PutLe32(header.data() + 18, w);
  PutLe32(header.data() + 22, h);
  header[26] = 1;
  header[28] = 8;
  PutLe32(header.data() + 34, static_cast<uint32_t>(w) * h);
  for (int i = 0; i < 256; ++i)
    header[54 + 4 * i] = header[55 + 4 * i] = header[56 + 4 * i] = static_cast<uint8_t>(i);
  const int b = open(bmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  const int p = open(pgm.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  bool ok = b >= 0 && p >= 0 && WriteAll(b, header.data(), header.size());
  const std::string pgmHeader = "P5\n" + std::to_string(w) + " " + std::to_string(h) + "\n255\n";
  ok = ok && WriteAll(p, reinterpret_cast<const uint8_t*>(pgmHeader.data()), pgmHeader.size());
  std::vector<uint8_t> row(stride, 0);
  for (int y = 0; ok && y < h; ++y) {
    photo.Row(y, row.data());
    ok = WriteAll(b, row.data(), row.size());
  }
  for (int line = 0; ok && line < h; ++line) {  // PGM rows top line first
    photo.Row(h - 1 - line, row.data());
    ok = WriteAll(p, row.data(), w);
  }
  if (b >= 0) close(b);
  if (p >= 0) close(p);
  return ok;
}

// The working file mapped read-write, as the program maps a layer's working picture.
struct TMapping {
  ~TMapping() {
    if (Base) munmap(Base, Size);
    if (Fd >= 0) close(Fd);
  }
  bool Open(const std::string& path) {
    Fd = open(path.c_str(), O_RDWR);
    struct stat st {};
    if (Fd < 0 || fstat(Fd, &st) != 0) return false;
    Size = static_cast<size_t>(st.st_size);
    void* p = mmap(nullptr, Size, PROT_READ | PROT_WRITE, MAP_SHARED, Fd, 0);
    if (p == MAP_FAILED) return false;
    Base = static_cast<uint8_t*>(p);
    return true;
  }
  int Fd = -1;
  uint8_t* Base = nullptr;
  size_t Size = 0;
};

// Puts the source picture's rows back into the mapping.
bool Restore(const std::string& source, TMapping& work) {
  const int fd = open(source.c_str(), O_RDONLY);
  if (fd < 0) return false;
  size_t done = 0;
  while (done < work.Size) {
    const ssize_t k = pread(fd, work.Base + done, work.Size - done, static_cast<off_t>(done));
    if (k <= 0) break;
    done += static_cast<size_t>(k);
  }
  close(fd);
  return done == work.Size;
}

struct TMethod {
  const char* Name;
  int Preset;  // -1: the plain kernel, no jitter, no serpentine
  int Method;
};

TMaterial MaterialFor(const TMethod& m) {
  TMaterial mat;
  mat.MtMode = MT_DOT;
  mat.Halftone.Init(m.Preset >= 0 ? m.Preset : HT_PRESET_DEFAULT_RASTER);
  mat.Halftone.Method = m.Method;
  if (m.Preset < 0) {
    mat.Halftone.IsSerpentine = 0;
    mat.Halftone.IsRandomK = 0;
  }
  return mat;
}

uint64_t DotsHash(const TPixelView& v) {
  uint64_t hash = 1469598103934665603ull;
  for (int y = 0; y < v.Height; ++y) {
    const uint8_t* r = v.Pixels + v.RowOffset(y);
    for (int x = 0; x < v.Width; ++x) hash = (hash ^ r[x]) * 1099511628211ull;
  }
  return hash;
}

struct TRun {
  double Best = 0, Median = 0;
};

// An outside program's run: wall time and its peak memory, or nothing when it could not run.
// Its standard output goes to the file when one is named (with its error output when asked).
std::optional<std::pair<double, double>> RunTool(std::vector<std::string> args,
                                                 const std::string& stdoutPath,
                                                 bool withErrors = false) {
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  const TClock::time_point t0 = TClock::now();
  const pid_t pid = fork();
  if (pid < 0) return std::nullopt;
  if (pid == 0) {
    const int out = stdoutPath.empty()
                        ? open("/dev/null", O_WRONLY)
                        : open(stdoutPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int err = withErrors ? out : open("/dev/null", O_WRONLY);
    dup2(out, 1);
    dup2(err, 2);
    execvp(argv[0], argv.data());
    _exit(127);
  }
  int status = 0;
  rusage u{};
  if (wait4(pid, &status, 0, &u) != pid) return std::nullopt;
  const double t = Seconds(t0, TClock::now());
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
  return std::make_pair(t, u.ru_maxrss / 1024.0);
}

// Resource limits that let ImageMagick hold the whole picture.
bool WriteMagickPolicy(const std::string& dir) {
  FILE* f = std::fopen((dir + "/policy.xml").c_str(), "w");
  if (!f) return false;
  std::fputs(
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<policymap>\n"
      "  <policy domain=\"resource\" name=\"memory\" value=\"16GiB\"/>\n"
      "  <policy domain=\"resource\" name=\"map\" value=\"16GiB\"/>\n"
      "  <policy domain=\"resource\" name=\"area\" value=\"1GP\"/>\n"
      "  <policy domain=\"resource\" name=\"width\" value=\"64KP\"/>\n"
      "  <policy domain=\"resource\" name=\"height\" value=\"64KP\"/>\n"
      "  <policy domain=\"resource\" name=\"disk\" value=\"16GiB\"/>\n"
      "</policymap>\n",
      f);
  return std::fclose(f) == 0;
}

bool ToolAnswers(const std::vector<std::string>& args, const std::string& needle,
                 const std::string& dir) {
  const std::string out = dir + "/tool_version.txt";
  if (!RunTool(args, out, true)) return false;
  FILE* f = std::fopen(out.c_str(), "r");
  if (!f) return false;
  char buf[512] = {};
  const size_t n = std::fread(buf, 1, sizeof buf - 1, f);
  std::fclose(f);
  return std::string(buf, n).find(needle) != std::string::npos;
}

}  // namespace

int main(int argc, char** argv) {
  int size = 10000, runs = 3;
  bool check = false;
  std::string dir = (std::filesystem::temp_directory_path() / "vorblen_halftone_bench").string();
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--size" && i + 1 < argc)
      size = std::atoi(argv[++i]);
    else if (a == "--runs" && i + 1 < argc)
      runs = std::max(1, std::atoi(argv[++i]));
    else if (a == "--dir" && i + 1 < argc)
      dir = argv[++i];
    else if (a == "--check")
      check = true;
    else {
      std::fprintf(stderr, "usage: %s [--size N] [--runs R] [--dir FOLDER] [--check]\n", argv[0]);
      return 2;
    }
  }
  if (size < 1 || size > 30000) {
    std::fprintf(stderr, "size must be 1..30000\n");
    return 2;
  }
  std::filesystem::create_directories(dir);
  const std::string source = dir + "/source.bmp", work = dir + "/work.bmp",
                    pgm = dir + "/source.pgm";
  const double megapixels = static_cast<double>(size) * size / 1e6;

  TClock::time_point t0 = TClock::now();
  const TPhoto photo(size, size);
  if (!WritePictures(photo, source, pgm) || !WritePictures(photo, work, pgm)) {
    std::fprintf(stderr, "cannot write the pictures in %s\n", dir.c_str());
    return 1;
  }
  std::printf("picture %d x %d (%.1f Mpx), made in %.1f s\n", size, size, megapixels,
              Seconds(t0, TClock::now()));

  TMapping map;
  if (!map.Open(work)) {
    std::fprintf(stderr, "cannot map %s\n", work.c_str());
    return 1;
  }
  TPixelView view;
  view.Pixels = map.Base + kHeaderSize;
  view.Width = size;
  view.Height = size;
  view.Stride = (size + 3) / 4 * 4;
  const double pictureMiB = static_cast<double>(map.Size) / (1 << 20);

  const TMethod methods[] = {
      {"Floyd-Steinberg", -1, HT_FLOYD_STEINBERG},
      {"Floyd-Steinberg, serpentine + jitter (preset 0)", HT_PRESET_DEFAULT_RASTER,
       HT_FLOYD_STEINBERG},
      {"Atkinson", -1, HT_ATKINSON},
      {"Atkinson, serpentine + jitter (preset 2)", HT_PRESET_DIAGONAL_RASTER, HT_ATKINSON},
      {"Stucki, jitter (preset 1)", HT_PRESET_MODIFIED_RASTER, HT_STUCKI},
      {"Riemersma (queue 256, ratio 2)", -1, HT_RIEMERSMA},
  };
  std::printf("\n%-50s %9s %9s %10s %11s  %s\n", "method", "best s", "median s", "Mpx/s",
              "peak MiB", "dots hash");
  std::vector<double> ours(std::size(methods), 0);
  for (size_t mi = 0; mi < std::size(methods); ++mi) {
    const TMaterial mat = MaterialFor(methods[mi]);
    std::vector<double> times;
    uint64_t hash = 0;
    bool same = true;
    for (int r = 0; r <= runs; ++r) {  // run 0 warms the mapping and the caches
      if (!Restore(source, map)) {
        std::fprintf(stderr, "cannot restore the picture\n");
        return 1;
      }
      t0 = TClock::now();
      MakeHalftone(mat, view, nullptr);
      const double t = Seconds(t0, TClock::now());
      const uint64_t h = DotsHash(view);
      if (r == 0)
        hash = h;
      else {
        times.push_back(t);
        same = same && h == hash;
      }
    }
    std::sort(times.begin(), times.end());
    const TRun run{times.front(), times[times.size() / 2]};
    ours[mi] = run.Best;
    std::printf("%-50s %9.3f %9.3f %10.1f %11.1f  %016llx%s\n", methods[mi].Name, run.Best,
                run.Median, megapixels / run.Best, PeakMiB(RUSAGE_SELF),
                static_cast<unsigned long long>(hash), same ? "" : "  (runs differ!)");
    std::fflush(stdout);

    if (check) {
      ref::TPicture pic(size, size);
      for (int y = 0; y < size; ++y) photo.Row(y, &pic.At(0, y));
      ref::TCrtRand rand;
      t0 = TClock::now();
      const THtScreen& h = mat.Halftone;
      if (h.Method == HT_RIEMERSMA)
        ref::Riemersma(pic, h.QueueLen, h.Ratio, rand);
      else
        ref::Diffuse(pic, {h.Method, h.IsSerpentine != 0, h.IsRandomK != 0, h.IsBoundK != 0,
                           h.KRadius, false, 255},
                     rand);
      const double tr = Seconds(t0, TClock::now());
      uint64_t differ = 0;
      for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) differ += pic.At(x, y) != view.Pixels[view.RowOffset(y) + x];
      std::printf("    plain reference: %.1f s, %llu pixels differ\n", tr,
                  static_cast<unsigned long long>(differ));
      std::fflush(stdout);
    }
  }
  std::printf("picture file %.1f MiB; peak memory of this process %.1f MiB\n", pictureMiB,
              PeakMiB(RUSAGE_SELF));

  struct TTool {
    const char* Name;
    std::vector<std::string> Args;
    bool ToStdout;
    size_t Ours;
  };
  const std::string out = dir + "/out.pbm";
  if (WriteMagickPolicy(dir)) setenv("MAGICK_CONFIGURE_PATH", dir.c_str(), 1);
  const bool magick = ToolAnswers({"convert", "-version"}, "ImageMagick", dir);
  const bool netpbm = ToolAnswers({"pamditherbw", "-version"}, "Netpbm", dir);
  const TTool tools[] = {
      {"ImageMagick -dither FloydSteinberg",
       {"convert", pgm, "-dither", "FloydSteinberg", "-monochrome", out}, false, 0},
      {"ImageMagick -dither Riemersma",
       {"convert", pgm, "-dither", "Riemersma", "-monochrome", out}, false, 5},
      {"netpbm pamditherbw -floyd", {"pamditherbw", "-floyd", pgm}, true, 0},
      {"netpbm pamditherbw -atkinson", {"pamditherbw", "-atkinson", pgm}, true, 2},
  };
  std::printf("\n%-50s %9s %11s %14s\n", "outside tool", "s", "peak MiB", "time / ours");
  for (const TTool& t : tools) {
    const bool present = t.Args[0] == "convert" ? magick : netpbm;
    if (!present) {
      std::printf("%-50s %9s\n", t.Name, "not installed, skipped");
      continue;
    }
    const auto r = RunTool(t.Args, t.ToStdout ? out : std::string());
    if (!r) {
      std::printf("%-50s %9s\n", t.Name, "failed");
      continue;
    }
    std::printf("%-50s %9.2f %11.1f %14.1f  (against %s)\n", t.Name, r->first, r->second,
                r->first / ours[t.Ours], methods[t.Ours].Name);
    std::fflush(stdout);
  }
  std::filesystem::remove(out);
  std::filesystem::remove(dir + "/tool_version.txt");
  std::filesystem::remove(dir + "/policy.xml");
  return 0;
}
