/*
 * Measures time and memory for the benchmarks and makes the files they work on. Times come from
 * the system clocks, while memory sizes are read from the kernel's status text for this process.
 * The test picture is computed one row at a time, and the BMP writer pulls each row through a
 * callback, so a large picture is never held whole in memory. Failures are reported through return
 * values, and no state is kept here between calls.
 */
#include "bench_support.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>

#include "common/files/data_folder.h"
#include "common/files/le_bytes.h"

double Seconds(TClock::time_point a, TClock::time_point b) {
  return std::chrono::duration<double>(b - a).count();
}

double ThreadSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + t.tv_nsec * 1e-9;
}

double ProcessSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + t.tv_nsec * 1e-9;
}

// The vector is taken by value, so sorting leaves the caller's order alone. An even count gives
// the mean of the middle two: 1, 2, 4, 9 gives 3.
double Median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  const size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

void ResetPeakMemory() {
  std::ofstream("/proc/self/clear_refs") << "5";
}

namespace {

// A size field of /proc/self/status ("VmRSS:" and the like) in MiB, -1 when it is not there.
double StatusMiB(const char* field) {
  std::ifstream status("/proc/self/status");
  std::string line;
  // The field must start the line and include its colon. atof skips the blanks and stops at the
  // unit, so "VmRSS: 2048 kB" gives 2.
  while (std::getline(status, line))
    if (line.rfind(field, 0) == 0) return std::atof(line.c_str() + std::strlen(field)) / 1024.0;
  return -1;
}

}  // namespace

double ResidentMiB() {
  return std::max(0.0, StatusMiB("VmRSS:"));
}

double AnonResidentMiB() {
  return std::max(0.0, StatusMiB("RssAnon:"));
}

double PeakMiB() {
  const double peak = StatusMiB("VmHWM:");
  if (peak >= 0) return peak;
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return u.ru_maxrss / 1024.0;
}

std::string ReadFirstLine(const std::string& path) {
  std::ifstream in(path);
  std::string line;
  std::getline(in, line);
  return line;
}

// The sines and cosines depend on x or y alone, so they are tabled once per column and per row,
// and Row only has to combine them.
TPhoto::TPhoto(int w, int h) : W(w), H(h), ColA(w), ColB(w), RowA(h), RowB(h) {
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

void TPhoto::Row(int y, uint8_t* out) const {
  // The grain is seeded from y alone, so a row comes out the same whatever order the rows are
  // asked for.
  uint32_t grain = 2166136261u ^ static_cast<uint32_t>(y) * 16777619u;
  // r2 is the disc's squared radius: a 1000 x 1000 picture gets a radius of 300 around (350, 620).
  const double cy = 0.62 * H, r2 = 0.09 * static_cast<double>(W) * H;
  for (int x = 0; x < W; ++x) {
    grain = grain * 1664525u + 1013904223u;
    double v = RowB[y] + RowA[y] * ColA[x] * 0.5 + ColB[x] * 0.5;
    const double dx = x - 0.35 * W, dy = y - cy;
    const double d2 = dx * dx + dy * dy;
    if (d2 < r2) v = 0.5 * v + 110 * std::exp(-d2 / r2);  // a soft bright disc
    if (x > 0.6 * W && x < 0.85 * W && y > 0.2 * H && y < 0.45 * H) v = 40;  // a dark block
    // The top five bits give 0 to 31, so the grain adds -16 to 15, on the disc and the block too.
    v += static_cast<int>(grain >> 27) - 16;
    // Clamping comes before the cast, because converting an out-of-range double to a byte is
    // undefined.
    out[x] = static_cast<uint8_t>(std::clamp(v, 0.0, 255.0));
  }
}

void TPhoto::MaskRow(int y, uint8_t* out) const {
  const double v = (y + 0.5) / H;
  for (int x = 0; x < W; ++x) {
    const double u = (x + 0.5) / W;
    const double edge = std::min(std::min(u, 1 - u), std::min(v, 1 - v));
    // The ramp meets the open area without a step: 120 + 1350 * 0.1 is 255, and an edge distance
    // of 0.05 gives 187.
    double m = edge > 0.1 ? 255 : 120 + 1350 * edge;
    if (v > 0.08 && v < 0.12) m = 0;
    out[x] = static_cast<uint8_t>(std::clamp(m, 0.0, 255.0));
  }
}

bool WriteAll(int fd, const uint8_t* p, size_t n) {
  while (n) {
    // write may take fewer bytes than asked, so the loop goes on from where it stopped.
    const ssize_t k = write(fd, p, n);
    if (k <= 0) return false;
    p += k;
    n -= static_cast<size_t>(k);
  }
  return true;
}

std::vector<uint8_t> BmpHeader(int w, int h) {
  // BMP rows are padded to a multiple of four bytes: a width of 10 gives a stride of 12.
  const int stride = (w + 3) / 4 * 4;
  std::vector<uint8_t> header(kHeaderSize, 0);
  header[0] = 'B';
  header[1] = 'M';
  PutLe32(header.data() + 2, static_cast<uint32_t>(stride) * h + kHeaderSize + 2);
  PutLe32(header.data() + 10, static_cast<uint32_t>(kHeaderSize));
  PutLe32(header.data() + 14, 40u);
  PutLe32(header.data() + 18, w);
  // A positive height marks the rows as stored bottom-up.
  PutLe32(header.data() + 22, h);
  header[26] = 1;
  header[28] = 8;
  PutLe32(header.data() + 34, static_cast<uint32_t>(w) * h);
  // A grey palette with blue, green and red equal, so a pixel's value is its brightness; the
  // fourth byte stays 0.
  for (int i = 0; i < 256; ++i)
    header[54 + 4 * i] = header[55 + 4 * i] = header[56 + 4 * i] = static_cast<uint8_t>(i);
  return header;
}

bool WriteBmp(const std::string& path, int w, int h,
              const std::function<void(int, uint8_t*)>& row) {
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd < 0) return false;
  const std::vector<uint8_t> header = BmpHeader(w, h);
  bool ok = WriteAll(fd, header.data(), header.size());
  // One buffer serves all rows; its padding stays zero as long as row writes only w bytes.
  std::vector<uint8_t> bytes((w + 3) / 4 * 4, 0);
  for (int y = 0; ok && y < h; ++y) {
    row(y, bytes.data());
    ok = WriteAll(fd, bytes.data(), bytes.size());
  }
  // close stands first so that it runs even after a failed write, and its own error also fails the
  // result.
  return close(fd) == 0 && ok;
}

