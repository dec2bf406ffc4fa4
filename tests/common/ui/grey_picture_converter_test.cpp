#include "common/ui/grey_picture_converter.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QTemporaryDir>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <vector>

#include "common/pictures/bmp_info.h"
#include "common/pictures/bmp_layer_check.h"
#include "support/named_pipe.h"
#include "support/scripted_ui.h"

namespace {

std::string Path(const QTemporaryDir& dir, const char* name) {
  return dir.filePath(name).toStdString();
}

double ToLinear(int v) {
  const double c = v / 255.0;
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// The grey of an sRGB colour as a colour-managed conversion makes it: the luminance in linear
// light (the sRGB primaries seen under the D50 white of the profile connection space), encoded
// with the sRGB curve again.
int ManagedGrey(QRgb c) {
  const double y =
      0.2225 * ToLinear(qRed(c)) + 0.7169 * ToLinear(qGreen(c)) + 0.0606 * ToLinear(qBlue(c));
  const double e = y <= 0.0031308 ? 12.92 * y : 1.055 * std::pow(y, 1 / 2.4) - 0.055;
  return static_cast<int>(std::lround(255 * e));
}

QImage ReadBeyondTheLimit(const std::string& path) {
  const int kept = QImageReader::allocationLimit();
  QImageReader::setAllocationLimit(0);
  QImage image = QImageReader(QString::fromStdString(path)).read();
  QImageReader::setAllocationLimit(kept);
  return image;
}

// The progress a conversion showed: from 0 up to 100 in at least the steps given, never back,
// then ended (-1).
void ExpectRisingProgress(const std::vector<int>& shown, size_t leastSteps) {
  ASSERT_GE(shown.size(), leastSteps + 2);
  EXPECT_EQ(shown.front(), 0);
  EXPECT_EQ(shown[shown.size() - 2], 100);
  EXPECT_EQ(shown.back(), -1);
  for (size_t i = 1; i + 1 < shown.size(); ++i) EXPECT_GE(shown[i], shown[i - 1]) << "step " << i;
}

// Converts with a check that records what it was shown and answers as told.
struct TConversion {
  CQtGreyPictureConverter Converter;
  std::vector<TDecodedPicture> Seen;
  bool Accept = true;
  int ErrorId = -1;
  bool Run(const std::string& source, const std::string& target) {
    return Converter.ConvertToGreyBmp(
        source, target,
        [this](const TDecodedPicture& p) {
          Seen.push_back(p);
          return Accept;
        },
        ErrorId);
  }
};

TEST(GreyPictureConverter, AColourPhotoBecomesAGreyLayerPicture) {
  QTemporaryDir dir;
  QImage colour(9, 4, QImage::Format_RGB32);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 9; ++x) colour.setPixel(x, y, qRgb(28 * x, 60 * y, 255 - 20 * x));
  for (const char* format : {"png", "jpg"}) {
    SCOPED_TRACE(format);
    const std::string source = Path(dir, "photo.") + format;
    ASSERT_TRUE(colour.save(QString::fromStdString(source), format, 100));
    const std::string target = Path(dir, "photo.bmp");
    TConversion c;
    ASSERT_TRUE(c.Run(source, target));
    EXPECT_EQ(c.ErrorId, 0);
    ASSERT_EQ(c.Seen.size(), 1u);
    EXPECT_FALSE(c.Seen[0].Failed);
    EXPECT_TRUE(c.Seen[0].Flags & PICTURE_GREY_SPACE);

    TBmpInfo info;
    int errorId = -1;
    ASSERT_TRUE(ReadBmpFileInfo(target, info, errorId));
    EXPECT_TRUE(CheckBmp8ForLayer(info, TPictureSize{9, 4}, errorId)) << errorId;
    // Each pixel is the colour-managed grey of the colour read back from the source.
    const QImage read =
        QImage(QString::fromStdString(source)).convertToFormat(QImage::Format_RGB32);
    const QImage back(QString::fromStdString(target));
    for (int y = 0; y < 4; ++y)
      for (int x = 0; x < 9; ++x)
        EXPECT_NEAR(qGray(back.pixel(x, y)), ManagedGrey(read.pixel(x, y)), 2) << x << "," << y;
  }
}

// 8000 x 6000 decodes to 192 MB in colour, above the image readers' own limit of 128 MB. The
// picture is tiles of flat colour aligned to the JPEG blocks, so that the tiles' inside keeps
// its colour through the compression.
TEST(GreyPictureConverter, AColourPhotoAboveTheReadersLimitBecomesAGreyLayerPicture) {
  constexpr int kW = 8000, kH = 6000, kTile = 16;
  const auto tileColour = [](int x, int y) {
    const int tx = x / kTile, ty = y / kTile;
    return qRgb(tx * 37 % 256, ty * 53 % 256, (tx + ty) * 29 % 256);
  };
  QTemporaryDir dir;
  const std::string source = Path(dir, "photo.jpg");
  {
    QImage colour(kW, kH, QImage::Format_RGB32);
    for (int y = 0; y < kH; ++y) {
      auto* line = reinterpret_cast<QRgb*>(colour.scanLine(y));
      if (y % kTile != 0) {
        std::memcpy(line, colour.constScanLine(y - 1), static_cast<size_t>(kW) * 4);
        continue;
      }
      for (int x = 0; x < kW; ++x) line[x] = tileColour(x, y);
    }
    ASSERT_TRUE(colour.save(QString::fromStdString(source), "jpg", 95));
  }
  const std::string target = Path(dir, "photo.bmp");
  TScriptedUi ui;
  // The window is kept painted while the photo is read; an Escape meanwhile does not stop it.
  ui.PressEscape();
  TConversion c;
  ASSERT_TRUE(c.Run(source, target));
  ASSERT_EQ(c.Seen.size(), 1u);
  EXPECT_TRUE(c.Seen[0].Flags & PICTURE_GREY_SPACE);
  ExpectRisingProgress(ui.Progress(), 8);
  EXPECT_GE(ui.Polls(), 8);
  TBmpInfo info;
  int errorId = -1;
  ASSERT_TRUE(ReadBmpFileInfo(target, info, errorId));
  EXPECT_TRUE(CheckBmp8ForLayer(info, TPictureSize{kW, kH}, errorId)) << errorId;

  const QImage back = ReadBeyondTheLimit(target);
  ASSERT_EQ(back.size(), QSize(kW, kH));
  // Tile middles, also by the rows where one band of the read ends and the next begins.
  for (const int y : {8, 744, 750, 4494, 4500, 5992})
    for (const int x : {8, 3000, 7992}) {
      const int mid = y / kTile * kTile + kTile / 2;
      EXPECT_NEAR(qGray(back.pixel(x, mid)), ManagedGrey(tileColour(x, mid)), 2) << x << "," << mid;
    }
  // Every row as the whole picture, read at once and turned grey, gives it.
  const QImage whole = ReadBeyondTheLimit(source).convertToFormat(QImage::Format_Grayscale8);
  ASSERT_EQ(whole.size(), QSize(kW, kH));
  for (int y = 0; y < kH; ++y)
    ASSERT_EQ(std::memcmp(back.constScanLine(y), whole.constScanLine(y), kW), 0) << "row " << y;
}

// A format read whole (PNG) is turned grey in steps after decoding, as the whole picture turned
// grey at once, a palette picture through its palette.
TEST(GreyPictureConverter, ALargePictureReadWholeShowsItsProgressAndKeepsItsValues) {
  constexpr int kW = 1200, kH = 900;
  QImage colour(kW, kH, QImage::Format_RGB32);
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) colour.setPixel(x, y, qRgb(x % 256, y % 256, (x * y) % 256));
  const struct {
    const char* what;
    QImage picture;
  } cases[] = {
      {"colour", colour},
      {"palette", colour.convertToFormat(QImage::Format_Indexed8)},
  };
  QTemporaryDir dir;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string source = Path(dir, "large.png");
    ASSERT_TRUE(c.picture.save(QString::fromStdString(source), "png"));
    const std::string target = Path(dir, "large.bmp");
    TScriptedUi ui;
    TConversion conversion;
    ASSERT_TRUE(conversion.Run(source, target));
    ExpectRisingProgress(ui.Progress(), 8);
    const QImage back(QString::fromStdString(target));
    const QImage whole =
        QImage(QString::fromStdString(source)).convertToFormat(QImage::Format_Grayscale8);
    ASSERT_EQ(back.size(), QSize(kW, kH));
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; x += 7)
        ASSERT_EQ(qGray(back.pixel(x, y)), whole.constScanLine(y)[x]) << x << "," << y;
  }
}

