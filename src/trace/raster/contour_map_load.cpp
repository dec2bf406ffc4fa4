// Pictures and regions loaded onto a contour map, straight into its mapped work file or memory.

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "common/math/rounding.h"
#include "document/layers/layer.h"
#include "document/previews/gray_rect.h"
#include "document/seams/view_services.h"
#include "raster/pictures/img_buf.h"
#include "trace/raster/bmp_trace.h"
#include "common/system/for_parts.h"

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
  ForParts(h, Width, [&](int32_t first, int32_t end) {
    for (int32_t i = first; i < end; ++i) {
      if (IsStopped()) {
        stopped = true;
        return;
      }
      const int64_t y = int64_t{y0} + i;
      if (y < 0 || y >= Rows) continue;
      Picture->CopyRow(flip ? h - 1 - i : i, MapRow(static_cast<int>(y)) + x0 + a, false, false, a,
                       b);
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
  // The pixel's own size in fine units: a whole number of micrometres would draw the outline
  // of a small or finely previewed drawing too large or too small, or collapse it.
  CellSize = std::max(1, RoundToInt(layer.PreviewScale * 16));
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
