// Trace benchmark on the path of an impact engraving job. A photo-like grey picture (10000 x
// 10000 unless told otherwise, made the same every time) is the source picture of a raster
// layer with a mask picture beside it, under the default dot material (its halftone preset,
// its cell option). Each run does what the program does after the operator changes the
// material, phase by phase:
//   picture  LoadLayerImage: the source copied over the working file, mapped offset-coded,
//            halftoned by the material, the dots given their grey levels through the mask;
//   trace    CheckIfBmpTraceExists with a rebuild, waited for: the trace thread loads the cell
//            map into its mapped work file, builds the cells and the plain rows, keeps the
//            faster and writes the frames;
//   rows     every raster line of the trace packed into its dot row, as the controller asks.
// The first run follows the fresh writing of the files (cold); the medians are of the further
// runs. The machine's load is reported before and after the runs. Peak memory is the process's
// resident high-water mark during each phase (mapped files count while resident), and how far
// it lies above the working picture and the mask.
//
// With --sparse 1 the picture is darkened to a sixteenth of its levels, so that its dots lie
// far apart: the map of a light engraving, where the cells are many and small.
//
//   trace_bench [--size N] [--runs R] [--dir FOLDER] [--cells 0|1] [--sparse 0|1]

#include <sys/stat.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "bench_document.h"
#include "bench_support.h"
#include "pack_rows.h"
#include "common/options/options_record.h"
#include "document/doc/kwelt_doc.h"
#include "document/layers/layer_mask.h"
#include "document/layers/layer_pictures.h"
#include "document/layers/layer_table.h"
#include "document/working_picture/load_layer_image.h"
#include "raster/material/material.h"
#include "trace/frame_set.h"
#include "trace/thread/trace_check.h"
#include "trace/trace_kinds.h"

