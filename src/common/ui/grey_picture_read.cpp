#include "common/ui/grey_picture_read.h"

#include <QColorSpace>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstring>

#include "common/pictures/grey_conversion.h"
#include "common/pictures/jpeg_end.h"
#include "common/system/available_memory.h"
#include "common/texts/string_table.h"
#include "common/ui/image_convert.h"

namespace {

// A band decoded in colour stays about this large: each band costs one more pass over the
// compressed rows above it, so smaller bands trade time for memory.
constexpr uint64_t kColourBandBytes = uint64_t{64} << 20;
// A large picture is read in at least this many steps, each one reported, so that a long read
// shows it moves on; a band below this size is not worth its pass, and such a picture is read
// whole.
constexpr int kReadSteps = 8;
constexpr uint64_t kLeastBandBytes = uint64_t{1} << 20;
// The share of a whole read that decoding takes; turning the picture grey takes the rest.
constexpr int kWholeDecodePercent = 50;

uint64_t PixelCount(QSize size) {
  return static_cast<uint64_t>(size.width()) * static_cast<uint64_t>(size.height());
}

// Bytes of the picture decoded in the format (32 bits a pixel when the reader does not tell).
uint64_t DecodedBytes(QSize size, QImage::Format format) {
  const uint64_t bits =
      format == QImage::Format_Invalid ? 32 : QImage::toPixelFormat(format).bitsPerPixel();
  const uint64_t lineBytes = (static_cast<uint64_t>(size.width()) * bits + 31) / 32 * 4;
  return lineBytes * static_cast<uint64_t>(size.height());
}

std::string ReaderError(const QImageReader& reader) { return reader.errorString().toStdString(); }

// Lets the image readers allocate up to the memory available for one read, as the check of
// that memory here stands in for their fixed limit. The limit is process-wide: it is only
// raised, and put back afterwards.
class TReaderLimitLift {
 public:
  explicit TReaderLimitLift(uint64_t availableBytes) : Kept(QImageReader::allocationLimit()) {
    const uint64_t mb = std::min<uint64_t>(availableBytes >> 20, INT_MAX - 1) + 1;
    if (Kept != 0 && mb > static_cast<uint64_t>(Kept))
      QImageReader::setAllocationLimit(static_cast<int>(mb));
  }
  ~TReaderLimitLift() { QImageReader::setAllocationLimit(Kept); }
  TReaderLimitLift(const TReaderLimitLift&) = delete;
  TReaderLimitLift& operator=(const TReaderLimitLift&) = delete;

 private:
  const int Kept;
};

// Turns the decoded picture grey into out in steps of rows, reporting each step within the
// share after decoding.
bool PutGreyRowsInSteps(const QImage& image, QImage& out, const TReadProgress& progress) {
  const int rows = (image.height() + kReadSteps - 1) / kReadSteps;
  for (int top = 0; top < image.height(); top += rows) {
    const int height = std::min(rows, image.height() - top);
    // The rows as a picture of their own, sharing the decoded picture's memory.
    QImage part(image.constScanLine(top), image.width(), height, image.bytesPerLine(),
                image.format());
    if (image.colorCount() > 0) part.setColorTable(image.colorTable());
    part.setColorSpace(image.colorSpace());
    part.setDotsPerMeterX(image.dotsPerMeterX());
    part.setDotsPerMeterY(image.dotsPerMeterY());
    if (!PutGreyRows(part, out, top)) return false;
    progress(kWholeDecodePercent + static_cast<int>(int64_t{100 - kWholeDecodePercent} *
                                                    (top + height) / image.height()));
  }
  return true;
}

QImage ReadWholeGrey(QImageReader& reader, QSize size, std::string& reason,
                     const TReadProgress& progress) {
  const uint64_t available = AvailableMemoryBytes();
  // The decoded picture, its grey rows and the grey picture with the palette.
  if (size.isValid() &&
      DecodedBytes(size, reader.imageFormat()) + 2 * PixelCount(size) > available) {
    reason = LoadStr(MSG_PICTURE_TOO_LARGE);
    return {};
  }
  QImage image;
  {
    const TReaderLimitLift lift(available);
    image = reader.read();
  }
  if (image.isNull()) {
    reason = ReaderError(reader);
    return {};
  }
  progress(kWholeDecodePercent);
  ConvertToSrgb(image);
  QImage grey = EmptyGreyIndexed(image.size());
  if (grey.isNull() || !PutGreyRowsInSteps(image, grey, progress)) {
    reason = LoadStr(MSG_PICTURE_TOO_LARGE);
    return {};
  }
  return grey;
}

QImage ReadGreyInBands(QFile& in, QSize size, int rows, std::string& reason,
                       const TReadProgress& progress) {
  const uint64_t bandPixels = static_cast<uint64_t>(size.width()) * static_cast<uint64_t>(rows);
  // The grey picture, and one band in colour (twice while it is colour-managed) and in grey.
  if (PixelCount(size) + 9 * bandPixels > AvailableMemoryBytes()) {
    reason = LoadStr(MSG_PICTURE_TOO_LARGE);
    return {};
  }
  QImage out = EmptyGreyIndexed(size);
  if (out.isNull()) {
    reason = LoadStr(MSG_PICTURE_TOO_LARGE);
    return {};
  }
  for (int top = 0; top < size.height(); top += rows) {
    const QRect band(0, top, size.width(), std::min(rows, size.height() - top));
    if (!in.seek(0)) {
      reason = in.errorString().toStdString();
      return {};
    }
    QImageReader reader(&in);
    reader.setClipRect(band);
    QImage part = reader.read();
    if (part.isNull()) {
      reason = ReaderError(reader);
      return {};
    }
    if (part.size() != band.size()) {
      reason = LoadStr(MSG_PICTURE_CHANGED);
      return {};
    }
    ConvertToSrgb(part);
    if (!PutGreyRows(part, out, top)) {
      reason = LoadStr(MSG_PICTURE_TOO_LARGE);
      return {};
    }
    progress(static_cast<int>(int64_t{100} * band.bottom() / (size.height() - 1)));
  }
  return out;
}

}  // namespace

QImage ReadGreyPicture(const std::string& source, std::string& reason,
                       const TReadProgress& progress) {
  reason.clear();
  QFile in;
  if (!OpenPictureFile(source, in)) {
    reason = std::strerror(errno);
    return {};
  }
  QImageReader reader(&in);
  // The reader would fill the rows of a JPEG cut short with grey and call it read.
  if (reader.format() == "jpeg" && !JpegEndsComplete(in.handle())) {
    reason = LoadStr(MSG_PICTURE_CUT_SHORT);
    return {};
  }
  const QSize size = reader.size();
  const TReadProgress report = progress ? progress : [](int) {};
  int rows = 0;
  if (size.isValid() && reader.supportsOption(QImageIOHandler::ClipRect)) {
    const uint64_t lineBytes = 4 * static_cast<uint64_t>(size.width());
    const uint64_t stepRows = (static_cast<uint64_t>(size.height()) + kReadSteps - 1) / kReadSteps;
    rows = static_cast<int>(std::clamp<uint64_t>(
        std::max(std::min(kColourBandBytes / lineBytes, stepRows), kLeastBandBytes / lineBytes), 1,
        INT_MAX));
  }
  if (rows > 0 && rows < size.height()) return ReadGreyInBands(in, size, rows, reason, report);
  return ReadWholeGrey(reader, size, reason, report);
}
