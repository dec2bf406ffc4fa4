/*
 * Checks that ReadGreyPicture gives either a whole picture or a null one with a reason. The tests
 * build their sources in memory, damage them by cutting bytes or rewriting the header, write them
 * to a temporary folder and read them back by path.
 */
#include "common/ui/grey_picture_read.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <cstdint>

namespace {

std::string FileIn(const QTemporaryDir& dir, const char* name) {
  return dir.filePath(name).toStdString();
}

// Returns void because the ASSERT macros need it; a failed one leaves this helper only, not the
// calling test.
void WriteFileBytes(const std::string& path, const QByteArray& bytes) {
  QFile f(QString::fromStdString(path));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  ASSERT_EQ(f.write(bytes), bytes.size());
}

QByteArray PatternJpeg(int w, int h) {
  QImage colour(w, h, QImage::Format_RGB32);
  for (int y = 0; y < h; ++y) {
    // RGB32 keeps each pixel as one QRgb, so a row can be filled directly.
    auto* line = reinterpret_cast<QRgb*>(colour.scanLine(y));
    for (int x = 0; x < w; ++x) line[x] = qRgb(x % 256, y % 256, (x + y) % 256);
  }
  QByteArray bytes;
  // The buffer writes straight into bytes, which is then returned.
  QBuffer out(&bytes);
  out.open(QIODevice::WriteOnly);
  colour.save(&out, "jpg", 90);
  return bytes;
}

// A JPEG cut short, broken or in no known format is refused with the reason, never decoded
// into a picture with grey rows where the file ended; a band-wise read (the large picture)
// alike.
TEST(ReadGreyPicture, ABrokenPictureIsRefusedWithTheReason) {
  QTemporaryDir dir;
  const QByteArray small = PatternJpeg(64, 48);
  // Decoded in colour this takes 6000 * 6000 * 4 bytes, about 144 MB.
  const QByteArray large = PatternJpeg(6000, 6000);
  const std::string cutShort = "the file ends before the picture does";
  // A JPEG closes with a two-byte end marker. Without those two bytes all the picture data is
  // there, yet the file still counts as cut short.
  struct Case {
    const char* what;
    QByteArray bytes;
    std::string reason;  // empty: the reader's own, not empty
  } cases[] = {
      {"cut in the header", small.left(100), cutShort},
      {"cut in the picture data", small.left(small.size() * 2 / 3), cutShort},
      {"large, cut in the picture data", large.left(large.size() / 2), cutShort},
      {"large, without its end marker", large.left(large.size() - 2), cutShort},
      {"JPEG start, then no picture", QByteArray("\xFF\xD8\xFF\xE0 this is no picture"), cutShort},
      {"broken PNG", QByteArray("\x89PNG\r\n\x1a\n truncated"), ""},
      {"no known format", QByteArray("just some text"), ""},
      {"empty", QByteArray(), ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // One file is overwritten for each case, and it is called .jpg even when it holds PNG bytes or
    // text.
    const std::string source = FileIn(dir, "broken.jpg");
    WriteFileBytes(source, c.bytes);
    std::string reason;
    EXPECT_TRUE(ReadGreyPicture(source, reason).isNull());
    if (c.reason.empty())
      EXPECT_FALSE(reason.empty());
    else
      EXPECT_EQ(reason, c.reason);
  }
  std::string reason;
  EXPECT_TRUE(ReadGreyPicture(FileIn(dir, "none.jpg"), reason).isNull());
  EXPECT_EQ(reason, "No such file or directory");
  EXPECT_TRUE(ReadGreyPicture(dir.path().toStdString(), reason).isNull());
  EXPECT_EQ(reason, "Is a directory");

  const std::string whole = FileIn(dir, "whole.jpg");
  // Bytes after the end marker are no damage.
  WriteFileBytes(whole, small + "appended after the end marker");
  const QImage grey = ReadGreyPicture(whole, reason);
  EXPECT_EQ(grey.size(), QSize(64, 48));
  // The reason still held "Is a directory" from the call before, so a successful read has to clear
  // it.
  EXPECT_TRUE(reason.empty()) << reason;
}

// The CRC-32 that PNG chunks carry, worked out bit by bit: it starts with all bits set and is
// inverted at the end.
uint32_t PngCrc(const char* data, int size) {
  uint32_t crc = 0xFFFFFFFFu;
  for (int i = 0; i < size; ++i) {
    // Without the cast a char of 0x80 or more could be sign-extended and disturb the upper bits.
    crc ^= static_cast<uint8_t>(data[i]);
    // Subtracting the low bit from 0 gives a mask of all ones or all zeros, so the polynomial is
    // applied only when that bit is set.
    for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

// Overwrites four bytes in place, highest first: 1000000 becomes 00 0F 42 40. The array must
// already reach to at + 4.
void PutBigEndian(QByteArray& bytes, int at, uint32_t v) {
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>(v >> (24 - 8 * i));
}

// A picture whose decoded size is beyond any machine's memory is refused before it is read.
TEST(ReadGreyPicture, APictureBeyondTheMemoryIsRefusedAsTooLarge) {
  QTemporaryDir dir;
  QByteArray png;
  QBuffer out(&png);
  out.open(QIODevice::WriteOnly);
  // A real picture comes first, so that everything but the claimed size is valid.
  ASSERT_TRUE(QImage(2, 2, QImage::Format_RGB32).save(&out, "png"));
  // The header chunk (after the 8-byte signature) claims a million by a million pixels.
  constexpr int kHeaderType = 12, kWidth = 16, kHeight = 20, kHeaderCrc = 29;
  PutBigEndian(png, kWidth, 1000000);
  PutBigEndian(png, kHeight, 1000000);
  // Has to follow both size changes, as the checksum covers them: 17 bytes are the 4 of the chunk
  // type and the 13 of header data. With a wrong checksum the file could be refused as broken and
  // not as too large.
  PutBigEndian(png, kHeaderCrc, PngCrc(png.constData() + kHeaderType, 17));
  const std::string source = FileIn(dir, "huge.png");
  WriteFileBytes(source, png);
  std::string reason;
  EXPECT_TRUE(ReadGreyPicture(source, reason).isNull());
  EXPECT_EQ(reason, "too large for memory");
}

}  // namespace
