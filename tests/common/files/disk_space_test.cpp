#include "common/files/disk_space.h"

#include <gtest/gtest.h>

TEST(GetDiskFreeMb, AnUnreadableDriveCountsAsPlentyOfSpace) {
  EXPECT_EQ(GetDiskFreeMb("/no/such/folder/anywhere"), 1048576u);
  EXPECT_EQ(GetDiskFreeMb(""), 1048576u);
  // Any real folder answers from its file system; a RAM-backed /dev/shm has less than 1 TB.
  EXPECT_LT(GetDiskFreeMb("/dev/shm"), 1048576u * 1024u);
}

TEST(GetDiskSectorSize, FileSystemBlockOfThePathOrItsFolder) {
  const uint32_t tmp = GetDiskSectorSize("/tmp");
  EXPECT_GT(tmp, 0u);
  // A file still to be made is on the file system of the folder it goes into.
  EXPECT_EQ(GetDiskSectorSize("/tmp/no-such-file-yet.kwv"), tmp);
  EXPECT_EQ(GetDiskSectorSize("/tmp/no/such/folders/file.kwv"), tmp);
  EXPECT_EQ(GetDiskSectorSize(""), 0u);
  EXPECT_EQ(GetDiskSectorSize("relative-name"), 0u);
}
