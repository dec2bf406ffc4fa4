/*
 * Converts real picture files in a temporary folder with ConvertImageToBmp and reads the result
 * back in two ways: as a header through ReadBmpFileInfo and CheckBmp8ForLayer, and as pixels
 * through QImage. Grey sources have to come out as 8-bit layers with the same pixels, colour ones
 * as BMPs the layer check refuses. The later tests take the failing paths, where the call has to
 * return false and must not touch or create the target.
 */
#include "common/ui/image_convert.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include "common/pictures/bmp_info.h"
#include "common/pictures/bmp_layer_check.h"
#include "support/named_pipe.h"

namespace {

std::string PathIn(const QTemporaryDir& dir, const char* name) {
  return dir.filePath(name).toStdString();
}

QImage GreyRamp(int w, int h) {
  QImage image(w, h, QImage::Format_Grayscale8);
  // Neighbouring pixels differ, so a shifted or swapped pixel shows. At (12, 6) the value is 444 +
  // 66 = 510, which wraps to 254.
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) image.scanLine(y)[x] = static_cast<uchar>((x * 37 + y * 11) % 256);
  return image;
}

}  // namespace

TEST(ConvertImageToBmp, AGreyPictureBecomesALayerReadyBmp) {
  QTemporaryDir dir;
  // A width of 13 is no multiple of four, so the 8-bit rows of the BMP need padding; a wrong row
  // length would break the pixel comparison below.
  const QImage ramp = GreyRamp(13, 7);
  for (const char* format : {"png", "tif"}) {
    const std::string source = PathIn(dir, "ramp.") + format;
    ASSERT_TRUE(ramp.save(QString::fromStdString(source), format)) << format;
    const std::string target = PathIn(dir, "ramp.bmp");
    ASSERT_TRUE(ConvertImageToBmp(source, target)) << format;

    TBmpInfo info;
    int errorId = -1;
    ASSERT_TRUE(ReadBmpFileInfo(target, info, errorId)) << format;
    EXPECT_EQ(info.Width, 13);
    EXPECT_EQ(info.Height, 7);
    EXPECT_TRUE(CheckBmp8ForLayer(info, TPictureSize{13, 7}, errorId)) << errorId;

    const QImage back(QString::fromStdString(target));
    ASSERT_EQ(back.size(), ramp.size());
    for (int y = 0; y < 7; ++y)
      for (int x = 0; x < 13; ++x)
        ASSERT_EQ(qGray(back.pixel(x, y)), ramp.scanLine(y)[x]) << x << "," << y;
  }
}

TEST(ConvertImageToBmp, AColourPictureStaysColourAndIsRefusedAsALayer) {
  QTemporaryDir dir;
  QImage colour(8, 4, QImage::Format_RGB32);
  colour.fill(qRgb(200, 30, 40));
  const std::string source = PathIn(dir, "red.png");
  ASSERT_TRUE(colour.save(QString::fromStdString(source)));
  const std::string target = PathIn(dir, "red.bmp");
  ASSERT_TRUE(ConvertImageToBmp(source, target));
  TBmpInfo info;
  int errorId = 0;
  ASSERT_TRUE(ReadBmpFileInfo(target, info, errorId));
  EXPECT_GT(info.BitCount, 8);
  // No expected size is passed, so the refusal can't come from a size mismatch.
  EXPECT_FALSE(CheckBmp8ForLayer(info, std::nullopt, errorId));
  EXPECT_EQ(errorId, 806);
}

TEST(ConvertImageToBmp, AnUnreadableSourceLeavesTheTargetAlone) {
  QTemporaryDir dir;
  const std::string garbage = PathIn(dir, "garbage.jpg");
  const std::string target = PathIn(dir, "keep.bmp");
  {
    // The inner block ends the life of both files, which flushes and closes them before the
    // conversion opens the same paths.
    QFile f(QString::fromStdString(garbage));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("\xFF\xD8\xFF\xE0 this is no picture");
    QFile t(QString::fromStdString(target));
    ASSERT_TRUE(t.open(QIODevice::WriteOnly));
    t.write("old");
  }
  EXPECT_FALSE(ConvertImageToBmp(garbage, target));
  EXPECT_FALSE(ConvertImageToBmp(PathIn(dir, "none.png"), target));
  QFile t(QString::fromStdString(target));
  ASSERT_TRUE(t.open(QIODevice::ReadOnly));
  EXPECT_EQ(t.readAll(), QByteArray("old"));

  const std::string source = PathIn(dir, "g.png");
  ASSERT_TRUE(GreyRamp(3, 3).save(QString::fromStdString(source)));
  // Here the source is readable, and only writing to the missing folder can fail.
  EXPECT_FALSE(ConvertImageToBmp(source, PathIn(dir, "no/such/folder/g.bmp")));
}

// A named pipe or a folder is no picture: refused at once, the target left alone.
TEST(ConvertImageToBmp, APipeOrAFolderIsRefusedAtOnce) {
  QTemporaryDir dir;
  TNamedPipe pipe(PathIn(dir, "x.png"));
  ASSERT_TRUE(pipe.Made());
  const std::string target = PathIn(dir, "t.bmp");
  // Starts as true, so the false expected below can only come from the call having run and
  // returned.
  bool converted = true;
  EXPECT_TRUE(pipe.ReturnsAtOnce([&] { converted = ConvertImageToBmp(pipe.Path, target); }));
  EXPECT_FALSE(converted);
  EXPECT_FALSE(ConvertImageToBmp(dir.path().toStdString(), target));
  EXPECT_FALSE(QFile::exists(QString::fromStdString(target)));
}
