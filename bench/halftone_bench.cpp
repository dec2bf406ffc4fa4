// Halftone benchmark on the path of a user's job: a photo-like grey picture (10000 x 10000 unless
// told otherwise, made the same every time) is written as an 8-bit working file and a mask
// picture beside it; the working file is mapped into an offset-coded picture buffer, as a
// layer's working picture is, with the mask linked and switched on, and MakeHalftone dithers it
// in place with every method, the presets that the Materials panel offers and the default
// preset.
//
// For each row of the table:
//   attach  mapping the freshly written working file and the mask (the offset code is added to
//           every pixel then), as the layer does before it halftones;
//   cold    the first halftone after that fresh mapping;
//   median  the median of --runs further halftones over the same mapping, the picture put back
//           (and coded again) between them; best, their shortest; cpu, the median processor
//           time of those runs (steadier than the wall time when other programs share the
//           cores);
//   peak    the process's peak resident memory during the method's runs (the mapped picture and
//           mask count while they are resident), and how far it lies above the two files.
// The same picture, as a PGM file, is given in the same run to the outside tools that are
// installed (ImageMagick's convert -dither FloydSteinberg / Riemersma -monochrome, netpbm's
// pamditherbw -floyd / -atkinson), each run --runs times: their median time and peak memory,
// and their time over ours. They dither a plain picture without offset code or mask. The
// machine's load is printed at the start and at the end.
//
//   halftone_bench [--size N] [--runs R] [--dir FOLDER] [--only NAME] [--no-tools] [--check]
//
// --only runs the methods whose name holds NAME, and only the outside tools held against them.
//
// ImageMagick's usual resource policy refuses a picture this large (its pixel cache needs about
// eight bytes a pixel); the tool runs with a policy in the work folder that allows it, through
// MAGICK_CONFIGURE_PATH.
//
// --check also halftones the picture, as the buffer reads it (mask applied), with the plain
// reference formulations of the tests and counts the pixels that differ (it takes minutes: the
// reference Riemersma adds up the whole error queue for every pixel).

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
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "bench_support.h"
#include "common/files/le_bytes.h"
#include "raster/halftone/make_halftone.h"
#include "raster/halftone_reference.h"
#include "raster/material/material.h"
#include "raster/pictures/img_buf.h"
#include "raster/pictures/img_file.h"
#include "raster/pictures/pixel_offset_table.h"

namespace {

// The picture as a PGM file (top line first) for the outside tools.
bool WritePgm(const TPhoto& photo, const std::string& path) {
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd < 0) return false;
  const std::string header =
      "P5\n" + std::to_string(photo.W) + " " + std::to_string(photo.H) + "\n255\n";
  bool ok = WriteAll(fd, reinterpret_cast<const uint8_t*>(header.data()), header.size());
  std::vector<uint8_t> row(photo.W);
  for (int line = 0; ok && line < photo.H; ++line) {
    photo.Row(photo.H - 1 - line, row.data());
    ok = WriteAll(fd, row.data(), row.size());
  }
  return close(fd) == 0 && ok;
}

// The pictures of one job: the offset-coded working picture with its mask switched on.
struct TJob {
  TImgBuf Picture{true};
  TImgBuf Mask;
  TMaskState Owner{1, 0};

  bool Attach(const std::string& work, const std::string& mask) {
    auto maskFile = TImgFile::Open(mask, true);
    auto workFile = TImgFile::Open(work, true);
    if (!maskFile || !workFile || !Mask.AttachFile(maskFile) || !Picture.AttachFile(workFile))
      return false;
    return Picture.SetMask(&Mask, &Owner);
  }
  void Detach() {
    Picture.AttachFile(nullptr);
    Mask.AttachFile(nullptr);
  }
};

// Puts the source picture's rows back into the mapped working picture, coded.
bool Restore(const std::string& source, TImgBuf& picture) {
  const int fd = open(source.c_str(), O_RDONLY);
  if (fd < 0) return false;
  const size_t size = static_cast<size_t>(picture.Stride) * picture.Height;
  size_t done = 0;
  while (done < size) {
    const ssize_t k =
        pread(fd, picture.Pixels + done, size - done, static_cast<off_t>(kHeaderSize + done));
    if (k <= 0) break;
    done += static_cast<size_t>(k);
  }
  close(fd);
  for (size_t o = 0; o < size; ++o)
    picture.Pixels[o] = static_cast<uint8_t>(picture.Pixels[o] + PixelOffsetCode(o));
  return done == size;
}

