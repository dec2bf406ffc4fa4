// Save into a crowded folder. Every save first looks through its folder for temporary files that
// a copy killed while it wrote left behind; this measures what that costs on the user's path: a
// 150 KB layout written with ReplaceFileData into a folder of many other files (10000 unless
// told otherwise), 20 of them a dead copy's temporary files of 16 MB. The first save (cold)
// removes those; the median is of the further saves (warm). Beside it, `cp` of the same
// 150 KB into the same folder, and the look through the folder alone.
//
//   save_folder_bench [--lines FILES] [--runs R] [--dir FOLDER]

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "bench_support.h"
#include "common/files/file_replace.h"

namespace {

constexpr size_t kLayoutBytes = 150 * 1024;
constexpr int kDeadTemps = 20;
constexpr size_t kDeadTempBytes = 16u << 20;

long DeadPid() {
  const pid_t child = fork();
  if (child == 0) _exit(0);
  int status = 0;
  waitpid(child, &status, 0);
  return static_cast<long>(child);
}

bool WriteSized(const std::string& path, size_t bytes) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  bool ok = true;
  if (bytes > 0)
    ok = std::fseek(f, static_cast<long>(bytes - 1), SEEK_SET) == 0 && std::fputc(0, f) == 0;
  return std::fclose(f) == 0 && ok;
}

}  // namespace

int main(int argc, char** argv) {
  const TBenchArgs args = ReadBenchArgs(argc, argv, 10000, 9);
  std::string dir = args.Dir;
  bool madeDir = false;
  if (!UseBenchHome(dir, "save_folder_bench", madeDir)) return 1;
  const std::string folder = dir + "/stones";
  std::filesystem::create_directories(folder);
  for (int64_t i = 0; i < args.Lines; ++i) {
    char name[64];
    std::snprintf(name, sizeof name, "/photo%06lld.bmp", static_cast<long long>(i));
    if (!WriteSized(folder + name, 0)) return 1;
  }
  const std::string layout = folder + "/plate.kwl";
  const long dead = DeadPid();
  for (int i = 0; i < kDeadTemps; ++i) {
    char name[96];
    std::snprintf(name, sizeof name, "/plate.kwl.~vb%ld-%x-0123abcd.tmp", dead, i);
    if (!WriteSized(folder + name, kDeadTempBytes)) return 1;
  }
  const std::string data(kLayoutBytes, 'L');
  std::printf("folder of %lld files and %d dead temporary files of %zu MB, layout %zu KB\n",
              static_cast<long long>(args.Lines), kDeadTemps, kDeadTempBytes >> 20,
              kLayoutBytes >> 10);
  bool ok = true;
  const TBenchPhase save =
      MeasurePhase(args.Runs, [&] { ok = ReplaceFileData(layout, data) && ok; });
  int left = 0;
  for (const auto& e : std::filesystem::directory_iterator(folder))
    if (e.path().extension() == ".tmp") ++left;
  std::printf("save          cold %8.3f ms, warm %8.3f ms, peak %.0f MiB, %s, %d temporary left\n",
              save.Cold * 1e3, save.Warm * 1e3, save.PeakMiB, ok ? "written" : "FAILED", left);
  const TBenchPhase look = MeasurePhase(args.Runs, [&] { RemoveDeadTempFiles(folder); });
  std::printf("look alone    cold %8.3f ms, warm %8.3f ms\n", look.Cold * 1e3, look.Warm * 1e3);
  const std::string source = dir + "/source.kwl";
  if (!WriteSized(source, kLayoutBytes)) return 1;
  std::vector<double> cps;
  for (int i = 0; i < args.Runs; ++i) {
    const auto run = RunTool({"cp", source, folder + "/copy.kwl"}, "");
    if (!run) {
      std::printf("cp            not run\n");
      break;
    }
    cps.push_back(run->first);
  }
  if (!cps.empty())
    std::printf("cp            warm %8.3f ms (a process started each time)\n", Median(cps) * 1e3);
  if (madeDir && !args.Keep) std::filesystem::remove_all(dir);
  return ok && left == 0 ? 0 : 1;
}
