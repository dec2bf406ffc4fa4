// The build of the raster trace on the trace thread: a cell variant and a plain-rows variant,
// the cheaper one (by the cells rule) turned into the frames of the TR_BMP list.

#include <cstdint>
#include <mutex>

#include "document/layers/layer.h"
#include "document/layers/layer_table.h"
#include "trace/frame_set.h"
#include "trace/raster/bmp_trace.h"
#include "trace/raster/cell_map_keep.h"
#include "trace/thread/cells_choice.h"
#include "trace/trace_kinds.h"

namespace {

constexpr const char* kCellMapName = "imgp.kwv";
constexpr int kCellsTag = 100;

// The layer's trace time in the layer table (ms; -1 unknown).
void ReportLyrTime(const TLayer* layer, double timeMs) {
  if (!layer || !gLayers) return;
  const auto t = static_cast<int64_t>(timeMs);
  gLayers->SetLyrFramesDirty(layer->Slot, static_cast<int32_t>(static_cast<uint32_t>(t)),
                             static_cast<int32_t>(t >> 32));
}

}  // namespace

int TFrameSet::BuildBmpTrace() {
  TFrameList& list = Lists[TR_BMP];
  TLayer* layer = nullptr;
  bool cells = false;
  int32_t cellSize = 0;
  {
    std::lock_guard lock(Lock);
    list.InitArray();
    layer = Layer;
    cells = layer && layer->CellMode != 0;
    IsCells = cells ? 1 : 0;
    cellSize = CpStep;
  }
  TBmpTrace cellsTrace(kCellMapName);
  TBmpTrace rowsTrace(kCellMapName);
  cellsTrace.Init(0, false, &StopFlag, layer, cellSize);
  rowsTrace.Init(0, false, &StopFlag, layer, cellSize);
  // Both variants, and the next build, load their maps into the same mapped file.
  cellsTrace.Keep = rowsTrace.Keep = &gCellMapKeep;
  int cellsOk = 1;
  if (cells && !StopFlag) cellsOk = cellsTrace.Build(false, kCellsTag);
  const int rowsOk = rowsTrace.Build(true, 0);
  if (StopFlag || !rowsOk || !cellsOk) {
    cellsTrace.Free();
    rowsTrace.Free();
    std::lock_guard lock(Lock);
    list.Clear();
    return 0;
  }

  TCellsChoice choice;
  if (cells) {
    choice = ChooseCells(rowsTrace.TotalMs, cellsTrace.TotalMs);
    if (!choice.Keep) {
      std::lock_guard lock(Lock);
      IsCells = 0;
      IsCellsSlower = choice.Slower ? 1 : 0;
    }
  }
  TBmpTrace& kept = choice.Keep ? cellsTrace : rowsTrace;
  if (kept.BuildFrames(list)) {
    std::lock_guard lock(Lock);
    TimeMs = kept.TotalMs;
    SavedMs = choice.Keep ? choice.SavedMs : 0;
  } else {
    std::lock_guard lock(Lock);
    list.Clear();
  }
  cellsTrace.Free();
  rowsTrace.Free();
  double timeMs = 0;
  {
    std::lock_guard lock(Lock);
    timeMs = TimeMs;
  }
  ReportLyrTime(layer, timeMs);
  if (StopFlag) return 0;
  std::lock_guard lock(Lock);
  return list.GetCount() > 0 ? 1 : 0;
}
