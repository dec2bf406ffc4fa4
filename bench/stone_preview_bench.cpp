// Stone preview benchmark on the program's path. A photo-like grey picture (2500 x 2500 unless
// told otherwise) is the source picture of the current raster layer under the default dot
// material; LoadLayerImage builds its working dot picture once. Each run then asks for a full
// rebuild of the stone preview (SetStonePreviewDirty with a rebuild) and waits for its thread,
// which writes the empty canvas (4 x 4 pixels a dot, 10002 x 10002 for 2500), places the dots,
// blurs them, adds the grain (strength --quality, 6 the widest), stretches the levels and shifts
// the canvas, in the document's two temporary pictures. The end of each phase is seen by
// polling the preview's phase counter every millisecond.
//
// The first run follows a drop of the working picture and of both temporary pictures from the
// page cache (cold); the medians are of the further runs (warm); cpu is the processor time of
// the whole run (the preview's thread runs at the lowest priority, so on a busy machine the wall
// time also counts the waits for a processor). Peak memory is the process's
// resident high-water mark during a run (mapped files count while resident), and how far it
// lies above the two temporary pictures.
//
//   stone_preview_bench [--size N] [--runs R] [--dir FOLDER] [--quality 0..6]

#include <sys/stat.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "bench_document.h"
#include "bench_support.h"
#include "common/options/options_record.h"
#include "document/doc/kwelt_doc.h"
#include "document/layers/layer_pictures.h"
#include "document/layers/layer_table.h"
#include "document/stone_preview/stone_preview.h"
#include "document/working_picture/load_layer_image.h"
#include "raster/material/material.h"

namespace {

constexpr int kPhases = 6;
const char* const kNames[kPhases] = {"canvas", "dots", "blur", "grain", "stretch", "shift"};

// The processor time of the whole process: the preview's thread and the polling.
double ProcessSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + t.tv_nsec / 1e9;
}

double FileMiB(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0 ? st.st_size / 1048576.0 : 0;
}

// One run: the seconds of each phase, of the whole and the processor seconds of the whole, or an
// empty vector on failure.
std::vector<double> RunOnce() {
  std::vector<double> ends;
  const double cpu = ProcessSeconds();
  const auto start = TClock::now();
  SetStonePreviewDirty(true);
  int seen = 0;
  for (;;) {
    const int done = gStonePreview.DonePhases.load();
    while (seen < done && seen < kPhases) {
      ends.push_back(Seconds(start, TClock::now()));
      ++seen;
    }
    if (gStonePreview.GetProgress() != SP_RUNNING) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  const auto end = TClock::now();
  if (gStonePreview.GetProgress() != SP_DONE) return {};
  while (static_cast<int>(ends.size()) < kPhases) ends.push_back(Seconds(start, end));
  std::vector<double> phases;
  double before = 0;
  for (double e : ends) {
    phases.push_back(e - before);
    before = e;
  }
  phases.push_back(Seconds(start, end));
  phases.push_back(ProcessSeconds() - cpu);
  return phases;
}

}  // namespace

int main(int argc, char** argv) {
  int size = 2500, runs = 5, quality = 6;
  std::string dir = "/tmp/vorblen_stone_preview_bench";
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string a = argv[i];
    if (a == "--size") size = std::atoi(argv[i + 1]);
    else if (a == "--runs") runs = std::atoi(argv[i + 1]);
    else if (a == "--dir") dir = argv[i + 1];
    else if (a == "--quality") quality = std::atoi(argv[i + 1]);
  }
  TBenchDocument bench(dir);
  CKweltDoc& doc = bench.Doc;
  XOptions.IsExtViewEnable = 1;
  XOptions.ExtVRange = quality;

  const std::string source = dir + "/source.bmp";
  const TPhoto photo(size, size);
  if (!WriteBmp(source, size, size, [&](int y, uint8_t* r) { photo.Row(y, r); })) {
    std::fprintf(stderr, "cannot write the picture in %s\n", dir.c_str());
    return 1;
  }
  TLayer& layer = AddBenchRasterLayer(dir + "/layer.bmp");
  const int slot = layer.Slot;
  int errorId = 0;
  if (!CopyFile(source, layer.ImgPath) || !MapLyrFile(layer.Img, layer.ImgPath, &errorId) ||
      !LoadLayerImage(slot, true, nullptr, 0)) {
    std::fprintf(stderr, "cannot open the layer's picture or build its dots (message %d)\n",
                 errorId);
    return 1;
  }

  std::printf("stone preview of %d x %d dots (canvas %d x %d), grain strength %d, %d runs\n",
              size, size, 4 * size + 2, 4 * size + 2, quality, runs);
  std::vector<std::vector<double>> warm(kPhases + 2);
  std::vector<double> cold;
  double peak = 0, coldPeak = 0;
  for (int run = 0; run <= runs; ++run) {
    if (run == 0) {
      DropFromCache(layer.WorkImgPath);
      DropFromCache(doc.TmpFileR);
      DropFromCache(doc.TmpFileE);
    }
    // The preview of the last run goes first, as a change of the layer makes it go.
    StopStonePreview();
    ResetPeakMemory();
    const std::vector<double> t = RunOnce();
    if (t.empty()) {
      std::fprintf(stderr, "the preview failed\n");
      return 1;
    }
    const double p = PeakMiB();
    if (run == 0) {
      cold = t;
      coldPeak = p;
      continue;
    }
    for (int i = 0; i <= kPhases + 1; ++i)
      warm[static_cast<size_t>(i)].push_back(t[static_cast<size_t>(i)]);
    peak = std::max(peak, p);
  }
  const double files = FileMiB(doc.TmpFileE) * 2;
  std::printf("%-8s %8s %8s\n", "phase", "cold s", "median s");
  for (int i = 0; i <= kPhases + 1; ++i)
    std::printf("%-8s %8.3f %8.3f\n", i < kPhases ? kNames[i] : i == kPhases ? "total" : "cpu",
                cold[static_cast<size_t>(i)], Median(warm[static_cast<size_t>(i)]));
  std::printf("peak MiB cold %.1f, warm %.1f; the two temporary pictures %.1f MiB; over them "
              "%.1f\n",
              coldPeak, peak, files, peak - files);
  EndStonePreview();
  gDoc = nullptr;
  return 0;
}
