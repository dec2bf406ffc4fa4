// Relief scan painting benchmark: a relief of 4000 x 4000 cells at 0.1 mm opened as the document
// of relief scanning (its grey picture in the current layer), and one status poll of a running
// scan after 30 runs of 4000 cells came in, each run a whole row written as the link writes
// it: the lists swapped and the values taken under the work lock, then every cell painted into
// the layer's picture and the screen bytes of a 1280 x 1024 view at 100 % without it, with the
// progress, times and read-outs. A poll whose range
// grew draws the picture whole (one per scan start); the incremental paint is the one that
// recurs. Beside them one plain pass copying the 120 000 heights, the floor of anything that
// touches those cells. Each runs cold first, then warm.
//
//   relief_paint_bench [--runs R] [--dir FOLDER]

#include <cstdio>
#include <mutex>
#include <string>
#include <vector>

#include "bench_document.h"
#include "bench_support.h"
#include "common/files/data_folder.h"
#include "document/layers/layer_pictures.h"
#include "link/worker/work_status.h"
#include "link/worker/work_thread.h"
#include "relief_dome.h"
#include "surface/relief/relief.h"
#include "surface/relief/relief_document.h"
#include "views/render/layer_render.h"
#include "views/render/screen_buffers.h"
#include "work/monitor/relief_paint.h"

namespace {

constexpr int32_t kCells = 4000;
constexpr int32_t kRuns = 30;

void Print(const char* what, const TBenchPhase& p, double plain) {
  std::printf("%-40s cold %8.3f ms  warm %8.3f ms  (%6.1f x plain)  peak %6.1f MiB\n", what,
              p.Cold * 1e3, p.Warm * 1e3, plain > 0 ? p.Warm / plain : 0, p.PeakMiB);
}

// What the link does with 30 answers: a row of raw values each, queued, counted. The rows
// move on each time so that every poll paints fresh cells.
void ReceiveRuns(int32_t& nextRow, int16_t raw) {
  std::lock_guard lock(gWorkThread.WorkLock);
  for (int32_t k = 0; k < kRuns; ++k) {
    const int32_t row = nextRow;
    nextRow = (nextRow + 1) % kCells;
    const bool back = row % 2 != 0;
    for (int32_t i = 0; i < kCells; ++i)
      gRelief.Height(back ? kCells - 1 - i : i, row) = static_cast<int16_t>(raw - i % 50);
    gRelief.AddScanPoint(back ? kCells - 1 : 0, row, back ? -kCells : kCells);
    gRelief.NMeasured += kCells;
  }
}

}  // namespace

int main(int argc, char** argv) {
  TBenchArgs args = ReadBenchArgs(argc, argv, 0, 9);
  bool madeDir = false;
  if (!UseBenchHome(args.Dir, "relief_paint_bench", madeDir)) return 1;
  TBenchDocument doc(args.Dir);
  XOptions.Mode = MD_SURF;
  XOptions.ScanOpt.SurfStepS = 0.1;
  XOptions.ScanOpt.SurfIsEllipse = 0;
  const std::string path = GetDataPath("paint_bench.kws");
  {
    TRelief made;
    made.Columns = kCells;
    made.Rows = kCells;
    if (!made.OpenFile(path, true)) {
      std::fprintf(stderr, "cannot create the relief\n");
      return 1;
    }
    FillReliefDome(made, kCells, -1, 2000);
    made.CloseFile(false);
  }
  // The document's working copy and the current layer, whose picture becomes the relief's.
  doc.Doc.ReliefWorkFile = GetDataPath("paint_bench_work.kws");
  AddBenchRasterLayer(GetDataPath("paint_bench_picture.kwv"));
  int errorId = 0;
  if (!OpenReliefDocument(path, errorId, false) || !gRelief.IsOpen()) {
    std::fprintf(stderr, "cannot open the relief as the document\n");
    return 1;
  }
  {
    std::lock_guard lock(gWorkThread.WorkLock);
    gRelief.NScanStart = gRelief.NMeasured = gRelief.NPainted = 0;
    gRelief.ZOffset = 0;
  }
  // A 1280 x 1024 view of the picture's top left at 100 %, as the 2D view renders it: the rows
  // painted first lie in it.
  AllocScreenBuffer(true, false, 1280, 1024);
  if (!RenderLayerToScreen(false, gScreenBufs.Main, true, 0, 0, 1280, 1024, 100,
                           ReadLyrViewState())) {
    std::fprintf(stderr, "cannot render the view\n");
    return 1;
  }
  TWorkStatus st;
  st.WorkTimeMs = 1000;
  int32_t row = 0;
  // The first poll of a scan grows the range from nothing: the whole picture.
  gRelief.ZLow = 32766;
  gRelief.ZHigh = -32767;
  ResetPeakMemory();
  ReceiveRuns(row, -10);
  TClock::time_point t0 = TClock::now();
  PaintScanState(false, st);
  TBenchPhase whole;
  whole.Cold = whole.Warm = Seconds(t0, TClock::now());
  whole.PeakMiB = PeakMiB();
  // Later polls inside the range: incremental. Receiving is outside the timed part.
  std::vector<double> warm;
  TBenchPhase incremental;
  ResetPeakMemory();
  for (int i = 0; i <= args.Runs; ++i) {
    ReceiveRuns(row, -10);
    t0 = TClock::now();
    PaintScanState(false, st);
    const double s = Seconds(t0, TClock::now());
    if (i == 0)
      incremental.Cold = s;
    else
      warm.push_back(s);
  }
  incremental.Warm = Median(warm);
  incremental.PeakMiB = PeakMiB();
  std::vector<int16_t> copy(static_cast<size_t>(kRuns) * kCells);
  double sink = 0;
  const TBenchPhase plain = MeasurePhase(args.Runs, [&] {
    for (int32_t k = 0; k < kRuns; ++k)
      std::copy_n(&gRelief.Height(0, k), kCells, copy.data() + static_cast<size_t>(k) * kCells);
    sink += copy[static_cast<size_t>(row)];
  });
  std::printf("relief %d x %d, %d runs of %d cells a poll; heights %d .. %d%s\n", kCells, kCells,
              kRuns, kCells, gRelief.ZLow, gRelief.ZHigh, sink > 1e300 ? " " : "");
  Print("plain copy of the runs' heights", plain, plain.Warm);
  Print("poll painting 30 runs (incremental)", incremental, plain.Warm);
  Print("poll painting 30 runs (whole picture)", whole, plain.Warm);
  DropReliefDocument();
  if (madeDir) std::filesystem::remove_all(args.Dir);
  return 0;
}
