#include "common/ui/image_convert.h"

#include <unistd.h>

#include <QColorSpace>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <cstring>

#include "common/ui/image_file_write.h"
#include "common/files/regular_file.h"

QImage GreyIndexed(const QImage& image) {
  const QImage grey = image.convertToFormat(QImage::Format_Grayscale8);
  QImage out(grey.size(), QImage::Format_Indexed8);
  if (out.isNull()) return out;
  QList<QRgb> palette(256);
  for (int i = 0; i < 256; ++i) palette[i] = qRgb(i, i, i);
  out.setColorTable(palette);
  for (int y = 0; y < grey.height(); ++y)
    std::memcpy(out.scanLine(y), grey.constScanLine(y), static_cast<size_t>(grey.width()));
  out.setDotsPerMeterX(image.dotsPerMeterX());
  out.setDotsPerMeterY(image.dotsPerMeterY());
  return out;
}

QImage ReadImageSrgb(const std::string& source) {
  // Only a regular file: a named pipe would keep the reader waiting for a writer.
  const int fd = OpenRegularFile(source, false);
  if (fd < 0) return {};
  QFile in;
  if (!in.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
    close(fd);
    return {};
  }
  QImageReader reader(&in);
  QImage image = reader.read();
  if (image.isNull()) return image;
  const QColorSpace space = image.colorSpace();
  if (space.isValid() && space != QColorSpace(QColorSpace::SRgb))
    image.convertToColorSpace(QColorSpace::SRgb);
  return image;
}

bool ConvertImageToBmp(const std::string& source, const std::string& target) {
  QImage image = ReadImageSrgb(source);
  if (image.isNull()) return false;
  if (image.allGray()) image = GreyIndexed(image);
  if (image.isNull()) return false;

  return WriteImageFile(image, target, "bmp");
}
