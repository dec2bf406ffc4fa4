// Work list benchmark. The start-up's trimming of a work list of 1,000,000 records ("lst.kwv",
// 168 MB) to its newest 60000, and the dialog's listing of 60000 records (reading the file and
// making every row and the total line), with the report "lst.txt" written from them. The long
// list mixes the three kinds of job; the listed one holds engravings alone, all shown. The first
// run of each follows dropping the file from the page cache (cold); the median is of the further
// runs (warm); the trimming is timed on a fresh copy of the long file each time. Beside them,
// `tail -c` of the kept records and `cp` of the listed file give the floor of moving those bytes
// at all. Peak memory is the process's resident high-water mark during the step.
//
//   work_list_bench [--records N] [--runs R] [--dir FOLDER]

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "bench_support.h"
#include "common/options/options_record.h"
#include "link/worklist/work_log_file.h"
#include "link/worklist/work_log_trim.h"
#include "work/worklist/work_list_report.h"

namespace {

constexpr int64_t kListed = WORK_LOG_KEEP;

// Jobs of one to five hours: of the three kinds in turn (an engraving in every second place),
// or engravings alone.
TWorkLogRec BenchRec(int64_t i, bool mixed) {
  TWorkLogRec r;
  r.Name = "picture_" + std::to_string(i % 977);
  r.StartTime = 1'600'000'000 + i * 7200;
  r.EndTime = r.StartTime + 3600 + (i % 5) * 3600;
  r.ExitCode = static_cast<uint16_t>(1 + i % 4);
  r.Kind = !mixed || i % 2 == 0 ? WLK_ENGRAVE : i % 4 == 1 ? WLK_MILL : WLK_SURF;
  r.AreaDone = 1000.0 + static_cast<double>(i % 300);
  r.AreaTotal = 1400;
  r.Step = 1600;
  r.Material = "Granite black";
  r.SurfStep = 0.2;
  r.SurfStep0 = 6.4;
  r.NPoints = 100000;
  r.NScanned = 90000;
  r.NInterp = 500;
  r.NTouches = 40;
  r.PointTime = 0.35;
  r.NLines = 120000;
  r.Bounds = {-1000, 200000, 0, 150000, -8000, 2000};
  r.LenTotal = 45000;
  r.LenDone = 30000;
  r.WZero = {16000, 32000, -1600};
  return r;
}

bool WriteList(const std::string& path, int64_t n, bool mixed) {
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd < 0) return false;
  const auto header = WorkLogHeader();
  bool ok = WriteAll(fd, header.data(), header.size());
  std::vector<uint8_t> buf;
  buf.reserve(8192 * WORK_LOG_REC_SIZE);
  for (int64_t i = 0; i < n && ok; ++i) {
    const TWorkLogBytes b = WorkLogRecToBytes(BenchRec(i, mixed));
    buf.insert(buf.end(), b.begin(), b.end());
    if (buf.size() >= 8192 * WORK_LOG_REC_SIZE || i + 1 == n) {
      ok = WriteAll(fd, buf.data(), buf.size());
      buf.clear();
    }
  }
  return close(fd) == 0 && ok;
}

void Report(const char* what, const std::vector<double>& times, double cold, int runs,
            double peak) {
  std::printf("%-8s cold %7.3f s, warm %7.3f s (median of %d), peak %.0f MiB\n", what, cold,
              times.empty() ? 0.0 : Median(times), runs, peak);
}

void RunOutside(const char* what, std::vector<std::string> args, const std::string& out,
                const std::string& file) {
  DropFromCache(file);
  const auto cold = RunTool(args, out);
  const auto warm = RunTool(args, out);
  if (!cold || !warm) {
    std::printf("%-12s not run (not installed or failed)\n", what);
    return;
  }
  std::printf("%-12s cold %7.3f s, warm %7.3f s, peak %.0f MiB\n", what, cold->first, warm->first,
              warm->second);
}

}  // namespace