// The dots as the buffer reads them (code removed), hashed.
uint64_t DotsHash(const TImgBuf& picture) {
  uint64_t hash = 1469598103934665603ull;
  std::vector<uint8_t> row(picture.Width);
  TImgBuf& p = const_cast<TImgBuf&>(picture);
  const TImgBuf* mask = p.MaskBuf;
  const TMaskState* owner = p.MaskOwner;
  p.SetMask(nullptr, nullptr);
  for (int y = 0; y < picture.Height; ++y) {
    p.CopyRow(y, row.data(), false, true, 0, picture.Width);
    for (uint8_t v : row) hash = (hash ^ v) * 1099511628211ull;
  }
  p.SetMask(mask, owner);
  return hash;
}

struct TMethod {
  std::string Name;
  int Preset;
  int Method;  // -1: the preset's own
  bool Plain;  // no jitter, no serpentine: what the outside tools do
};

TMaterial MaterialFor(const TMethod& m) {
  TMaterial mat;
  mat.MtMode = MT_DOT;
  mat.Halftone.Init(m.Preset);
  if (m.Method >= 0) mat.Halftone.Method = m.Method;
  if (m.Plain) {
    mat.Halftone.IsSerpentine = 0;
    mat.Halftone.IsRandomK = 0;
  }
  return mat;
}

struct TResult {
  double Attach = 0, Cold = 0, Median = 0, Best = 0, Cpu = 0, Peak = 0;
  uint64_t Hash = 0;
  bool Same = true;
};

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

// What the plain reference makes of the picture as the buffer reads it.
uint64_t ReferenceDiffers(const TPhoto& photo, const TMaterial& mat, const TImgBuf& dots) {
  const int w = photo.W, h = photo.H;
  ref::TPicture pic(w, h);
  std::vector<uint8_t> row(w), mask(w);
  for (int y = 0; y < h; ++y) {
    photo.Row(y, row.data());
    photo.MaskRow(y, mask.data());
    for (int x = 0; x < w; ++x) pic.At(x, y) = std::min(row[x], mask[x]);
  }
  ref::TCrtRand rand;
  const THtScreen& s = mat.Halftone;
  if (s.Method == HT_RIEMERSMA)
    ref::Riemersma(pic, s.QueueLen, s.Ratio, rand);
  else
    ref::Diffuse(pic, {s.Method, s.IsSerpentine != 0, s.IsRandomK != 0, s.IsBoundK != 0,
                       s.KRadius, false, 255},
                 rand);
  uint64_t differ = 0;
  TImgBuf& d = const_cast<TImgBuf&>(dots);
  const TImgBuf* m = d.MaskBuf;
  const TMaskState* o = d.MaskOwner;
  d.SetMask(nullptr, nullptr);
  for (int y = 0; y < h; ++y) {
    d.CopyRow(y, row.data(), false, true, 0, w);
    for (int x = 0; x < w; ++x) differ += row[x] != pic.At(x, y);
  }
  d.SetMask(m, o);
  return differ;
}

// The machine's load (runnable threads, averaged over 1, 5 and 15 minutes) beside its
// processors: the figures mean little without it.
void PrintLoad(const char* when) {
  double load[3] = {0, 0, 0};
  if (getloadavg(load, 3) == 3)
    std::printf("load %s: %.1f %.1f %.1f on %ld processors\n", when, load[0], load[1], load[2],
                sysconf(_SC_NPROCESSORS_ONLN));
  else
    std::printf("load %s: unknown\n", when);
}

}  // namespace

