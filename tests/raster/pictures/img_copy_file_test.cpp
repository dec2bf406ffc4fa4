#include "raster/pictures/img_copy_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "raster/pictures/img_buf.h"
#include "support/file_contents.h"
#include "support/picture_files.h"
#include "support/temp_home.h"

namespace {

class ImgCopyFileTest : public ::testing::Test {
 protected:
  void SetUp() override { FillPixelOffsetTable(20240607); }

  // Maps a file into the buffer; the test fails when that does not work.
  void Attach(TImgBuf& buf, const std::string& path, bool writable) {
    auto file = TImgFile::Open(path, writable);
    ASSERT_TRUE(file);
    ASSERT_TRUE(buf.AttachFile(file));
  }

  TTempHome Home;
};

// The copy gives the file and the buffer that copying the source's file and attaching the copy
// gives: pictures with and without row padding, with bytes after the rows, one large enough
// to be written in several parts, each into a coded and a plain buffer.
TEST_F(ImgCopyFileTest, TheCopyIsWhatCopyingTheFileAndAttachingItGives) {
  struct Case {
    int width, height, tail;
  } cases[] = {{5, 3, 0}, {8, 4, 0}, {7, 5, 3}, {1100, 1001, 2}};
  for (const Case& c : cases) {
    for (const bool coded : {true, false}) {
      SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height) + " tail " +
                   std::to_string(c.tail) + (coded ? " coded" : " plain"));
      const std::string sourcePath = Home.Path + "/source.bmp";
      ASSERT_TRUE(WritePatternPicture(sourcePath, c.width, c.height));
      std::vector<uint8_t> bytes = ReadBytes(sourcePath);
      for (int i = 0; i < c.tail; ++i) bytes.push_back(static_cast<uint8_t>(0xA0 + i));
      ASSERT_TRUE(WriteBytes(sourcePath, bytes));
      TImgBuf source;
      Attach(source, sourcePath, true);

      const std::string freshPath = Home.Path + "/fresh.bmp";
      ASSERT_TRUE(WriteBytes(freshPath, bytes));
      TImgBuf fresh(coded);
      Attach(fresh, freshPath, true);

      const std::string workPath = Home.Path + "/work.bmp";
      ASSERT_TRUE(WritePatternPicture(workPath, 3, 2));
      TImgBuf work(coded);
      Attach(work, workPath, true);
      ASSERT_TRUE(CopyImgBufToFile(work, source, workPath));
      EXPECT_EQ(ReadBytes(workPath), ReadBytes(freshPath));
      EXPECT_EQ(work.IsOffsetCoded, coded ? 1 : 0);
      EXPECT_EQ(work.Width, fresh.Width);
      EXPECT_EQ(work.Height, fresh.Height);
      EXPECT_EQ(work.Stride, fresh.Stride);
      EXPECT_EQ(work.ViewSize, fresh.ViewSize);
      EXPECT_EQ(work.Pixels - work.ViewBase, fresh.Pixels - fresh.ViewBase);
      EXPECT_EQ(work.Palette != nullptr, fresh.Palette != nullptr);
      EXPECT_TRUE(work.IsAttached());
      EXPECT_EQ(work.File->Path(), workPath);
      EXPECT_EQ(work.MaskBuf, nullptr);
      for (int r = 0; r < c.height; r += 7)
        for (int x = 0; x < c.width; x += 3)
          ASSERT_EQ(work.GetPixel(static_cast<size_t>(r) * work.Stride + x), PatternPixel(r, x));
      // The buffer writes through to its file, as an attached one does.
      work.SetPixel(0, 77);
      fresh.SetPixel(0, 77);
      EXPECT_EQ(ReadBytes(workPath), ReadBytes(freshPath));
    }
  }
}

// The copy is readable and writable by its owner, and otherwise keeps the permissions of the
// file it replaces.
TEST_F(ImgCopyFileTest, TheCopyKeepsThePermissionsOfTheFileItReplaces) {
  const std::string sourcePath = Home.Path + "/source.bmp";
  ASSERT_TRUE(WritePatternPicture(sourcePath, 6, 4));
  TImgBuf source;
  Attach(source, sourcePath, true);
  const std::string workPath = Home.Path + "/work.bmp";
  ASSERT_TRUE(WritePatternPicture(workPath, 2, 2));
  ASSERT_EQ(chmod(workPath.c_str(), 0640), 0);
  TImgBuf work(true);
  ASSERT_TRUE(CopyImgBufToFile(work, source, workPath));
  struct stat st {};
  ASSERT_EQ(stat(workPath.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
}

// What it cannot copy faithfully it refuses: the buffer is left detached, the file at the path
// untouched, and no temporary file stays behind.
TEST_F(ImgCopyFileTest, ASourceItCannotCopyFaithfullyIsRefused) {
  const std::string sourcePath = Home.Path + "/source.bmp";
  ASSERT_TRUE(WritePatternPicture(sourcePath, 6, 4));
  const std::vector<uint8_t> sourceBytes = ReadBytes(sourcePath);
  const std::string workPath = Home.Path + "/work.bmp";
  ASSERT_TRUE(WritePatternPicture(workPath, 2, 2));
  const std::vector<uint8_t> workBytes = ReadBytes(workPath);

  TImgBuf work(true);
  TImgBuf unmapped;
  EXPECT_FALSE(CopyImgBufToFile(work, unmapped, workPath)) << "nothing mapped";
  EXPECT_FALSE(CopyImgBufToFile(work, work, workPath)) << "itself";

  TImgBuf readOnly;
  Attach(readOnly, sourcePath, false);
  EXPECT_FALSE(CopyImgBufToFile(work, readOnly, workPath)) << "a private mapping";

  TImgBuf source;
  Attach(source, sourcePath, true);
  EXPECT_FALSE(CopyImgBufToFile(work, source, sourcePath)) << "its own file";
  EXPECT_EQ(ReadBytes(sourcePath), sourceBytes);

  std::filesystem::resize_file(sourcePath, sourceBytes.size() + 1);
  EXPECT_FALSE(CopyImgBufToFile(work, source, workPath)) << "a file grown since it was mapped";

  EXPECT_FALSE(CopyImgBufToFile(work, source, Home.Path + "/missing/work.bmp"))
      << "a folder that is not there";
  EXPECT_FALSE(work.IsAttached());
  EXPECT_EQ(ReadBytes(workPath), workBytes);
  for (const auto& e : std::filesystem::directory_iterator(Home.Path))
    EXPECT_NE(e.path().extension(), ".tmp") << e.path();
}

}  // namespace