int main(int argc, char** argv) {
  int64_t records = 1000000;
  int runs = 5;
  std::string dir;
  for (int i = 1; i + 1 < argc; i += 2) {
    if (!std::strcmp(argv[i], "--records"))
      records = std::atoll(argv[i + 1]);
    else if (!std::strcmp(argv[i], "--runs"))
      runs = std::atoi(argv[i + 1]);
    else if (!std::strcmp(argv[i], "--dir"))
      dir = argv[i + 1];
  }
  bool madeDir = false;
  if (!UseBenchHome(dir, "work_list_bench", madeDir)) return 1;
  const std::string source = dir + "/long.kwv";
  const std::string path = WorkListFilePath();
  TClock::time_point t0 = TClock::now();
  if (!WriteList(source, records, true)) {
    std::fprintf(stderr, "cannot write %s\n", source.c_str());
    return 1;
  }
  std::printf("work list of %lld records, %.1f MB, written in %.2f s\n",
              static_cast<long long>(records),
              static_cast<double>(std::filesystem::file_size(source)) / 1e6,
              Seconds(t0, TClock::now()));

  // Trimming, as the first showing of the window runs it.
  std::vector<double> times;
  double cold = 0, peak = 0;
  for (int run = 0; run <= runs; ++run) {
    if (!CopyFile(source, path)) return 1;
    if (run == 0) DropFromCache(path);
    ResetPeakMemory();
    t0 = TClock::now();
    const TWorkLogTrim trimmed = TrimWorkLog(path);
    const double s = Seconds(t0, TClock::now());
    peak = std::max(peak, PeakMiB());
    const bool expected = records > WORK_LOG_KEEP ? trimmed == TWorkLogTrim::Trimmed
                                                  : trimmed == TWorkLogTrim::Kept;
    if (!expected) {
      std::fprintf(stderr, "trimming failed\n");
      return 1;
    }
    if (run == 0)
      cold = s;
    else
      times.push_back(s);
  }
  Report("trim", times, cold, runs, peak);
  const auto kept = std::to_string(std::min(records, WORK_LOG_KEEP) * WORK_LOG_REC_SIZE);
  RunOutside("tail -c kept", {"tail", "-c", kept, source}, dir + "/tail.out", source);

  // Listing 60000 engravings as the dialog does in the engraving mode, and the report.
  if (!WriteList(path, kListed, false)) return 1;
  times.clear();
  peak = 0;
  size_t rows = 0;
  for (int run = 0; run <= runs; ++run) {
    if (run == 0) DropFromCache(path);
    ResetPeakMemory();
    t0 = TClock::now();
    TWorkList list;
    if (LoadWorkList(path, MD_ENGRAVE, false, list) != TWorkListLoad::Ok) {
      std::fprintf(stderr, "listing failed\n");
      return 1;
    }
    const double s = Seconds(t0, TClock::now());
    peak = std::max(peak, PeakMiB());
    rows = list.Rows.size();
    if (run == 0)
      cold = s;
    else
      times.push_back(s);
  }
  std::printf("listed %zu of %lld records\n", rows, static_cast<long long>(kListed));
  Report("list", times, cold, runs, peak);
  times.clear();
  peak = 0;
  const std::string report = WorkListReportPath();
  for (int run = 0; run <= runs; ++run) {
    ResetPeakMemory();
    t0 = TClock::now();
    if (WriteWorkListReport(path, report, MD_ENGRAVE, false) != TWorkListReport::Written) {
      std::fprintf(stderr, "report failed\n");
      return 1;
    }
    const double s = Seconds(t0, TClock::now());
    peak = std::max(peak, PeakMiB());
    if (run == 0)
      cold = s;
    else
      times.push_back(s);
  }
  std::printf("report of %.1f MB\n", static_cast<double>(std::filesystem::file_size(report)) / 1e6);
  Report("report", times, cold, runs, peak);
  RunOutside("cp listed", {"cp", path, dir + "/copy.kwv"}, "", path);

  std::filesystem::remove(source);
  std::filesystem::remove(path);
  std::filesystem::remove(report);
  if (madeDir) std::filesystem::remove_all(dir);
  return 0;
}
