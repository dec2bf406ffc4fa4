#include "raster/pictures/img_file.h"

#include <gtest/gtest.h>

#include <filesystem>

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