TEST(GreyPictureConverter, AGreyPictureKeepsItsValues) {
  QTemporaryDir dir;
  QImage grey(5, 3, QImage::Format_Grayscale8);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 5; ++x) grey.scanLine(y)[x] = static_cast<uchar>(x * 50 + y);
  const std::string source = Path(dir, "grey.png");
  ASSERT_TRUE(grey.save(QString::fromStdString(source)));
  TConversion c;
  ASSERT_TRUE(c.Run(source, Path(dir, "grey.bmp")));
  const QImage back(QString::fromStdString(Path(dir, "grey.bmp")));
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 5; ++x) EXPECT_EQ(qGray(back.pixel(x, y)), x * 50 + y);
}

TEST(GreyPictureConverter, AnUnreadableSourceIsShownAsFailedAndNothingIsWritten) {
  QTemporaryDir dir;
  const std::string garbage = Path(dir, "bad.png");
  {
    QFile f(QString::fromStdString(garbage));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("\x89PNG\r\n\x1a\n truncated");
  }
  const std::string target = Path(dir, "bad.bmp");
  const std::pair<std::string, std::string> cases[] = {
      {garbage, "Unable to read image data"},
      {Path(dir, "none.png"), "No such file or directory"},
      {dir.path().toStdString(), "Is a directory"},
  };
  for (const auto& [source, reason] : cases) {
    SCOPED_TRACE(source);
    TConversion c;
    c.Accept = false;
    EXPECT_FALSE(c.Run(source, target));
    EXPECT_EQ(c.ErrorId, 0);
    ASSERT_EQ(c.Seen.size(), 1u);
    EXPECT_TRUE(c.Seen[0].Failed);
    EXPECT_EQ(c.Seen[0].Reason, reason);
    EXPECT_FALSE(std::filesystem::exists(target));
  }
}

