// Work-time estimate benchmark. Writes a toolpath of 10 million machine commands (unless told
// otherwise; the same every time) straight into the mapped command file: short cutting moves
// that turn, reverse and plunge, feed changes, rapid moves, spindle and coolant commands, a
// programmed pause now and then, and the end. Then times the whole list with both models, as
// the toolpath's statistics do: the simple one of board type 0 and the planner replay of the
// other boards. The first run of each follows dropping the command file from the page cache
// (cold); the median is of the further runs, and the processor time is that of all threads.
// Peak memory is the process's resident high-water mark during the estimates, for the full
// length and for a tenth of it: the estimates allocate nothing per command, so only the mapped
// window of the command file grows with the length.
//
// With --specials 0 the spindle and coolant commands are left out, with --planner 0 the
// planner replay.
//
//   vectors_time_bench [--cmds N] [--runs R] [--dir FOLDER] [--specials 0|1] [--planner 0|1]

#include <fcntl.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "bench_support.h"
#include "common/options/options_record.h"
#include "toolpath/model/toolpath.h"
#include "toolpath/time/vec_planner.h"
#include "toolpath/time/vec_time.h"

namespace {

// Processor seconds of every thread of the process: the simple model times blocks on several.
double ProcessSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

TVecCmd Move(int dx, int dy, int dz) {
  TVecCmd c;
  c.Dx = static_cast<int16_t>(dx);
  c.Dy = static_cast<int16_t>(dy);
  c.Dz = static_cast<int16_t>(dz);
  return c;
}

TVecCmd Special(int code, int param, int value) {
  TVecCmd c;
  c.Dx = static_cast<int16_t>(static_cast<uint16_t>((code & 0xFF) | ((param & 0xFF) << 8)));
  c.Dy = static_cast<int16_t>(static_cast<uint16_t>(value));
  c.Dz = VEC_SPECIAL;
  return c;
}

// The program: cutting moves of 0.1 to 5 mm that wander and reverse now and then, Z plunges
// and lifts, a feed change every 50 commands, a rapid move every 200, a spindle or coolant
// command every 1000 and a programmed pause every 2 million.
bool WriteCmds(const std::string& path, int64_t n, bool specials) {
  TMapArrayOf<TVecCmd>& a = gToolpath.Cmds;
  if (!a.BeginWrite(path)) return false;
  uint32_t seed = 2026;
  int dirX = 1, dirY = 1;
  for (int64_t i = 0; i + 1 < n; ++i) {
    seed = seed * 1103515245u + 12345u;
    const uint32_t r = (seed >> 8) % 1000;
    if (i % 2000000 == 1999999) {
      a.Append(Special(VCMD_M0, 0, 0));
    } else if (specials && i % 1000 == 999) {
      a.Append(Special(r < 500 ? VCMD_COOLANT_ON : VCMD_SPINDLE_CW, 0, 1200));
    } else if (i % 200 == 199) {
      a.Append(Special(VCMD_FEED, 1, 2000));
      a.Append(Move(dirX * 20000, dirY * 5000, 0));
      ++i;
    } else if (i % 50 == 0) {
      a.Append(Special(VCMD_FEED, 0, 500 + static_cast<int>(r) * 5));
    } else if (r < 20) {
      a.Append(Move(0, 0, r < 10 ? -500 : 500));
    } else {
      if (r < 60) dirX = -dirX;
      if (r > 960) dirY = -dirY;
      const int len = 10 + static_cast<int>((seed >> 4) % 490);
      a.Append(Move(dirX * len, dirY * (len * static_cast<int>(r % 7)) / 6, 0));
    }
  }
  a.Append(Special(VCMD_M30, 0, 0));
  return a.Close(false) && a.OpenRead(path, TMapOpen::Read);
}

struct TResult {
  double cold = 0, warm = 0, coldCpu = 0, warmCpu = 0, peak = 0;
  int64_t ms = 0;
  double mm = 0;
  int maxFeed = 0;
};

TResult Run(const std::string& path, int board, int runs) {
  XOptions.BoardIC = board;
  TResult out;
  std::vector<double> warm, warmCpu;
  for (int run = 0; run <= runs; ++run) {
    // The mapping is dropped with the cache: the cold run maps and reads the file anew.
    if (run == 0) {
      gToolpath.Cmds.Close(false);
      DropFromCache(path);
      gToolpath.Cmds.OpenRead(path, TMapOpen::Read);
    }
    ResetPeakMemory();
    const double c0 = ProcessSeconds();
    const TClock::time_point t0 = TClock::now();
    if (!gToolpath.GetVectorsTime(0, -1, out.ms, &out.mm, &out.maxFeed)) {
      std::fprintf(stderr, "estimate failed on board %d: code %d\n", board, gVecPlanner.ErrCode);
      std::exit(1);
    }
    const double s = Seconds(t0, TClock::now());
    const double c = ProcessSeconds() - c0;
    out.peak = std::max(out.peak, PeakMiB());
    if (run == 0) {
      out.cold = s;
      out.coldCpu = c;
    } else {
      warm.push_back(s);
      warmCpu.push_back(c);
    }
  }
  out.warm = warm.empty() ? out.cold : Median(warm);
  out.warmCpu = warmCpu.empty() ? out.coldCpu : Median(warmCpu);
  return out;
}

void Report(const char* what, int64_t n, const TResult& r) {
  const int64_t s = r.ms / 1000;
  std::printf("%-8s %9lld cmds: cold %6.3f s (cpu %6.3f), median warm %6.3f s (cpu %6.3f), "
              "peak resident %4.0f MiB; work time %02lld:%02lld:%02lld, %.1f m, top speed "
              "%.1f mm/s\n",
              what, static_cast<long long>(n), r.cold, r.coldCpu, r.warm, r.warmCpu, r.peak,
              static_cast<long long>(s / 3600), static_cast<long long>(s / 60 % 60),
              static_cast<long long>(s % 60), r.mm / 1000, r.maxFeed / 1000.0);
}

}  // namespace

