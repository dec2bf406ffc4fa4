/*
 * Reads pictures into sRGB and turns them into 8-bit indexed images whose palette gives index i
 * the grey level i, so a pixel's byte is its brightness. A grey picture is made in one go or by
 * filling an empty one band by band. Failures come back as a null image or false.
 */
#include "common/ui/image_convert.h"

#include <unistd.h>

#include <QColorSpace>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <cstring>

#include "common/files/regular_file.h"
#include "common/ui/image_file_write.h"

QImage EmptyGreyIndexed(QSize size) {
  QImage out(size, QImage::Format_Indexed8);
  if (out.isNull()) return out;
  QList<QRgb> palette(256);
  for (int i = 0; i < 256; ++i) palette[i] = qRgb(i, i, i);
  out.setColorTable(palette);
  return out;
}

// The caller must have allocated out as wide as part and with at least top plus part's height
// rows. Rows are copied one by one, by width, because scan lines can end in padding.
bool PutGreyRows(const QImage& part, QImage& out, int top) {
  const QImage grey = part.convertToFormat(QImage::Format_Grayscale8);
  if (grey.isNull()) return false;
  for (int y = 0; y < grey.height(); ++y)
    std::memcpy(out.scanLine(top + y), grey.constScanLine(y), static_cast<size_t>(grey.width()));
  out.setDotsPerMeterX(part.dotsPerMeterX());
  out.setDotsPerMeterY(part.dotsPerMeterY());
  return true;
}

QImage GreyIndexed(const QImage& image) {
  QImage out = EmptyGreyIndexed(image.size());
  if (out.isNull() || !PutGreyRows(image, out, 0)) return {};
  return out;
}

bool OpenPictureFile(const std::string& source, QFile& in) {
  // Only a regular file: a named pipe would keep the reader waiting for a writer.
  const int fd = OpenRegularFile(source, false);
  if (fd < 0) return false;
  // From here the QFile owns the descriptor and closes it; only when opening fails must it be
  // closed by hand.
  if (in.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) return true;
  close(fd);
  return false;
}

void ConvertToSrgb(QImage& image) {
  const QColorSpace space = image.colorSpace();
  // A picture without a valid colour space is left as it is.
  if (space.isValid() && space != QColorSpace(QColorSpace::SRgb))
    image.convertToColorSpace(QColorSpace::SRgb);
}

QImage ReadImageSrgb(const std::string& source) {
  QFile in;
  if (!OpenPictureFile(source, in)) return {};
  QImageReader reader(&in);
  QImage image = reader.read();
  if (!image.isNull()) ConvertToSrgb(image);
  return image;
}

bool ConvertImageToBmp(const std::string& source, const std::string& target) {
  QImage image = ReadImageSrgb(source);
  if (image.isNull()) return false;
  // Only a picture whose pixels are all grey becomes indexed; a colour one keeps its format.
  if (image.allGray()) image = GreyIndexed(image);
  // Catches a grey conversion that failed, as for want of memory.
  if (image.isNull()) return false;

  return WriteImageFile(image, target, "bmp");
}