int main(int argc, char** argv) {
  int size = 10000, runs = 5;
  bool check = false, tools = true;
  std::string only;
  std::string dir = (std::filesystem::temp_directory_path() / "vorblen_halftone_bench").string();
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--size" && i + 1 < argc)
      size = std::atoi(argv[++i]);
    else if (a == "--runs" && i + 1 < argc)
      runs = std::max(1, std::atoi(argv[++i]));
    else if (a == "--dir" && i + 1 < argc)
      dir = argv[++i];
    else if (a == "--only" && i + 1 < argc)
      only = argv[++i];
    else if (a == "--no-tools")
      tools = false;
    else if (a == "--check")
      check = true;
    else {
      std::fprintf(stderr,
                   "usage: %s [--size N] [--runs R] [--dir FOLDER] [--only NAME] [--no-tools] "
                   "[--check]\n",
                   argv[0]);
      return 2;
    }
  }
  if (size < 1 || size > 30000) {
    std::fprintf(stderr, "size must be 1..30000\n");
    return 2;
  }
  std::filesystem::create_directories(dir);
  const std::string source = dir + "/source.bmp", work = dir + "/work.bmp",
                    mask = dir + "/mask.bmp", pgm = dir + "/source.pgm";
  const double megapixels = static_cast<double>(size) * size / 1e6;
  FillPixelOffsetTable(20261214);

  TClock::time_point t0 = TClock::now();
  const TPhoto photo(size, size);
  if (!WriteBmp(source, size, size, [&](int y, uint8_t* r) { photo.Row(y, r); }) ||
      !WriteBmp(mask, size, size, [&](int y, uint8_t* r) { photo.MaskRow(y, r); }) ||
      !WritePgm(photo, pgm)) {
    std::fprintf(stderr, "cannot write the pictures in %s\n", dir.c_str());
    return 1;
  }
  const double fileMiB = static_cast<double>(std::filesystem::file_size(source)) / (1 << 20);
  std::printf("picture %d x %d (%.1f Mpx), made in %.1f s; working file and mask %.1f MiB each\n",
              size, size, megapixels, Seconds(t0, TClock::now()), fileMiB);
  std::printf("offset-coded working picture, mask on (capping); %d warm runs a method\n", runs);
  PrintLoad("at the start");

  const std::vector<TMethod> methods = {
      {"Floyd-Steinberg", HT_PRESET_MODIFIED_RASTER, HT_FLOYD_STEINBERG, false},
      {"Shiau-Fan", HT_PRESET_MODIFIED_RASTER, HT_SHIAU_FAN, false},
      {"Burkes", HT_PRESET_MODIFIED_RASTER, HT_BURKES, false},
      {"Jarvis", HT_PRESET_MODIFIED_RASTER, HT_JARVIS, false},
      {"Stucki (the default preset 1)", HT_PRESET_MODIFIED_RASTER, -1, false},
      {"Sierra", HT_PRESET_MODIFIED_RASTER, HT_SIERRA, false},
      {"Atkinson", HT_PRESET_MODIFIED_RASTER, HT_ATKINSON, false},
      {"Riemersma (queue 256, ratio 2)", HT_PRESET_MODIFIED_RASTER, HT_RIEMERSMA, false},
      {"Floyd-Steinberg serpentine (preset 0)", HT_PRESET_DEFAULT_RASTER, -1, false},
      {"Atkinson serpentine (preset 2)", HT_PRESET_DIAGONAL_RASTER, -1, false},
      {"Floyd-Steinberg plain, no jitter", HT_PRESET_MODIFIED_RASTER, HT_FLOYD_STEINBERG, true},
  };
  std::printf("Kernels other than presets 0 and 2 and the plain row run with the default "
              "preset's settings (jitter %.1f, bound, one direction).\n\n",
              [] {
                THtScreen s;
                s.Init(HT_PRESET_MODIFIED_RASTER);
                return s.KRadius;
              }());
  std::printf("%-40s %8s %8s %8s %8s %8s %8s %9s %11s  %s\n", "method", "attach s", "cold s",
              "median s", "best s", "cpu s", "Mpx/s", "peak MiB", "above files", "dots hash");
  std::vector<TResult> results(methods.size());
  for (size_t mi = 0; mi < methods.size(); ++mi) {
    if (!only.empty() && methods[mi].Name.find(only) == std::string::npos) continue;
    const TMaterial mat = MaterialFor(methods[mi]);
    TResult& res = results[mi];
    // A fresh copy, freshly mapped: the first pass meets the mapping's page faults.
    TJob job;
    if (!CopyFile(source, work)) {
      std::fprintf(stderr, "cannot copy the picture\n");
      return 1;
    }
    ResetPeakMemory();
    t0 = TClock::now();
    if (!job.Attach(work, mask)) {
      std::fprintf(stderr, "cannot map %s and %s\n", work.c_str(), mask.c_str());
      return 1;
    }
    const TClock::time_point t1 = TClock::now();
    MakeHalftone(mat, job.Picture, nullptr);
    res.Attach = Seconds(t0, t1);
    res.Cold = Seconds(t1, TClock::now());
    res.Hash = DotsHash(job.Picture);
    std::vector<double> times, cpu;
    for (int r = 0; r < runs; ++r) {
      if (!Restore(source, job.Picture)) {
        std::fprintf(stderr, "cannot restore the picture\n");
        return 1;
      }
      const double c0 = ThreadSeconds();
      t0 = TClock::now();
      MakeHalftone(mat, job.Picture, nullptr);
      times.push_back(Seconds(t0, TClock::now()));
      cpu.push_back(ThreadSeconds() - c0);
      res.Same = res.Same && DotsHash(job.Picture) == res.Hash;
    }
    res.Median = Median(times);
    res.Cpu = Median(cpu);
    res.Best = *std::min_element(times.begin(), times.end());
    res.Peak = PeakMiB();
    std::printf("%-40s %8.3f %8.3f %8.3f %8.3f %8.3f %8.1f %9.1f %11.1f  %016llx%s\n",
                methods[mi].Name.c_str(), res.Attach, res.Cold, res.Median, res.Best, res.Cpu,
                megapixels / res.Median, res.Peak, res.Peak - 2 * fileMiB,
                static_cast<unsigned long long>(res.Hash), res.Same ? "" : "  (runs differ!)");
    std::fflush(stdout);
    if (check) {
      t0 = TClock::now();
      const uint64_t differ = ReferenceDiffers(photo, mat, job.Picture);
      std::printf("    plain reference: %.1f s, %llu pixels differ\n", Seconds(t0, TClock::now()),
                  static_cast<unsigned long long>(differ));
      std::fflush(stdout);
    }
    job.Detach();
  }

  if (!tools) return 0;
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
  const TTool list[] = {
      {"ImageMagick -dither FloydSteinberg",
       {"convert", pgm, "-dither", "FloydSteinberg", "-monochrome", out}, false, 0},
      {"ImageMagick -dither Riemersma",
       {"convert", pgm, "-dither", "Riemersma", "-monochrome", out}, false, 7},
      {"netpbm pamditherbw -floyd", {"pamditherbw", "-floyd", pgm}, true, 0},
      {"netpbm pamditherbw -atkinson", {"pamditherbw", "-atkinson", pgm}, true, 6},
  };
  std::printf("\n%-40s %8s %10s %12s %12s  %s\n", "outside tool (whole process)", "median s",
              "peak MiB", "/ our median", "/ our cold", "against");
  for (const TTool& t : list) {
    // A tool is run beside the method it is held against: --only leaves the others out.
    if (!only.empty() && methods[t.Ours].Name.find(only) == std::string::npos) continue;
    const bool present = t.Args[0] == "convert" ? magick : netpbm;
    if (!present) {
      std::printf("%-40s %8s\n", t.Name, "not installed, skipped");
      continue;
    }
    std::vector<double> times;
    double peak = 0;
    for (int r = 0; r < runs; ++r) {
      const auto run = RunTool(t.Args, t.ToStdout ? out : std::string());
      if (!run) break;
      times.push_back(run->first);
      peak = std::max(peak, run->second);
    }
    if (times.empty()) {
      std::printf("%-40s %8s\n", t.Name, "failed");
      continue;
    }
    const TResult& ours = results[t.Ours];
    const double median = Median(times);
    if (ours.Median > 0)
      std::printf("%-40s %8.2f %10.1f %12.1f %12.1f  %s\n", t.Name, median, peak,
                  median / ours.Median, median / (ours.Attach + ours.Cold),
                  methods[t.Ours].Name.c_str());
    else
      std::printf("%-40s %8.2f %10.1f\n", t.Name, median, peak);
    std::fflush(stdout);
  }
  std::filesystem::remove(out);
  std::filesystem::remove(dir + "/tool_version.txt");
  std::filesystem::remove(dir + "/policy.xml");
  PrintLoad("at the end");
  return 0;
}
