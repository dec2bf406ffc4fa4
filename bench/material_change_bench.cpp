// Material change benchmark: what the operator waits for after choosing the default dot
// material for a raster layer, on the path the Materials panel takes. A photo-like grey picture
// (10000 x 10000 unless told otherwise) is the layer's picture, with a mask picture open beside
// it; each run the layer comes from another halftone method to the default material's, and
//   change  ApplyLayerMaterialChange: the working picture built again over its file (the mask
//           closed, the source copied, halftoned, the dots given their grey levels through the
//           mask, the mask opened and thinned against the picture again), the panels, the
//           picture contour and the view told;
//   trace   the trace the change started, until it is ready (as the job's start waits for it);
//   rows    every raster line of the trace packed into its dot row, as the controller asks.
// The first run reads the pictures after they were dropped from the page cache (cold); the
// medians are of the further runs. The machine's load is reported before and after the runs,
// and the digest of the working picture, the packed rows and the frames' count, which any
// change to the chain must leave as they are.
//
//   material_change_bench [--size N] [--runs R] [--dir FOLDER]

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <mutex>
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
#include "materials/material_change.h"
#include "raster/halftone/ht_screen.h"
#include "raster/material/material.h"
#include "trace/frame_set.h"
#include "trace/thread/trace_check.h"
#include "trace/trace_kinds.h"

namespace {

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

// The working picture's pixels as stored in its file (FNV-1a).
uint64_t PictureDigest(const TImgBuf& img) {
  uint64_t digest = 14695981039346656037ull;
  std::vector<uint8_t> row(static_cast<size_t>(img.Width));
  for (int y = 0; y < img.Height; ++y) {
    const_cast<TImgBuf&>(img).CopyRow(y, row.data(), false, false, 0, img.Width);
    for (const uint8_t v : row) digest = (digest ^ v) * 1099511628211ull;
  }
  return digest;
}

}  // namespace

int main(int argc, char** argv) {
  int size = 10000, runs = 5;
  std::string dir = "/tmp/vorblen_material_change_bench";
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string a = argv[i];
    if (a == "--size") size = std::atoi(argv[i + 1]);
    else if (a == "--runs") runs = std::atoi(argv[i + 1]);
    else if (a == "--dir") dir = argv[i + 1];
  }
  TBenchDocument bench(dir);

  const std::string source = dir + "/source.bmp", mask = dir + "/mask.bmp";
  const TPhoto photo(size, size);
  if (!WriteBmp(source, size, size, [&](int y, uint8_t* r) { photo.Row(y, r); }) ||
      !WriteBmp(mask, size, size, [&](int y, uint8_t* r) { photo.MaskRow(y, r); })) {
    std::fprintf(stderr, "cannot write the pictures in %s\n", dir.c_str());
    return 1;
  }
  TLayer& layer = AddBenchRasterLayer(dir + "/layer.bmp");
  const int slot = layer.Slot;
  int errorId = 0;
  bool cancelled = false;
  if (!CopyFile(source, layer.ImgPath) || !MapLyrFile(layer.Img, layer.ImgPath, &errorId) ||
      !OpenLyrMask(slot, MASK_NO_ASK, mask, &errorId, &cancelled)) {
    std::fprintf(stderr, "cannot open the layer's picture or mask (message %d)\n", errorId);
    return 1;
  }
  layer.MaskState.IsMaskOn = 1;
  const TMaterial chosen = layer.Material;
  TMaterial before = chosen;
  before.Halftone.Init(HT_PRESET_NEW_RECORD);
  before.Halftone.Method = chosen.Halftone.Method == HT_FLOYD_STEINBERG ? HT_STUCKI
                                                                         : HT_FLOYD_STEINBERG;

  std::printf("material change on %d x %d pixels (%.0f MP), preset %d, method %d, %d runs\n",
              size, size, size * double(size) / 1e6, chosen.Halftone.Preset,
              chosen.Halftone.Method, runs);
  std::printf("load before %s\n", MachineLoad().c_str());
  std::vector<double> change, trace, rows;
  double cold[3] = {0, 0, 0};
  uint64_t pictureDigest = 0, rowsDigest = 0;
  int64_t packed = 0;
  for (int run = 0; run <= runs; ++run) {
    if (run == 0)
      for (const std::string& f : {layer.ImgPath, layer.MaskPath, layer.WorkImgPath})
        DropFromCache(f);
    const auto a = TClock::now();
    ApplyLayerMaterialChange(layer, before, layer.MaterialIndex);
    const auto b = TClock::now();
    if (!layer.WorkImg.IsMapped()) {
      std::fprintf(stderr, "the working picture was not built\n");
      return 1;
    }
    // The change started the trace; the job's start waits for it.
    CheckIfBmpTraceExists(0, slot);
    if (WaitTrace() != TRS_READY && (!CheckIfBmpTraceExists(0, slot) || WaitTrace() != TRS_READY)) {
      std::fprintf(stderr, "the trace was not built (reason %d)\n", gFrameSet.Reason);
      return 1;
    }
    const auto c = TClock::now();
    packed = PackAllRows(layer).Bytes;
    const auto d = TClock::now();
    const double t[3] = {Seconds(a, b), Seconds(b, c), Seconds(c, d)};
    if (run == 0) {
      for (int i = 0; i < 3; ++i) cold[i] = t[i];
      pictureDigest = PictureDigest(layer.WorkImg);
      continue;
    }
    change.push_back(t[0]);
    trace.push_back(t[1]);
    rows.push_back(t[2]);
  }
  std::printf("load after %s\n", MachineLoad().c_str());
  rowsDigest = PackAllRows(layer, true).Digest;
  std::printf("working picture digest %016llx, rows digest %016llx, packed bytes %lld, frames %d\n",
              static_cast<unsigned long long>(pictureDigest),
              static_cast<unsigned long long>(rowsDigest), static_cast<long long>(packed),
              gFrameSet.Lists[TR_BMP].GetCount());
  std::printf("%-12s %8s %8s\n", "phase", "cold s", "median s");
  const char* names[3] = {"change", "trace", "rows"};
  const std::vector<double>* times[3] = {&change, &trace, &rows};
  double median[3];
  for (int i = 0; i < 3; ++i) {
    median[i] = Median(*times[i]);
    std::printf("%-12s %8.2f %8.2f\n", names[i], cold[i], median[i]);
  }
  std::printf("%-12s %8.2f %8.2f\n", "chain", cold[0] + cold[1], median[0] + median[1]);
  std::printf("%-12s %8.2f %8.2f\n", "chain+rows", cold[0] + cold[1] + cold[2],
              median[0] + median[1] + median[2]);
  gDoc = nullptr;
  return 0;
}