int main(int argc, char** argv) {
  int64_t n = 10000000;
  int runs = 5;
  std::string dir;
  bool specials = true;
  bool planner = true;
  for (int i = 1; i + 1 < argc; i += 2) {
    if (!std::strcmp(argv[i], "--cmds")) n = std::atoll(argv[i + 1]);
    else if (!std::strcmp(argv[i], "--runs")) runs = std::atoi(argv[i + 1]);
    else if (!std::strcmp(argv[i], "--dir")) dir = argv[i + 1];
    else if (!std::strcmp(argv[i], "--specials")) specials = std::atoi(argv[i + 1]) != 0;
    else if (!std::strcmp(argv[i], "--planner")) planner = std::atoi(argv[i + 1]) != 0;
  }
  bool madeDir = false;
  if (dir.empty()) {
    char tmpl[] = "/tmp/vectors_time_bench.XXXXXX";
    if (!mkdtemp(tmpl)) return 1;
    dir = tmpl;
    madeDir = true;
  }
  TOptions& o = XOptions;
  o.Mode = MD_MILL;
  o.VecTimeMoveDelayMs = 20;
  o.MillVOvrPercent = 100;
  o.MillVMax_X = o.MillVMax_Y = 50000;
  o.MillVMax_Z = 20000;
  o.MillAMax_X = o.MillAMax_Y = o.MillAMax_Z = 800;
  o.MillVStart_X = o.MillVStart_Z = 8000;
  o.MillVStart_Y = 5000;
  const std::string path = dir + "/cmds.kwv";
  for (const int64_t len : {n / 10, n}) {
    TClock::time_point t0 = TClock::now();
    if (!WriteCmds(path, len, specials)) {
      std::fprintf(stderr, "cannot write %s\n", path.c_str());
      return 1;
    }
    std::printf("%lld commands (%.0f MB) written in %.2f s\n", static_cast<long long>(len),
                len * 24.0 / 1e6, Seconds(t0, TClock::now()));
    Report("board 0", len, Run(path, 0, runs));
    if (planner) Report("planner", len, Run(path, 1, runs));
  }
  gToolpath.Cmds.CloseDelete();
  if (madeDir) std::filesystem::remove_all(dir);
  return 0;
}
