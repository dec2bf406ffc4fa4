// Spindle-load file benchmark. A milling job of 10 million commands (unless told otherwise)
// records a sample on every command, as a spindle whose load changes all the time would, through
// the work loop's seam; then the ".adat" file is saved as a command's end saves it, and loaded as
// opening the toolpath loads it. The first save writes a new file and the first load follows
// dropping the file from the page cache (cold); the medians are of the further runs (warm). The
// save writes a temporary file, waits for the disk and renames it over the old one. Beside them,
// `cp` of the same file, cold and warm, gives the floor of moving its bytes at all. Peak memory is
// the process's resident high-water mark during each phase.
//
//   spindle_load_bench [--samples N] [--runs R] [--dir FOLDER]

#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "bench_document.h"
#include "bench_support.h"
#include "common/files/data_folder.h"
#include "document/seams/null/core/null_toolpath_services.h"
#include "document/seams/spindle_load_services.h"
#include "toolpath/spindle_load/spindle_load.h"
#include "toolpath/spindle_load/spindle_load_file.h"

namespace {

// A loaded milling program of n commands, each a move mostly along X.
class TBenchProgram final : public TNullToolpathServices {
 public:
  explicit TBenchProgram(int n) : N(n) {}
  int GetToolpathLineCount() override { return N; }
  int GetToolpathCmdCount() override { return N; }
  bool GetToolpathCmd(int index, TToolpathCmd& cmd) override {
    if (index < 0 || index >= N) return false;
    cmd = {
        static_cast<int16_t>(100 + index % 7), static_cast<int16_t>(index % 50), -3, 0, 0, 0, 0, 0};
    return true;
  }
  double GetToolpathLenMm() override { return N * 0.01; }

 private:
  int N;
};

void RunCp(const std::string& from, const std::string& to, bool cold) {
  if (cold) DropFromCache(from);
  const auto run = RunTool({"cp", from, to}, "");
  if (!run) {
    std::printf("cp           not run (not installed or failed)\n");
    return;
  }
  std::printf("cp %s      %7.3f s, peak %.0f MiB\n", cold ? "cold" : "warm", run->first,
              run->second);
}

}  // namespace

int main(int argc, char** argv) {
  int samples = 10000000;
  int runs = 5;
  std::string dir;
  for (int i = 1; i + 1 < argc; i += 2) {
    if (!std::strcmp(argv[i], "--samples"))
      samples = std::atoi(argv[i + 1]);
    else if (!std::strcmp(argv[i], "--runs"))
      runs = std::atoi(argv[i + 1]);
    else if (!std::strcmp(argv[i], "--dir"))
      dir = argv[i + 1];
  }
  bool madeDir = false;
  if (!UseBenchHome(dir, "spindle_load_bench", madeDir)) return 1;
  TBenchHome home(dir);
  TFakeMainFrame frame;
  TBenchProgram program(samples);
  gToolpathServices = &program;
  XOptions.Mode = MD_MILL;
  XOptions.IsSpndCtl = 1;
  XOptions.IsSpndACtlWriteFile = 1;
  XOptions.InvModel.Word(INV_WORD_SPNDA_CTL) = 1;
  XOptions.InvModel.Word(INV_WORD_SPNDA_REF) = 300;
  const std::string toolpath = dir + "/relief.tap";

  // The job: one state a command, the load changing with every one.
  ResetPeakMemory();
  TClock::time_point t0 = TClock::now();
  if (!gSpindleLoad.Reset()) return 1;
  ISpindleLoadServices& load = SpindleLoadServices();
  load.SetSpindleLoadBase(40);
  for (int i = 0; i < samples; ++i) load.AddSpindleLoadSample({i, 0, 0, 41 + i % 80, i, {}});
  std::printf("recorded %zu samples in %.3f s, peak %.0f MiB\n", gSpindleLoad.SampleCount(),
              Seconds(t0, TClock::now()), PeakMiB());

  const std::string file = SpindleLoadDataFile(toolpath);
  std::vector<double> saves, loads;
  double savePeak = 0, loadPeak = 0;
  for (int run = 0; run <= runs; ++run) {
    ResetPeakMemory();
    t0 = TClock::now();
    if (!SaveSpindleLoadFile(toolpath)) {
      std::fprintf(stderr, "save failed\n");
      return 1;
    }
    const double s = Seconds(t0, TClock::now());
    savePeak = std::max(savePeak, PeakMiB());
    if (run == 0)
      std::printf("save cold  %7.3f s (a new file)\n", s);
    else
      saves.push_back(s);
  }
  struct stat st {};
  stat(file.c_str(), &st);
  std::printf("save warm  %7.3f s (median of %d), file %.1f MB, peak %.0f MiB\n", Median(saves),
              runs, static_cast<double>(st.st_size) / 1e6, savePeak);
  for (int run = 0; run <= runs; ++run) {
    if (run == 0) DropFromCache(file);
    ResetPeakMemory();
    t0 = TClock::now();
    if (!LoadSpindleLoadFile(toolpath) ||
        gSpindleLoad.SampleCount() != static_cast<size_t>(samples)) {
      std::fprintf(stderr, "load failed\n");
      return 1;
    }
    const double s = Seconds(t0, TClock::now());
    loadPeak = std::max(loadPeak, PeakMiB());
    if (run == 0)
      std::printf("load cold  %7.3f s\n", s);
    else
      loads.push_back(s);
  }
  std::printf("load warm  %7.3f s (median of %d), peak %.0f MiB\n", Median(loads), runs, loadPeak);
  RunCp(file, dir + "/copy.adat", true);
  RunCp(file, dir + "/copy.adat", false);
  gSpindleLoad.Drop();
  gToolpathServices = nullptr;
  std::filesystem::remove(file);
  std::filesystem::remove(dir + "/copy.adat");
  if (madeDir) std::filesystem::remove_all(dir);
  return 0;
}
