/*
 * Checks two path queries against real files in a temporary folder: existence, which also holds
 * for a folder, and a 64-bit size, which is -1 when there is no file to measure.
 */
#include "common/files/file_info.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "support/temp_home.h"

TEST(FileInfo, ExistenceAndSizeOfFilesAndOtherEntries) {
  TTempHome home;
  const std::string file = home.Path + "/f.bin";
  const std::string empty = home.Path + "/empty.bin";
  std::ofstream(file, std::ios::binary) << std::string(5000, 'x');
  std::ofstream(empty, std::ios::binary).flush();

  EXPECT_TRUE(FileExists(file));
  EXPECT_TRUE(FileExists(home.Path));
  EXPECT_FALSE(FileExists(home.Path + "/none"));
  EXPECT_FALSE(FileExists(""));

  EXPECT_EQ(GetFileSize64(file), 5000);
  EXPECT_EQ(GetFileSize64(empty), 0);
  EXPECT_EQ(GetFileSize64(home.Path + "/none"), -1);
  EXPECT_EQ(GetFileSize64(home.Path), -1);  // a folder has no file size
}

TEST(FileInfo, SizeBeyondFourGigabytes) {
  TTempHome home;
  const std::string file = home.Path + "/sparse.bin";
  std::ofstream(file, std::ios::binary).flush();
  // 5 * 2^30 + 3 is 5368709123; cut to 32 bits it would read 1073741827, so a narrowed size cannot
  // pass.
  const auto size = (std::uintmax_t{5} << 30) + 3;
  std::error_code ec;
  std::filesystem::resize_file(file, size, ec);
  if (ec) GTEST_SKIP() << "no sparse files here: " << ec.message();
  EXPECT_EQ(GetFileSize64(file), static_cast<int64_t>(size));
}
