#include "document/ui/merged_lyrs_image.h"

#include <QList>

#include "document/previews/gray_rect.h"

QImage MakeMergedLyrsImage(const TMergedLyrBufs& bufs, const TScreenPalette& palette) {
  if (!bufs.HasResult || bufs.Width <= 0 || bufs.Height <= 0) return {};
  // The image copies the rows so that the view keeps its bitmap while the buffers change.
  QImage image(bufs.Result.data(), bufs.Width, bufs.Height, GrayStride(bufs.Width),
               QImage::Format_Indexed8);
  QList<QRgb> colours(palette.begin(), palette.end());
  image.setColorTable(colours);
  return image.copy();
}
