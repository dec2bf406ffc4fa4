// Layer merge benchmark: "Merge layers" on two 10000 x 10000 raster layers of different steps
// (the current one of step 3200, the other of step 1600 drawn into it at half size), as the
// Layer menu runs it: the canvas written and mapped, both pictures drawn into it, the edit
// committed with the old pictures kept for undo, the other layer kept for undo and removed.
// The material makes no working dot picture, so that the figure is the merge's own:
//   cold  both pictures dropped from the page cache before each merge;
//   warm  their pages already read.
// Each figure is the median over the runs, with the processor time and the peak resident
// memory of the merge (the mapped pictures count as they are touched).
//
//   layer_merge_bench [--size N] [--runs R] [--dir FOLDER]

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench_document.h"
#include "bench_support.h"
#include "common/options/options_record.h"
#include "document/doc/kwelt_doc.h"
#include "document/edits/layer_merge.h"
#include "document/layers/layer_pictures.h"
#include "document/layers/layer_table.h"
#include "document/seams/trace_services.h"
#include "document/undo/undo_record.h"
#include "raster/material/material.h"

namespace {

// A layer of the picture at the top of the table; null when its picture cannot be mapped.
TLayer* AddLayer(const std::string& picture, int step) {
  const int slot = gLayers->NewLyr(gLayers->Count, LF_RASTER);
  if (slot < 0) return nullptr;
  TLayer& l = gLayers->GetLyr(slot);
  l.Flags |= LF_VISIBLE;
  l.Material.SetDefaultMaterial(false, XOptions);
  l.Material.MtMode = MT_AMPLITUDE;
  l.Material.AmpRaster = 0;
  l.Material.CpStep = step;
  l.SrcPath = picture;
  if (!CopyFile(picture, l.ImgPath) || !MapLyrFile(l.Img, l.ImgPath)) return nullptr;
  return &l;
}

}  // namespace

int main(int argc, char** argv) {
  int size = 10000, runs = 3;
  std::string dir = "/tmp/vorblen_merge_bench";
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string a = argv[i];
    if (a == "--size") size = std::atoi(argv[i + 1]);
    if (a == "--runs") runs = std::atoi(argv[i + 1]);
    if (a == "--dir") dir = argv[i + 1];
  }
  TBenchDocument bench(dir);
  gUndo.InitNames(true);

  const std::string coarse = dir + "/coarse.bmp", fine = dir + "/fine.bmp";
  const TPhoto photo(size, size);
  if (!WriteBmp(coarse, size, size, [&](int y, uint8_t* r) { photo.Row(y, r); }) ||
      !WriteBmp(fine, size, size, [&](int y, uint8_t* r) { photo.Row(size - 1 - y, r); })) {
    std::fprintf(stderr, "cannot write the pictures in %s\n", dir.c_str());
    return 1;
  }
  std::printf("merge of two %d x %d layers, steps 3200 (current) and 1600, %d runs\n", size,
              size, runs);
  for (const bool cold : {true, false}) {
    std::vector<double> times, cpu, peaks;
    for (int r = 0; r < runs; ++r) {
      ResetLayers();
      gLayers->IsLayout = 1;
      TLayer* current = AddLayer(coarse, 3200);
      TLayer* other = AddLayer(fine, 1600);
      if (!current || !other) {
        std::fprintf(stderr, "cannot map the layers' pictures\n");
        return 1;
      }
      other->X = 3200 * 100;
      other->Y = 3200 * 200;
      gLayers->SetCurLyr(gLayers->GetLyrPos(current->Slot), true);
      gLayers->SelMask = 1u << gLayers->GetLyrPos(other->Slot);
      if (cold) {
        DropFromCache(current->ImgPath);
        DropFromCache(other->ImgPath);
      }
      ResetPeakMemory();
      const double c0 = ThreadSeconds();
      const auto t0 = TClock::now();
      const int merged = MergeLyrs();
      const auto t1 = TClock::now();
      // The end of the edit starts the trace of the merged layer again: it is not timed here.
      TraceServices().StopTraceCalc();
      if (!merged || gLayers->Count != 1) {
        std::fprintf(stderr, "the merge failed\n");
        return 1;
      }
      times.push_back(Seconds(t0, t1));
      cpu.push_back(ThreadSeconds() - c0);
      peaks.push_back(PeakMiB());
      gUndo.Clear();
    }
    std::printf("%s: %.3f s (processor %.3f s), peak %.0f MiB\n", cold ? "cold" : "warm",
                Median(times), Median(cpu), Median(peaks));
  }
  ResetLayers();
  std::filesystem::remove(coarse);
  std::filesystem::remove(fine);
  return 0;
}
