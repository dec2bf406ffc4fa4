// Pictures and regions loaded onto a contour map, straight into the mapped work file.

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <system_error>
#include <thread>
#include <vector>

#include "common/math/rounding.h"
#include "common/system/usable_processors.h"
#include "document/layers/layer.h"
#include "document/previews/gray_rect.h"
#include "document/seams/view_services.h"
#include "raster/pictures/img_buf.h"
#include "trace/raster/bmp_trace.h"

namespace {

// The picture's rows go onto the map in parts of at least this many bytes, one thread each and
// at most kMostLoadThreads: the first touch of the new map's pages, not the copying, is most of
// the load's time, and threads share it.
constexpr int64_t kLeastLoadPart = int64_t{4} << 20;
constexpr int kMostLoadThreads = 4;

// Runs copy(first, end) over parts of the rows 0..rows-1, each part on a thread of its own (the
// first on the caller's, as is a part whose thread cannot be started), and waits for them all.
void CopyRowsInParts(int32_t rows, int64_t rowBytes,
                     const std::function<void(int32_t, int32_t)>& copy) {
  const int64_t most = std::min(UsableProcessors(), kMostLoadThreads);
  const auto parts = static_cast<int32_t>(
      std::clamp<int64_t>(int64_t{rows} * rowBytes / kLeastLoadPart, 1, most));
  const auto bound = [rows, parts](int32_t k) {
    return static_cast<int32_t>(int64_t{rows} * k / parts);
  };
  std::vector<std::thread> helpers;
  for (int32_t k = 1; k < parts; ++k) {
    try {
      helpers.emplace_back(copy, bound(k), bound(k + 1));
    } catch (const std::system_error&) {
      copy(bound(k), bound(k + 1));
    }
  }
  copy(0, bound(1));
  for (std::thread& t : helpers) t.join();
}

}  // namespace

int TBmpTrace::LoadLayerImage(int x0, int y0, int right, int bottom, bool enlarge, bool flip,
                              uint8_t fill) {
  if (!Picture || !Picture->Pixels) return 0;
  int64_t width = Width, rows = Rows;
  if (enlarge) {
    width += int64_t{x0} + right + 1;
    rows += int64_t{y0} + bottom + 1;
  }
  if (width <= 0 || rows <= 0 || width > INT32_MAX || rows > INT32_MAX) return 0;
  if (!WriteFilledRows(static_cast<int32_t>(width), static_cast<int32_t>(rows), fill)) return 0;
  const int32_t h = Picture->Height;
  // The picture's columns that land on the map.
  const int32_t a = std::max(0, -x0);
  const int32_t b = static_cast<int32_t>(std::min<int64_t>(Picture->Width, int64_t{Width} - x0));
  if (a >= b) return 1;
  // Each row is read from the picture and written to a row of the map of its own: the parts
  // share nothing but the stop.
  std::atomic<bool> stopped{false};
  CopyRowsInParts(h, Width, [&](int32_t first, int32_t end) {
    for (int32_t i = first; i < end; ++i) {
      if (IsStopped()) {
        stopped = true;
        return;
      }
      const int64_t y = int64_t{y0} + i;
      if (y < 0 || y >= Rows) continue;
      Picture->CopyRow(flip ? h - 1 - i : i, MapRow(static_cast<int>(y)) + x0 + a, false, false,
                       a, b);
    }
  });
  if (stopped) {
    SetMapFile(nullptr);
    return 0;
  }
  return 1;
}

int TBmpTrace::LoadVecLayerPreview(TLayer& layer) {
  if (!layer.IsUsed() || !layer.IsVector()) return 0;
  ViewServices().MakeVecPreview(layer);
  // Held here: the view may make the layer a new preview while the map is loaded.
  const std::shared_ptr<TLyrPreview> preview = layer.Preview;
  if (!preview || preview->Width <= 0 || preview->Height <= 0) return 0;
  const auto stride = static_cast<size_t>(GrayStride(preview->Width));
  if (preview->Pixels.size() < stride * static_cast<size_t>(preview->Height)) return 0;
  TraceMode = 0;
  Picture = nullptr;
  Layer = &layer;
  CellSize = RoundToInt(layer.PreviewScale) * 16;
  CellSizeCopy = CellSize;
  RampStepsWork = 0;
  RampCells = 0;
  if (!WriteFilledRows(preview->Width, preview->Height, CM_EMPTY)) return 0;
  for (int32_t y = 0; y < Rows; ++y)
    std::memcpy(MapRow(y), preview->Pixels.data() + stride * static_cast<size_t>(y),
                static_cast<size_t>(Width));
  return 1;
}

int TBmpTrace::FillFromRegion(bool whole, bool fromImage, int64_t areaWidth, int64_t areaHeight) {
  if (!WriteFilledRows(Width, Rows, CM_EMPTY)) return 0;
  if (CellSize <= 0) return 1;
  if (whole) {
    const int64_t n = std::min<int64_t>(areaWidth / CellSize, Width);
    const int64_t m = std::min<int64_t>(areaHeight / CellSize, Rows);
    for (int32_t y = 0; y < m; ++y) FillRow(CM_DOT, 0, y, static_cast<int>(n));
    return 1;
  }
  if (!fromImage || !Picture || !Picture->Pixels || !Layer || Layer->Material.CpStep <= 0) return 1;
  const int64_t step = Layer->Material.CpStep;
  std::vector<uint8_t> row(static_cast<size_t>(Picture->Width));
  for (int32_t i = 0; i < Picture->Height; ++i) {
    if (IsStopped()) return 0;
    const int64_t cy = i * step / CellSize;
    if (cy >= Rows) break;
    Picture->CopyRow(i, row.data(), false, false, 0, Picture->Width);
    uint8_t* cells = MapRow(static_cast<int>(cy));
    for (int32_t j = 0; j < Picture->Width; ++j) {
      if (row[static_cast<size_t>(j)] == 0) continue;
      const int64_t cx = j * step / CellSize;
      if (cx >= Width) break;
      cells[cx] = CM_DOT;
    }
  }
  return 1;
}
