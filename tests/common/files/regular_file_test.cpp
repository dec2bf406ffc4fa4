/*
 * Checks that files are opened, read and created only when the path leads to a regular file, and
 * that anything else is refused without waiting. Real files, folders, links and named pipes are
 * made in a temporary folder for each test. One table runs the same entries through several
 * readers, so that they all refuse alike. The other tests look at the errno of a refusal, at
 * ordinary reading and writing, and at what creating a stream does to a file that exists.
 */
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

// Name labels the failure messages, since the same checks run for each reader.
struct TReaderCase {
  const char* Name;
  TReader Read;
};

bool OpensForReading(const std::string& path) {
  const int fd = OpenRegularFile(path, false);
  if (fd >= 0) close(fd);
  return fd >= 0;
}

// Opening for writing does not empty the file, so the good picture is still whole for the readers
// that come after this one in the table.
bool OpensForWriting(const std::string& path) {
  const int fd = OpenRegularFile(path, true);
  if (fd >= 0) close(fd);
  return fd >= 0;
}

bool ReadsBmpInfo(const std::string& path) {
  TBmpInfo info;
  int errorId = 0;
  const bool ok = ReadBmpFileInfo(path, info, errorId);
  // The error id must agree with the result: 0 on success, and the same "not a bitmap" id whether
  // the path is a folder, a pipe or missing.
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
  // Without a real pipe the checks below would pass as for a missing file and prove nothing.
  ASSERT_TRUE(pipe.Made());

  for (const TReaderCase& r : kReaders) {
    EXPECT_TRUE(r.Read(good)) << r.Name;
    EXPECT_FALSE(r.Read(folder)) << r.Name;
    EXPECT_FALSE(r.Read(dir.File("missing.bmp"))) << r.Name;
    // Starts as true so that the check below fails if the reader did not get as far as returning
    // its refusal.
    bool took = true;
    // A plain open of a pipe for reading blocks until some process opens it for writing, and none
    // does here.
    EXPECT_TRUE(pipe.ReturnsAtOnce([&] { took = r.Read(pipe.Path); })) << r.Name;
    EXPECT_FALSE(took) << r.Name;
  }
}

TEST(RegularFile, TheRefusalSaysWhatTheEntryIs) {
  TTempFolder dir;
  TNamedPipe pipe(dir.File("x.bmp"));
  ASSERT_TRUE(pipe.Made());
  // The errno must be the same for reading and for writing. A device such as /dev/null is refused
  // like a pipe, although it could be opened.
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
      // Cleared first, so that a value left by an earlier call cannot pass for this one's.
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
  // One byte more than is read, so the text stays terminated for the comparison.
  char buf[4] = {};
  EXPECT_EQ(read(fd, buf, 3), 3);
  EXPECT_STREQ(buf, "abc");
  // The read left the position at 3, so this byte lands after "abc" and the size becomes 4.
  EXPECT_EQ(write(fd, "d", 1), 1);
  close(fd);
  EXPECT_EQ(GetFileSize64(path), 4);
  const int ro = OpenRegularFile(path, false);
  ASSERT_GE(ro, 0);
  EXPECT_EQ(write(ro, "e", 1), -1);  // opened for reading only
  close(ro);
}

TEST(RegularFile, AWorkingFileIsMadeOrEmptiedButNeverThroughALinkOrAPipe) {
  TTempFolder dir;
  const std::string target = dir.File("target");
  std::ofstream(target, std::ios::binary) << "kept";
  const std::string link = dir.File("link");
  std::filesystem::create_symlink(target, link);
  TNamedPipe pipe(dir.File("pipe"));
  ASSERT_TRUE(pipe.Made());
  const struct {
    std::string Path;
    // 0 marks the pipe, whose errno depends on the mode.
    int Errno;
  } refused[] = {{link, ELOOP}, {dir.Path, EISDIR}, {pipe.Path, 0}};
  for (const auto& c : refused) {
    // Both modes empty an existing file, one opening it for writing alone and the other for
    // reading as well.
    for (const char* mode : {"wb", "w+b"}) {
      errno = 0;
      std::FILE* f = nullptr;
      EXPECT_TRUE(pipe.ReturnsAtOnce([&] { f = CreateRegularFileStream(c.Path, mode); }));
      EXPECT_EQ(f, nullptr) << c.Path;
      // A pipe opened for writing alone has no reader (ENXIO); for both, it is no file (EINVAL).
      if (c.Errno != 0) {
        EXPECT_EQ(errno, c.Errno) << c.Path << " " << mode;
      } else {
        EXPECT_TRUE(errno == ENXIO || errno == EINVAL) << mode << " " << errno;
      }
      if (f) std::fclose(f);
    }
  }
  std::string kept;
  // The link's target still has its text, so the refusal came before anything was emptied.
  ASSERT_TRUE(ReadRegularFile(target, kept));
  EXPECT_EQ(kept, "kept");
  // An existing file is emptied and written; a new one made.
  for (const std::string& path : {target, dir.File("new")}) {
    std::FILE* f = CreateRegularFileStream(path, "wb");
    ASSERT_NE(f, nullptr);
    EXPECT_GE(std::fputs("ab", f), 0);
    EXPECT_EQ(std::fclose(f), 0);
    std::string bytes;
    ASSERT_TRUE(ReadRegularFile(path, bytes));
    EXPECT_EQ(bytes, "ab");
  }
}

TEST(RegularFile, AWholeFileIsReadWithinItsLimit) {
  TTempFolder dir;
  const std::string path = dir.File("f");
  std::ofstream(path, std::ios::binary) << "12345";
  std::string bytes;
  // The limit is inclusive: 5 bytes pass a limit of 5 and fail a limit of 4 with EFBIG.
  EXPECT_TRUE(ReadRegularFile(path, bytes, 5));
  EXPECT_EQ(bytes, "12345");
  errno = 0;
  EXPECT_FALSE(ReadRegularFile(path, bytes, 4));
  EXPECT_EQ(errno, EFBIG);
  EXPECT_FALSE(ReadRegularFile(dir.File("missing"), bytes));
  EXPECT_EQ(errno, ENOENT);
}
