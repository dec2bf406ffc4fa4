/*
 * Writes a same-size copy of a picture in which pixels whose map cell is zero or lies outside the
 * map become 0. Columns are clipped to the map once, before the loop; rows are tested one by one.
 * A false from the writer ends the job with false.
 */
#include <algorithm>
#include <cstring>

#include "raster/pictures/img_buf.h"
#include "raster/pictures/pixel_view.h"
#include "raster/transforms/picture_file_writer.h"
#include "raster/transforms/picture_writers.h"

bool WriteWorkpieceMaskedFile(const std::string& path, const TImgBuf& src, const TByteMapView& map,
                              int64_t mx, int64_t my, bool* cancel) {
  const int w = src.Width, h = src.Height;
  TPictureFileWriter out(path, cancel);
  if (!src.Pixels || !out.Begin(w, h, src)) return false;
  TPictureFileWriter::MapSourceRows(src, 0, h);
  const TPixelView view = PixelViewOf(src);
  // The columns whose cells lie inside the map; the others are outside in every row.
  const int64_t first = std::clamp<int64_t>(-mx, 0, w);
  // Using first as the lower bound keeps the range from inverting: w = 100, mx = 120, map.Width =
  // 50 gives 0 and 0, so nothing is read.
  const int64_t last = std::clamp<int64_t>(map.Width - mx, first, w);
  uint8_t* row = out.Row();
  for (int s = 0; s < h; ++s) {
    if ((h - s) % 256 == 0 && !out.Poll(static_cast<int>(100LL * s / h))) return false;
    // Map rows run against stored rows: with h = 100 and my = 5, row 0 takes map row 104.
    const int64_t cellRow = my + (h - 1 - s);
    std::memset(row, 0, static_cast<size_t>(w));
    if (cellRow >= 0 && cellRow < map.Rows && first < last) {
      const auto a = static_cast<int>(first), b = static_cast<int>(last);
      view.ReadSpan(s, a, b - a, row + a);
      const uint8_t* cells = map.Cells +
                             static_cast<size_t>(cellRow) * static_cast<size_t>(map.Width) +
                             static_cast<size_t>(mx + first);
      for (int c = a; c < b; ++c)
        if (cells[c - a] == 0) row[c] = 0;
    }
    if (!out.WriteRow()) return false;
  }
  return out.Finish();
}
