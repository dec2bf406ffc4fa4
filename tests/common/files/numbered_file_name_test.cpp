/*
 * Checks the choice of the next numbered file name in the data folder, which depends on the files
 * already there and on a counter the caller keeps. Each test works in its own TTempHome and takes
 * numbers by creating empty files. A successful call changes both the name and the counter, so
 * later calls in a test start from where the earlier one ended.
 */
#include "common/files/numbered_file_name.h"

#include <gtest/gtest.h>

#include <fstream>

#include "common/files/data_folder.h"
#include "support/temp_home.h"

namespace {

void TouchEmpty(const std::string& path) { std::ofstream(path).flush(); }

}  // namespace

TEST(MakeNumberedFileName, TakesTheNextFreeNumberAfterTheCounter) {
  TTempHome home;
  int counter = 0;
  std::string name;
  ASSERT_TRUE(MakeNumberedFileName(".kwl", "doc", name, counter));
  EXPECT_EQ(name, GetDataPath("doc0001.kwl"));
  EXPECT_EQ(counter, 1);

  TouchEmpty(GetDataPath("doc0002.kwl"));
  TouchEmpty(GetDataPath("doc0003.kwl"));
  // The counter is 1 here, so 0002 and 0003 are tried, found taken and passed over.
  ASSERT_TRUE(MakeNumberedFileName(".kwl", "doc", name, counter));
  EXPECT_EQ(name, GetDataPath("doc0004.kwl"));
  EXPECT_EQ(counter, 4);

  // Other prefixes and suffixes do not count as taken.
  counter = 1;
  ASSERT_TRUE(MakeNumberedFileName(".bmp", "doc", name, counter));
  EXPECT_EQ(name, GetDataPath("doc0002.bmp"));
}

TEST(MakeNumberedFileName, WrapsPast9999ToTheFreeNumbersBelow) {
  TTempHome home;
  TouchEmpty(GetDataPath("w0000.x"));
  int counter = 9999;
  std::string name;
  // After 9999 the search goes on at 0000, which is taken, and settles on 0001.
  ASSERT_TRUE(MakeNumberedFileName(".x", "w", name, counter));
  EXPECT_EQ(name, GetDataPath("w0001.x"));
  EXPECT_EQ(counter, 1);

  counter = 9998;
  ASSERT_TRUE(MakeNumberedFileName(".x", "w", name, counter));
  EXPECT_EQ(name, GetDataPath("w9999.x"));
  EXPECT_EQ(counter, 9999);
}

TEST(MakeNumberedFileName, FailsWhenEveryNumberIsTaken) {
  TTempHome home;
  for (int i = 0; i < 10000; ++i) {
    char name[32];
    std::snprintf(name, sizeof name, "f%04d.t", i);
    TouchEmpty(GetDataPath(name));
  }
  int counter = 4321;
  std::string name = "previous";
  // A failed search empties the name but leaves the counter alone.
  EXPECT_FALSE(MakeNumberedFileName(".t", "f", name, counter));
  EXPECT_EQ(name, "");
  EXPECT_EQ(counter, 4321);

  std::remove(GetDataPath("f4000.t").c_str());
  // From 4321 the search must wrap round to reach 4000.
  EXPECT_TRUE(MakeNumberedFileName(".t", "f", name, counter));
  EXPECT_EQ(name, GetDataPath("f4000.t"));
  EXPECT_EQ(counter, 4000);
}
