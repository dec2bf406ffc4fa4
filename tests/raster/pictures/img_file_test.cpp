#include "raster/pictures/img_file.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>

#include "support/file_contents.h"
#include "support/named_pipe.h"
#include "support/picture_files.h"
#include "support/temp_folder.h"

// A picture is opened for reading or for reading and writing; a folder, a device or a named
// pipe is no picture file and is refused at once, whichever way it is asked for.
TEST(ImgFile, OnlyARegularFileOpens) {
  TTempFolder dir;
  const std::string good = dir.File("good.bmp");
  ASSERT_TRUE(WritePatternPicture(good, 5, 3));
  const std::string folder = dir.File("folder.bmp");
  std::filesystem::create_directory(folder);
  TNamedPipe pipe(dir.File("x.bmp"));
  ASSERT_TRUE(pipe.Made());

  for (bool writable : {false, true}) {
    const auto file = TImgFile::Open(good, writable);
    ASSERT_TRUE(file) << writable;
    EXPECT_EQ(file->IsWritable(), writable);
    EXPECT_EQ(file->Length(), 1078 + 8 * 3);
    for (const std::string& refused : {folder, std::string("/dev/null"), dir.File("none.bmp")})
      EXPECT_FALSE(TImgFile::Open(refused, writable)) << refused << " " << writable;
    std::unique_ptr<TImgFile> opened;
    EXPECT_TRUE(pipe.ReturnsAtOnce([&] { opened = TImgFile::Open(pipe.Path, writable); }));
    EXPECT_FALSE(opened) << writable;
  }
}

TEST(ImgFile, AWorkingFileIsNeverMadeThroughALinkOrAPipe) {
  TTempFolder dir;
  const std::string target = dir.File("target.bmp");
  ASSERT_TRUE(WriteText(target, "kept"));
  const std::string link = dir.File("work.kwv");
  std::filesystem::create_symlink(target, link);
  errno = 0;
  EXPECT_EQ(TImgFile::Create(link), nullptr);
  EXPECT_EQ(errno, ELOOP);
  EXPECT_EQ(ReadText(target), "kept");
  TNamedPipe pipe(dir.File("pipe.kwv"));
  ASSERT_TRUE(pipe.Made());
  EXPECT_TRUE(pipe.ReturnsAtOnce([&] { EXPECT_EQ(TImgFile::Create(pipe.Path), nullptr); }));
  auto made = TImgFile::Create(dir.File("new.kwv"));
  ASSERT_NE(made, nullptr);
  EXPECT_TRUE(made->Write("ab", 2));
}

TEST(ImgFile, AFileMadeBesideTakesItsNameOnlyWhenPutInPlace) {
  TTempFolder dir;
  const std::string path = dir.File("layer.bmp");
  ASSERT_TRUE(WriteText(path, "old"));
  {
    auto file = TImgFile::CreateBeside(path);
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->Path(), path);
    ASSERT_TRUE(file->Write("new", 3));
    EXPECT_EQ(ReadText(path), "old");
    EXPECT_EQ(TempFilesBeside(path).size(), 1u);
  }
  // Dropped without being put in place: the old file stays and nothing else.
  EXPECT_EQ(ReadText(path), "old");
  EXPECT_TRUE(TempFilesBeside(path).empty());
  {
    auto file = TImgFile::CreateBeside(path);
    ASSERT_NE(file, nullptr);
    ASSERT_TRUE(file->Write("new", 3));
    ASSERT_TRUE(file->PutInPlace());
    EXPECT_TRUE(file->PutInPlace());
  }
  EXPECT_EQ(ReadText(path), "new");
  EXPECT_TRUE(TempFilesBeside(path).empty());

  // A link at the name is refused when the file is made, and when it appears before the file
  // is put in place.
  const std::string target = dir.File("elsewhere.bmp");
  ASSERT_TRUE(WriteText(target, "kept"));
  const std::string link = dir.File("linked.bmp");
  std::filesystem::create_symlink(target, link);
  errno = 0;
  EXPECT_EQ(TImgFile::CreateBeside(link), nullptr);
  EXPECT_EQ(errno, ELOOP);
  const std::string later = dir.File("later.bmp");
  {
    auto file = TImgFile::CreateBeside(later);
    ASSERT_NE(file, nullptr);
    std::filesystem::create_symlink(target, later);
    errno = 0;
    EXPECT_FALSE(file->PutInPlace());
    EXPECT_EQ(errno, ELOOP);
  }
  EXPECT_EQ(ReadText(target), "kept");
  EXPECT_TRUE(std::filesystem::is_symlink(later));
  EXPECT_TRUE(TempFilesBeside(later).empty());
}
