/*
 * Checks that a vector path survives saving and loading, and pins the bytes in between: a
 * little-endian count, two floats per point, then one type byte per point. SaveVecPath takes a
 * file name while ReadVecPath takes an open descriptor, so the fixture's Read joins the two. Both
 * return 1 on success and 0 on failure, and the failure tests also look at what is left behind, on
 * disk after a save and in the holder after a read.
 */
#include "document/vectors/kvx_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <limits>

#include "common/files/le_bytes.h"
#include "support/file_contents.h"
#include "support/full_disk.h"
#include "support/temp_folder.h"

namespace {

class KvxFile : public ::testing::Test {
 protected:
  // Reads the file through an open descriptor as the layer loader does.
  int Read(const std::string& path, std::shared_ptr<TVecPath>& holder) {
    // The descriptor is opened and closed here, so ReadVecPath only borrows it.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    EXPECT_GE(fd, 0);
    const int res = ReadVecPath(holder, fd);
    ::close(fd);
    return res;
  }
  static std::string Le32(int32_t v) {
    uint8_t b[4];
    PutLe32(b, v);
    return std::string(reinterpret_cast<char*>(b), 4);
  }
  // Copies the bits of the float instead of converting its value: 1.5f is 0x3FC00000 and is stored
  // as the bytes 00 00 C0 3F.
  static std::string Le32f(float v) {
    uint32_t u;
    std::memcpy(&u, &v, 4);
    return Le32(static_cast<int32_t>(u));
  }
  std::string File(const std::string& name) const { return Folder.File(name); }