TEST(GreyPictureConverter, APipeIsRefusedAtOnce) {
  QTemporaryDir dir;
  TNamedPipe pipe(Path(dir, "pipe.png"));
  ASSERT_TRUE(pipe.Made());
  TConversion c;
  c.Accept = false;
  bool converted = true;
  EXPECT_TRUE(pipe.ReturnsAtOnce([&] { converted = c.Run(pipe.Path, Path(dir, "p.bmp")); }));
  EXPECT_FALSE(converted);
}

TEST(GreyPictureConverter, ARefusedOrUnwritablePictureLeavesTheTargetAlone) {
  QTemporaryDir dir;
  QImage grey(4, 4, QImage::Format_Grayscale8);
  grey.fill(90);
  const std::string source = Path(dir, "g.png");
  ASSERT_TRUE(grey.save(QString::fromStdString(source)));
  TConversion refused;
  refused.Accept = false;
  EXPECT_FALSE(refused.Run(source, Path(dir, "g.bmp")));
  EXPECT_EQ(refused.ErrorId, 0);
  EXPECT_FALSE(std::filesystem::exists(Path(dir, "g.bmp")));
  TConversion unwritable;
  EXPECT_FALSE(unwritable.Run(source, Path(dir, "no/such/folder/g.bmp")));
  EXPECT_EQ(unwritable.ErrorId, MSG_CONVERTED_WRITE_FAILED);
}

TEST(GreyPictureConverter, InstalledItServesTheCore) {
  InstallGreyPictureConverter();
  EXPECT_NE(dynamic_cast<CQtGreyPictureConverter*>(&GreyPictureConverter()), nullptr);
  SetGreyPictureConverter(nullptr);
}

}  // namespace
