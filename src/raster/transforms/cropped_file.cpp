#include "raster/pictures/img_buf.h"
#include "raster/pictures/pixel_view.h"
#include "raster/transforms/picture_file_writer.h"
#include "raster/transforms/picture_writers.h"

int CropImageToFile(const TRect& rect, const TImgBuf& src, const std::string& path, bool whole,
                    bool* cancel) {
  if (!src.Pixels || rect.left < 0 || rect.top < 0 || rect.right > src.Width ||
      rect.bottom > src.Height || rect.left >= rect.right || rect.top >= rect.bottom)
    return 0;
  const bool all =
      rect.left == 0 && rect.top == 0 && rect.right == src.Width && rect.bottom == src.Height;
  if (all && !whole) return 3;
  const int width = rect.right - rect.left, height = rect.bottom - rect.top;
  TPictureFileWriter out(path, cancel);
  if (!out.Begin(width, height, src)) return 0;
  TPictureFileWriter::MapSourceRows(src, src.Height - rect.bottom, height);
  const TPixelView view = PixelViewOf(src);
  // Top-down rows from the bottom of the rectangle up: the new file's stored order. Only the
  // rectangle's columns are read, so the padding never comes from beyond a source row.
  for (int y = rect.bottom - 1; y >= rect.top; --y) {
    if (y % 256 == 0 && !out.Poll(static_cast<int>(100LL * (rect.bottom - y - 1) / height)))
      return 0;
    view.ReadSpan(src.Height - 1 - y, rect.left, width, out.Row());
    if (!out.WriteRow()) return 0;
  }
  if (!out.Finish()) return 0;
  return all ? 3 : 1;
}