namespace {

struct TPhaseTimes {
  std::vector<double> Picture, Trace, Rows;
  double PicturePeak = 0, TracePeak = 0, RowsPeak = 0;
};

// Waits for the trace thread to leave the building state.
int WaitTrace() {
  for (;;) {
    {
      std::lock_guard lock(gFrameSet.Lock);
      if (gFrameSet.State != TRS_BUILDING) return gFrameSet.State;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

double FileMiB(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0 ? st.st_size / 1048576.0 : 0;
}

}  // namespace

int main(int argc, char** argv) {
  int size = 10000, runs = 5, cells = -1, sparse = 0;
  std::string dir = "/tmp/vorblen_trace_bench";
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string a = argv[i];
    if (a == "--size") size = std::atoi(argv[i + 1]);
    else if (a == "--runs") runs = std::atoi(argv[i + 1]);
    else if (a == "--dir") dir = argv[i + 1];
    else if (a == "--cells") cells = std::atoi(argv[i + 1]);
    else if (a == "--sparse") sparse = std::atoi(argv[i + 1]);
  }
  TBenchDocument bench(dir);

  const std::string source = dir + "/source.bmp", mask = dir + "/mask.bmp";
  const TPhoto photo(size, size);
  const auto sourceRow = [&](int y, uint8_t* r) {
    photo.Row(y, r);
    if (sparse)
      for (int x = 0; x < size; ++x) r[x] = static_cast<uint8_t>(r[x] / 16);
  };
  if (!WriteBmp(source, size, size, sourceRow) ||
      !WriteBmp(mask, size, size, [&](int y, uint8_t* r) { photo.MaskRow(y, r); })) {
    std::fprintf(stderr, "cannot write the pictures in %s\n", dir.c_str());
    return 1;
  }

  TLayer& layer = AddBenchRasterLayer(dir + "/layer.bmp");
  const int slot = layer.Slot;
  if (cells >= 0) layer.CellMode = cells;
  int errorId = 0;
  bool cancelled = false;
  if (!CopyFile(source, layer.ImgPath) || !MapLyrFile(layer.Img, layer.ImgPath, &errorId) ||
      !OpenLyrMask(slot, MASK_NO_ASK, mask, &errorId, &cancelled)) {
    std::fprintf(stderr, "cannot open the layer's picture or mask (message %d)\n", errorId);
    return 1;
  }
  layer.MaskState.IsMaskOn = 1;

  std::printf("trace of %d x %d pixels (%.0f MP)%s, preset %d, method %d, cell option %d, %d runs\n",
              size, size, size * double(size) / 1e6, sparse ? ", sparse" : "",
              layer.Material.Halftone.Preset, layer.Material.Halftone.Method, layer.CellMode, runs);
  std::printf("load before %s\n", MachineLoad().c_str());
  TPhaseTimes t;
  double cold[3] = {0, 0, 0};
  int64_t packed = 0, lines = 0;
  for (int run = 0; run <= runs; ++run) {
    ResetPeakMemory();
    auto a = TClock::now();
    if (!LoadLayerImage(slot, true, nullptr, 0)) {
      std::fprintf(stderr, "the working picture was not built\n");
      return 1;
    }
    auto b = TClock::now();
    const double picturePeak = PeakMiB();
    ResetPeakMemory();
    if (!CheckIfBmpTraceExists(TRACE_REBUILD, slot) || WaitTrace() != TRS_READY) {
      std::fprintf(stderr, "the trace was not built (reason %d)\n", gFrameSet.Reason);
      return 1;
    }
    auto c = TClock::now();
    const double tracePeak = PeakMiB();
    ResetPeakMemory();
    const TPackedRows rows = PackAllRows(layer);
    packed = rows.Bytes;
    lines = rows.Lines;
    auto d = TClock::now();
    const double rowsPeak = PeakMiB();
    if (run == 0) {
      cold[0] = Seconds(a, b);
      cold[1] = Seconds(b, c);
      cold[2] = Seconds(c, d);
      continue;
    }
    t.Picture.push_back(Seconds(a, b));
    t.Trace.push_back(Seconds(b, c));
    t.Rows.push_back(Seconds(c, d));
    t.PicturePeak = std::max(t.PicturePeak, picturePeak);
    t.TracePeak = std::max(t.TracePeak, tracePeak);
    t.RowsPeak = std::max(t.RowsPeak, rowsPeak);
  }
  const double files = FileMiB(layer.WorkImgPath) + FileMiB(layer.ImgPath) + FileMiB(mask);
  std::printf("load after %s\n", MachineLoad().c_str());
  std::printf("frames %d, raster lines %lld, packed row bytes %lld, cells kept %d, estimate %.1f min\n",
              gFrameSet.Lists[TR_BMP].GetCount(), static_cast<long long>(lines),
              static_cast<long long>(packed), gFrameSet.IsCells, gFrameSet.TimeMs / 60000.0);
  std::printf("%-10s %8s %8s %10s %12s\n", "phase", "cold s", "median s", "peak MiB", "over files");
  const char* names[3] = {"picture", "trace", "rows"};
  const std::vector<double>* times[3] = {&t.Picture, &t.Trace, &t.Rows};
  const double peaks[3] = {t.PicturePeak, t.TracePeak, t.RowsPeak};
  double total = 0, totalCold = 0;
  for (int i = 0; i < 3; ++i) {
    const double m = Median(*times[i]);
    total += m;
    totalCold += cold[i];
    std::printf("%-10s %8.2f %8.2f %10.1f %12.1f\n", names[i], cold[i], m, peaks[i], peaks[i] - files);
  }
  std::printf("%-10s %8.2f %8.2f   (picture files %.1f MiB)\n", "chain", totalCold, total, files);
  std::printf("%-10s %8.2f %8.2f\n", "trace+rows", cold[1] + cold[2],
              Median(t.Trace) + Median(t.Rows));
  gDoc = nullptr;
  return 0;
}