bool CopyFile(const std::string& from, const std::string& to) {
  const int in = open(from.c_str(), O_RDONLY);
  const int out = open(to.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  bool ok = in >= 0 && out >= 0;
  std::vector<uint8_t> chunk(1 << 20);
  while (ok) {
    const ssize_t k = read(in, chunk.data(), chunk.size());
    if (k <= 0) {
      ok = k == 0;
      break;
    }
    ok = WriteAll(out, chunk.data(), static_cast<size_t>(k));
  }
  if (in >= 0) close(in);
  if (out >= 0) ok = close(out) == 0 && ok;
  return ok;
}

void DropFromCache(const std::string& path) {
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return;
  // Dirty pages cannot be dropped, so they are written to disk before the advice is given.
  fdatasync(fd);
  posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
  close(fd);
}

std::optional<std::pair<double, double>> RunTool(std::vector<std::string> args,
                                                 const std::string& stdoutPath, bool withErrors) {
  std::vector<char*> argv;
  // The pointers lead into args, which is this function's own copy and outlives the exec call.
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
    // Reached only when execvp fails. _exit skips the exit handlers and stdio buffers copied from
    // the parent, which sees 127 as a failure.
    _exit(127);
  }
  int status = 0;
  rusage u{};
  // wait4 returns the usage of this one child, so earlier tools do not affect the peak.
  if (wait4(pid, &status, 0, &u) != pid) return std::nullopt;
  const double t = Seconds(t0, TClock::now());
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
  return std::make_pair(t, u.ru_maxrss / 1024.0);
}

TBenchArgs ReadBenchArgs(int argc, char** argv, int64_t lines, int runs) {
  TBenchArgs a;
  a.Lines = lines;
  a.Runs = runs;
  // Arguments are read in pairs: unknown keys are skipped with their value, and a last key without
  // a value is ignored.
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string key = argv[i];
    const char* value = argv[i + 1];
    if (key == "--lines") a.Lines = std::atoll(value);
    else if (key == "--runs") a.Runs = std::atoi(value);
    else if (key == "--dir") a.Dir = value;
    else if (key == "--keep") a.Keep = std::atoi(value) != 0;
    else if (key == "--digest") a.Digest = std::atoi(value) != 0;
  }
  return a;
}

bool WriteProgramTimed(const std::string& path, int64_t lines,
                       const std::function<bool(const std::string&, int64_t)>& write) {
  const TClock::time_point t0 = TClock::now();
  if (!write(path, lines)) {
    std::fprintf(stderr, "cannot write %s\n", path.c_str());
    return false;
  }
  struct stat st {};
  stat(path.c_str(), &st);
  std::printf("program of %lld lines, %.1f MB, written in %.2f s\n", static_cast<long long>(lines),
              static_cast<double>(st.st_size) / 1e6, Seconds(t0, TClock::now()));
  return true;
}

bool UseBenchHome(std::string& dir, const char* name, bool& madeDir) {
  madeDir = false;
  if (dir.empty()) {
    std::string tmpl = std::string("/tmp/") + name + ".XXXXXX";
    // mkdtemp replaces the X's in place, and dir then hands the real name back to the caller. On
    // failure HOME is left as it was.
    if (!mkdtemp(tmpl.data())) return false;
    dir = tmpl;
    madeDir = true;
  }
  setenv("HOME", dir.c_str(), 1);
  ResetDataFolder();
  return true;
}

std::string MachineLoad() {
  const std::string line = ReadFirstLine("/proc/loadavg");
  size_t end = 0;
  // Finds the third blank: "0.50 0.40 0.30 1/200 99" stops at 4, 9, then 14, leaving the three
  // averages. An empty line gives an empty string.
  for (int field = 0; field < 3 && end != std::string::npos; ++field)
    end = line.find(' ', end + (field ? 1 : 0));
  return line.substr(0, end);
}
