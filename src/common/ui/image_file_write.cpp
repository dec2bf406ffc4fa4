/*
 * Encodes a picture into the descriptor that ReplaceFile supplies; DontCloseHandle leaves that
 * descriptor open for ReplaceFile, and a failed encode or flush reports false to it.
 */
#include "common/ui/image_file_write.h"

#include <QFile>
#include <QImage>
#include <QImageWriter>

#include "common/files/file_replace.h"

bool WriteImageFile(const QImage& image, const std::string& path, const char* format) {
  if (image.isNull()) return false;
  return ReplaceFile(path, [&image, format](int fd) {
    QFile file;
    if (!file.open(fd, QIODevice::WriteOnly, QFileDevice::DontCloseHandle)) return false;
    QImageWriter writer(&file, format);
    return writer.write(image) && file.flush();
  });
}
