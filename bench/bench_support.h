#pragma once
// What the benchmarks share: clocks, medians and peak memory, the photo-like test picture, and
// writing and copying 8-bit BMP working files the way the program lays them out.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

using TClock = std::chrono::steady_clock;

constexpr int kHeaderSize = 1078;

double Seconds(TClock::time_point a, TClock::time_point b);
// The processor time of this thread: what the work cost when other programs share the cores.
double ThreadSeconds();
// The processor time of every thread of the process: what a threaded job cost in all.
double ProcessSeconds();
double Median(std::vector<double> v);
// The peak resident memory is measured per phase: the kernel's high-water mark is set back to
// the present resident size first (clear_refs "5").
void ResetPeakMemory();
double PeakMiB();

// One phase of a benchmark: its first (cold) run, the median of the warm runs after it, and the
// peak memory over all of them.
struct TBenchPhase {
  double Cold = 0, Warm = 0, PeakMiB = 0;
};

template <class F>
TBenchPhase MeasurePhase(int runs, F&& run) {
  TBenchPhase p;
  ResetPeakMemory();
  TClock::time_point t0 = TClock::now();
  run();
  p.Cold = Seconds(t0, TClock::now());
  std::vector<double> warm;
  for (int i = 0; i < runs; ++i) {
    t0 = TClock::now();
    run();
    warm.push_back(Seconds(t0, TClock::now()));
  }
  p.Warm = Median(warm);
  p.PeakMiB = PeakMiB();
  return p;
}

// The picture: broad shading, a few soft and hard-edged shapes, and film-like grain.
class TPhoto {
 public:
  TPhoto(int w, int h);
  // Stored row y (the bottom line first).
  void Row(int y, uint8_t* out) const;
  // The mask's stored row y: open (255) over most of the picture, a soft vignette towards the
  // edges that caps the pixels there, and a closed (0) band across the lower part.
  void MaskRow(int y, uint8_t* out) const;
  int W, H;

 private:
  std::vector<double> ColA, ColB, RowA, RowB;
};

bool WriteAll(int fd, const uint8_t* p, size_t n);
std::vector<uint8_t> BmpHeader(int w, int h);
// An 8-bit BMP of the rows row(y, out), bottom-up.
bool WriteBmp(const std::string& path, int w, int h, const std::function<void(int, uint8_t*)>& row);
// Copies the source file over the working file, as the layer copies its picture before it maps
// the copy.
bool CopyFile(const std::string& from, const std::string& to);
// Drops a file's pages from the page cache, so that the next mapping reads it from the disk.
void DropFromCache(const std::string& path);

// An outside program's run: wall time and its peak memory, or nothing when it could not run or
// failed. Its standard output goes to the file when one is named (with its error output when
// asked). The child starts as a copy of this process, so its peak is at least what this
// process held resident in its own (unshared) memory when it started it.
std::optional<std::pair<double, double>> RunTool(std::vector<std::string> args,
                                                 const std::string& stdoutPath,
                                                 bool withErrors = false);
// What this process holds resident now.
double ResidentMiB();
// What this process holds resident now in its own memory (heap and other anonymous pages), not
// counting the pages of mapped files.
double AnonResidentMiB();
// The first line of a text file, empty when there is none.
std::string ReadFirstLine(const std::string& path);
// The machine's load averages over 1, 5 and 15 minutes as the system reports them, for the
// figures of a run under load.
std::string MachineLoad();

// The options of the program benchmarks: "--lines N", "--runs R", "--dir FOLDER", "--keep 0|1"
// and "--digest 0|1", each keeping the given default when absent.
struct TBenchArgs {
  int64_t Lines = 0;
  int Runs = 0;
  std::string Dir;
  bool Keep = false;
  bool Digest = false;
};
TBenchArgs ReadBenchArgs(int argc, char** argv, int64_t lines, int runs);

// Writes a program of the lines to path through write, timed, and prints its size and time;
// false (with a message) when it cannot be written.
bool WriteProgramTimed(const std::string& path, int64_t lines,
                       const std::function<bool(const std::string&, int64_t)>& write);

// Makes dir the home folder, so that the data folder with the program's working files lies
// there; an empty dir becomes a new temporary folder "/tmp/<name>.XXXXXX" (madeDir then true).
// False when no folder could be made.
bool UseBenchHome(std::string& dir, const char* name, bool& madeDir);
