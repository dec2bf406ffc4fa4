/*
 * Copies the picture in stored row order, reversing each row inside the writer's own buffer; an
 * early return leaves the deletion of the partial file to the writer's destructor.
 */
#include "raster/pictures/img_buf.h"
#include "raster/pictures/pixel_view.h"
#include "raster/transforms/picture_file_writer.h"
#include "raster/transforms/picture_writers.h"
#include "raster/transforms/row_reverse.h"

bool WriteMirroredFile(const std::string& path, const TImgBuf& src, bool* cancel) {
  TPictureFileWriter out(path, cancel);
  if (!src.Pixels || !out.Begin(src.Width, src.Height, src)) return false;
  TPictureFileWriter::MapSourceRows(src, 0, src.Height);
  const TPixelView view = PixelViewOf(src);
  uint8_t* row = out.Row();
  for (int s = 0; s < src.Height; ++s) {
    if (s % 256 == 0 && !out.Poll(static_cast<int>(100LL * s / src.Height))) return false;
    view.ReadRow(s, row);
    // Only the pixels are reversed, not the whole stride, so the zero padding stays at the row's
    // end.
    ReverseRowBytes(row, static_cast<size_t>(src.Width));
    if (!out.WriteRow()) return false;
  }
  return out.Finish();
}
