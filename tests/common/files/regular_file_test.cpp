#include "common/files/regular_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>

#include "common/files/file_info.h"
#include "common/pictures/bmp_info.h"
#include "support/bmp_bytes.h"
#include "support/named_pipe.h"
#include "support/temp_folder.h"

namespace {

// Whether the reader took the file at path.
using TReader = std::function<bool(const std::string& path)>;

struct TReaderCase {
  const char* Name;
  TReader Read;
};

bool OpensForReading(const std::string& path) {
  const int fd = OpenRegularFile(path, false);
  if (fd >= 0) close(fd);
  return fd >= 0;
}

bool OpensForWriting(const std::string& path) {
  const int fd = OpenRegularFile(path, true);
  if (fd >= 0) close(fd);
  return fd >= 0;
}

bool ReadsBmpInfo(const std::string& path) {
  TBmpInfo info;
  int errorId = 0;
  const bool ok = ReadBmpFileInfo(path, info, errorId);
  EXPECT_EQ(errorId, ok ? 0 : BMP_NOT_A_BITMAP_MSG) << path;
  return ok;
}

const TReaderCase kReaders[] = {
    {"OpenRegularFile for reading", OpensForReading},
    {"OpenRegularFile for writing", OpensForWriting},
    {"GetFileSize64", [](const std::string& p) { return GetFileSize64(p) >= 0; }},
    {"ReadBmpFileInfo", ReadsBmpInfo},
};

}  // namespace

TEST(RegularFile, APictureIsReadAndAPipeOrAFolderRefusedAtOnce) {
  TTempFolder dir;
  const std::string good = dir.File("good.bmp");
  const std::vector<uint8_t> bytes = MakeBmp({.Width = 3, .Height = 2});
  std::ofstream(good, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
  const std::string folder = dir.File("folder.bmp");
  std::filesystem::create_directory(folder);
  TNamedPipe pipe(dir.File("x.bmp"));
  ASSERT_TRUE(pipe.Made());

  for (const TReaderCase& r : kReaders) {
    EXPECT_TRUE(r.Read(good)) << r.Name;
    EXPECT_FALSE(r.Read(folder)) << r.Name;
    EXPECT_FALSE(r.Read(dir.File("missing.bmp"))) << r.Name;
    bool took = true;
    EXPECT_TRUE(pipe.ReturnsAtOnce([&] { took = r.Read(pipe.Path); })) << r.Name;
    EXPECT_FALSE(took) << r.Name;
  }
}

TEST(RegularFile, TheRefusalSaysWhatTheEntryIs) {
  TTempFolder dir;
  TNamedPipe pipe(dir.File("x.bmp"));
  ASSERT_TRUE(pipe.Made());
  const struct {
    std::string Path;
    int Errno;
  } cases[] = {
      {dir.Path, EISDIR},
      {pipe.Path, EINVAL},
      {"/dev/null", EINVAL},
      {dir.File("missing"), ENOENT},
  };
  for (const auto& c : cases) {
    for (bool writable : {false, true}) {
      errno = 0;
      EXPECT_EQ(OpenRegularFile(c.Path, writable), -1) << c.Path;
      EXPECT_EQ(errno, c.Errno) << c.Path << " " << writable;
    }
  }
}

TEST(RegularFile, AnOpenedFileReadsAndWritesAsUsual) {
  TTempFolder dir;
  const std::string path = dir.File("f.bin");
  std::ofstream(path, std::ios::binary) << "abc";
  const int fd = OpenRegularFile(path, true);
  ASSERT_GE(fd, 0);
  char buf[4] = {};
  EXPECT_EQ(read(fd, buf, 3), 3);
  EXPECT_STREQ(buf, "abc");
  EXPECT_EQ(write(fd, "d", 1), 1);
  close(fd);
  EXPECT_EQ(GetFileSize64(path), 4);
  const int ro = OpenRegularFile(path, false);
  ASSERT_GE(ro, 0);
  EXPECT_EQ(write(ro, "e", 1), -1);  // opened for reading only
  close(ro);
}