  TTempFolder Folder;
};

TEST_F(KvxFile, RoundTripKeepsEveryPointAndType) {
  TVecPath p;
  p.points = {{0, 0}, {1234.5f, -0.25f}, {-1e6f, 3.0e-7f}, {42, 42}, {7, -8}, {0.1f, 0.2f}};
  // Values such as 0x83 and 0x21 have bits above the basic type. They must come back unchanged, so
  // the whole byte is stored, not a masked type.
  p.types = {0, 1, 3, 3, 0x83, 0x21};
  p.fillMode = TFillMode::Winding;
  ASSERT_EQ(SaveVecPath(&p, File("a.kvx")), 1);
  // Each point takes 8 bytes of coordinates and 1 type byte, and the count takes 4, which makes 58
  // bytes for six points.
  EXPECT_EQ(std::filesystem::file_size(File("a.kvx")), 9u * 6 + 4);

  auto holder = std::make_shared<TVecPath>();
  ASSERT_EQ(Read(File("a.kvx"), holder), 1);
  ASSERT_TRUE(holder);
  EXPECT_EQ(holder->points, p.points);
  EXPECT_EQ(holder->types, p.types);
  // The file keeps no fill mode.
  EXPECT_EQ(holder->fillMode, TFillMode::Alternate);
}

TEST_F(KvxFile, LayoutIsCountThenPointsThenTypes) {
  TVecPath p;
  p.points = {{1.5f, -2}, {3, 4}};
  p.types = {0, 0x81};
  ASSERT_EQ(SaveVecPath(&p, File("b.kvx")), 1);
  // The type bytes are given with an explicit length because the first one is zero and would
  // otherwise end the string.
  const std::string expected = Le32(2) + Le32f(1.5f) + Le32f(-2) + Le32f(3) + Le32f(4) +
                               std::string("\x00\x81", 2);
  EXPECT_EQ(ReadText(File("b.kvx")), expected);
}

// A path without points is valid, not a failure: the reader returns 1 and creates the path object
// even though the holder starts null.
TEST_F(KvxFile, EmptyPathIsFourBytes) {
  const TVecPath empty;
  ASSERT_EQ(SaveVecPath(&empty, File("e.kvx")), 1);
  EXPECT_EQ(ReadText(File("e.kvx")), Le32(0));
  std::shared_ptr<TVecPath> holder;
  ASSERT_EQ(Read(File("e.kvx"), holder), 1);
  ASSERT_TRUE(holder);
  EXPECT_TRUE(holder->points.empty());
  EXPECT_TRUE(holder->types.empty());
}

TEST_F(KvxFile, SaveFailuresLeaveNoNewFileAndKeepTheOldOne) {
  EXPECT_EQ(SaveVecPath(nullptr, File("none.kvx")), 0);
  EXPECT_FALSE(std::filesystem::exists(File("none.kvx")));

  TVecPath mismatched;
  mismatched.points = {{0, 0}, {1, 1}};
  // Two points with one type have no valid layout, so the save must refuse before it creates a
  // file.
  mismatched.types = {0};
  EXPECT_EQ(SaveVecPath(&mismatched, File("none.kvx")), 0);
  EXPECT_FALSE(std::filesystem::exists(File("none.kvx")));

  TVecPath p;
  p.points = {{0, 0}};
  p.types = {0};
  EXPECT_EQ(SaveVecPath(&p, File("missing/folder.kvx")), 0);

  // A failed rewrite (the disk takes no more data) keeps the earlier file whole.
  const std::string keep = File("full.kvx");
  // The old content is a valid empty path. The refused save would have begun with a count of 1, so
  // even a partial overwrite shows in the comparison.
  WriteText(keep, Le32(0));
  {
    const TFullDisk full;
    EXPECT_EQ(SaveVecPath(&p, keep), 0);
  }
  EXPECT_EQ(ReadText(keep), Le32(0));
}

TEST_F(KvxFile, MalformedFilesAreRefusedAndLeaveTheHolderEmpty) {
  // Nine bytes, the exact data for a count of 1. The cases below add to it, cut it or pair it with
  // a wrong count.
  const std::string onePoint = Le32f(1) + Le32f(2) + std::string("\x00", 1);
  // 954437177 × 9 + 4 wraps to 5 in 32 bits: a five-byte file must not pass for that count.
  const int32_t wrapsToFive = 954437177;
  // 954437177 × 9 + 4 is 8589934597, which is 5 more than twice 2^32. Only a size computed in more
  // than 32 bits tells this count from a real one.
  ASSERT_EQ(static_cast<uint32_t>(9u * static_cast<uint32_t>(wrapsToFive) + 4u), 5u);
  const struct {
    const char* what;
    std::string data;
  } cases[] = {
      {"empty file", ""},
      {"truncated count", std::string("\x01\x00", 2)},
      {"length 9N + 3", Le32(1) + onePoint.substr(0, 8)},
      {"length 9N + 5", Le32(1) + onePoint + "x"},
      {"points without types", Le32(1) + Le32f(1) + Le32f(2)},
      {"negative count", Le32(-1) + onePoint},
      {"count wrapping in 32 bits", Le32(wrapsToFive) + "z"},
      {"huge count", Le32(std::numeric_limits<int32_t>::max()) + onePoint},
      {"count of zero with data", Le32(0) + onePoint},
      {"NaN coordinate",
       Le32(1) + Le32f(std::numeric_limits<float>::quiet_NaN()) + Le32f(0) + std::string(1, '\0')},
      {"infinite coordinate",
       Le32(1) + Le32f(0) + Le32f(-std::numeric_limits<float>::infinity()) + std::string(1, '\0')},
  };
  for (const auto& c : cases) {
    WriteText(File("bad.kvx"), c.data);
    // The holder starts with a valid path, so finding it null proves that a refused read drops the
    // old content and does not just leave the holder alone.
    auto holder = std::make_shared<TVecPath>();
    holder->points = {{5, 5}};
    holder->types = {0};
    EXPECT_EQ(Read(File("bad.kvx"), holder), 0) << c.what;
    EXPECT_FALSE(holder) << c.what;
  }
}

TEST_F(KvxFile, UnreadableDescriptorIsRefused) {
  auto holder = std::make_shared<TVecPath>();
  EXPECT_EQ(ReadVecPath(holder, -1), 0);
  EXPECT_FALSE(holder);
  // A folder opens but does not read.
  const int fd = ::open(Folder.Path.c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(fd, 0);
  // The holder is already null from the read above, so only the result is checked here.
  EXPECT_EQ(ReadVecPath(holder, fd), 0);
  ::close(fd);
}

TEST_F(KvxFile, SnapshotReplacesTheUndoPictureWithThePath) {
  WriteText(File("imgu03.kwv"), "picture");
  // A null path fails without touching the picture: the old undo file may go only once its
  // replacement has been written.
  EXPECT_EQ(SaveVecLyrSnapshot(nullptr, File("imgu03.kwv"), File("imgxu.kwv")), 0);
  EXPECT_TRUE(std::filesystem::exists(File("imgu03.kwv")));
  EXPECT_FALSE(std::filesystem::exists(File("imgxu.kwv")));

  TVecPath p;
  p.points = {{0, 0}, {9, 9}};
  p.types = {0, 1};
  EXPECT_EQ(SaveVecLyrSnapshot(&p, File("imgu03.kwv"), File("imgxu.kwv")), 1);
  EXPECT_FALSE(std::filesystem::exists(File("imgu03.kwv")));
  std::shared_ptr<TVecPath> holder;
  ASSERT_EQ(Read(File("imgxu.kwv"), holder), 1);
  EXPECT_EQ(holder->points, p.points);
}

}  // namespace
