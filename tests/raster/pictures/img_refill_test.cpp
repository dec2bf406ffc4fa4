#include "raster/pictures/img_refill.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>

#include "raster/pictures/img_buf.h"
#include "support/file_contents.h"
#include "support/picture_files.h"
#include "support/temp_home.h"

namespace {

constexpr int REFILL_W = 5, REFILL_H = 3, REFILL_STRIDE = 8;

class ImgRefillTest : public ::testing::Test {
 protected:
  void SetUp() override { FillPixelOffsetTable(20240607); }

  std::string MakePicture(const std::string& name, int w = REFILL_W, int h = REFILL_H) {
    const std::string path = Home.Path + "/" + name;
    EXPECT_TRUE(WritePatternPicture(path, w, h));
    return path;
  }

  // Maps a file into the buffer; the test fails when that does not work.
  void Attach(TImgBuf& buf, const std::string& path, bool writable) {
    auto file = TImgFile::Open(path, writable);
    ASSERT_TRUE(file);
    ASSERT_TRUE(buf.AttachFile(file));
  }

  TTempHome Home;
};

// A refill writes the source's file over the buffer's own file in place, with the pixels coded,
// as copying the file and attaching it again would; anything it cannot do safely it refuses,
// leaving the buffer as it was.
TEST_F(ImgRefillTest, ARefillWritesTheSourceInPlaceOnlyWhereThatIsSafe) {
  const std::string sourcePath = Home.Path + "/source.bmp";
  ASSERT_TRUE(WritePicture(sourcePath, REFILL_W, REFILL_H, [](int c, int r) { return static_cast<uint8_t>(200 - c - r * 9); }));
  TImgBuf source;
  Attach(source, sourcePath, true);

  // The expected result: the source's file copied and attached afresh.
  const std::string freshPath = Home.Path + "/fresh.bmp";
  ASSERT_TRUE(WriteBytes(freshPath, ReadBytes(sourcePath)));
  {
    TImgBuf fresh(true);
    Attach(fresh, freshPath, true);
  }
  const std::vector<uint8_t> expected = ReadBytes(freshPath);

  const std::string workPath = MakePicture("work.bmp");
  TImgBuf work(true);
  Attach(work, workPath, true);
  TImgBuf mask;
  Attach(mask, MakePicture("mask.bmp"), true);
  const TMaskState owner{1, 0};
  ASSERT_TRUE(work.SetMask(&mask, &owner));
  uint8_t* const pixels = work.Pixels;
  ASSERT_TRUE(RefillImgBuf(work, source));
  EXPECT_EQ(work.Pixels, pixels);
  EXPECT_EQ(work.MaskBuf, nullptr);
  EXPECT_EQ(ReadBytes(workPath), expected);
  for (int r = 0; r < REFILL_H; ++r)
    for (int c = 0; c < REFILL_W; ++c) EXPECT_EQ(work.GetPixel(r * REFILL_STRIDE + c), 200 - c - r * 9);

  // A plain buffer takes the bytes as they are.
  TImgBuf plain;
  const std::string plainPath = MakePicture("plain.bmp");
  Attach(plain, plainPath, true);
  ASSERT_TRUE(RefillImgBuf(plain, source));
  EXPECT_EQ(ReadBytes(plainPath), ReadBytes(sourcePath));

  TImgBuf sharer;
  const struct {
    const char* what;
    std::function<void(TImgBuf& buf, const std::string& path)> spoil;
  } refusals[] = {
      {"another size", [&](TImgBuf& buf, const std::string& path) {
         buf.AttachFile(nullptr);
         ASSERT_TRUE(WritePatternPicture(path, REFILL_W + 4, REFILL_H));
         Attach(buf, path, true);
       }},
      {"a file replaced at its name", [&](TImgBuf&, const std::string& path) {
         const std::string other = path + ".new";
         ASSERT_TRUE(WritePatternPicture(other, REFILL_W, REFILL_H));
         std::rename(other.c_str(), path.c_str());
       }},
      {"a file cut short", [&](TImgBuf&, const std::string& path) {
         ASSERT_EQ(truncate(path.c_str(), 1078), 0);
       }},
      {"a mapping another buffer shares",
       [&](TImgBuf& buf, const std::string&) { sharer.ShareFrom(buf); }},
      {"a user's picture", [&](TImgBuf& buf, const std::string& path) {
         buf.AttachFile(nullptr);
         Attach(buf, path, false);
       }},
  };
  for (const auto& r : refusals) {
    SCOPED_TRACE(r.what);
    const std::string path = MakePicture("spoilt.bmp");
    TImgBuf buf(true);
    Attach(buf, path, true);
    r.spoil(buf, path);
    const uint8_t* const before = buf.Pixels;
    const int width = buf.Width;
    EXPECT_FALSE(RefillImgBuf(buf, source));
    EXPECT_EQ(buf.Pixels, before);
    EXPECT_EQ(buf.Width, width);
  }

  // A source whose file was cut short since it was mapped is not read.
  const std::vector<uint8_t> workBefore = ReadBytes(workPath);
  ASSERT_EQ(truncate(sourcePath.c_str(), 1078 + REFILL_STRIDE), 0);
  EXPECT_FALSE(RefillImgBuf(work, source));
  EXPECT_EQ(ReadBytes(workPath), workBefore);
}

}  // namespace
