// A layer's picture loaded onto a contour map, straight into the mapped work file.

#include <algorithm>
#include <cstdint>

#include "raster/pictures/img_buf.h"
#include "trace/raster/bmp_trace.h"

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
  for (int32_t i = 0; i < h; ++i) {
    if (IsStopped()) {
      SetMapFile(nullptr);
      return 0;
    }
    const int64_t y = int64_t{y0} + i;
    if (y < 0 || y >= Rows) continue;
    Picture->CopyRow(flip ? h - 1 - i : i, MapRow(static_cast<int>(y)) + x0 + a, false, false, a, b);
  }
  return 1;
}
