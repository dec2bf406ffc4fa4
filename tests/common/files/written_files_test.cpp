// The record of the files the program wrote: a file stays the program's while it is as it was
// written, under whatever name it is reached; a changed, replaced or never written file is the
// user's; a damaged record remembers nothing and is written whole again.

#include "common/files/written_files.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "support/file_contents.h"
#include "support/temp_home.h"

namespace {

class WrittenFiles : public ::testing::Test {
 protected:
  std::string Program(const std::string& name, const std::string& text = "G0 X0\r\nM30\r\n") {
    const std::string path = Home.File(name);
    EXPECT_TRUE(WriteText(path, text));
    return path;
  }
  TTempHome Home;
};

TEST_F(WrittenFiles, AFileIsTheProgramsUntilItChanges) {
  const std::string tap = Program("part.tap");
  const std::string other = Program("other.tap");
  EXPECT_FALSE(IsWrittenFile(tap));
  ASSERT_TRUE(RememberWrittenFile(tap));
  EXPECT_TRUE(IsWrittenFile(tap));
  EXPECT_FALSE(IsWrittenFile(other));
  // Reached through another name of its folder, it is the same file.
  std::filesystem::create_directory(Home.File("sub"));
  EXPECT_TRUE(IsWrittenFile(Home.File("sub/../part.tap")));

  // Edited by hand to the same length: only its time tells.
  struct timespec times[2] = {{0, UTIME_OMIT}, {1000000000, 0}};
  ASSERT_EQ(::utimensat(AT_FDCWD, tap.c_str(), times, 0), 0);
  EXPECT_FALSE(IsWrittenFile(tap));
  // Written again and remembered again: the program's once more, without a second entry.
  ASSERT_TRUE(RememberWrittenFile(tap));
  EXPECT_TRUE(IsWrittenFile(tap));
  const std::string record = ReadText(WrittenFilesPath());
  EXPECT_EQ(record.find(tap), record.rfind(tap));

  // Longer or shorter, or another file moved onto the name.
  ASSERT_TRUE(WriteText(tap, "G0 X1\r\nM30\r\n\r\n"));
  EXPECT_FALSE(IsWrittenFile(tap));
  ASSERT_TRUE(RememberWrittenFile(tap));
  std::filesystem::rename(other, tap);
  EXPECT_FALSE(IsWrittenFile(tap));
}

TEST_F(WrittenFiles, WhatIsNoFileIsNeverRemembered) {
  EXPECT_FALSE(RememberWrittenFile(Home.File("missing.tap")));
  std::filesystem::create_directory(Home.File("folder.tap"));
  EXPECT_FALSE(RememberWrittenFile(Home.File("folder.tap")));
  EXPECT_FALSE(IsWrittenFile(Home.File("folder.tap")));
  // A name broken over lines would break the record's lines.
  EXPECT_FALSE(RememberWrittenFile(Program("two\nlines.tap")));
  EXPECT_FALSE(std::filesystem::exists(WrittenFilesPath()));
}

TEST_F(WrittenFiles, ADamagedRecordRemembersNothingAndIsWrittenWholeAgain) {
  const std::string tap = Program("part.tap");
  const std::string kept = Program("kept.tap");
  ASSERT_TRUE(RememberWrittenFile(tap));
  ASSERT_TRUE(RememberWrittenFile(kept));
  const std::string good = ReadText(WrittenFilesPath());
  const size_t tapLine = good.find("\r\n") + 2;
  const size_t keptLine = good.find("\r\n", tapLine) + 2;
  ASSERT_EQ(good.size(), good.find("\r\n", keptLine) + 2);
  const std::string damaged[] = {
      "",
      "Vorblen written files 2\r\n" + good.substr(tapLine),
      good.substr(tapLine),
      good.substr(0, good.size() - 2),   // the last line cut short
      good.substr(0, good.size() - 10),  // ... inside its path
      good.substr(0, tapLine) + "12 x 3 4 " + tap + "\r\n",
      good.substr(0, tapLine) + "12 1 3 4\r\n",           // no path
      good.substr(0, tapLine) + "12 1 3 4 part.tap\r\n",  // not absolute
      good.substr(0, tapLine) + "99999999999999999999999 1 3 4 " + tap + "\r\n",
      good + std::string(3, '\0') + "\r\n",
      good + std::string(1 << 20, ' ') + "\r\n",  // larger than any record
  };
  for (const std::string& text : damaged) {
    SCOPED_TRACE(testing::PrintToString(text.substr(0, 80)));
    ASSERT_TRUE(WriteText(WrittenFilesPath(), text));
    EXPECT_FALSE(IsWrittenFile(tap));
    EXPECT_FALSE(IsWrittenFile(kept));
    ASSERT_TRUE(RememberWrittenFile(tap));
    EXPECT_TRUE(IsWrittenFile(tap));
    EXPECT_FALSE(IsWrittenFile(kept));
    EXPECT_EQ(ReadText(WrittenFilesPath()), good.substr(0, keptLine));
  }
  // Written by hand with LF line ends, it is read all the same.
  std::string lf = good;
  for (size_t at; (at = lf.find("\r\n")) != std::string::npos;) lf.erase(at, 1);
  ASSERT_TRUE(WriteText(WrittenFilesPath(), lf));
  EXPECT_TRUE(IsWrittenFile(tap));
  EXPECT_TRUE(IsWrittenFile(kept));
  // A record that is no file at all is read as none.
  std::filesystem::remove(WrittenFilesPath());
  std::filesystem::create_directory(WrittenFilesPath());
  EXPECT_FALSE(IsWrittenFile(tap));
  EXPECT_FALSE(RememberWrittenFile(tap));
}

TEST_F(WrittenFiles, TheRecordKeepsTheLatestFiles) {
  constexpr int kMany = 257;
  for (int i = 0; i < kMany; ++i) {
    char name[32];
    std::snprintf(name, sizeof name, "p%03d.tap", i);
    ASSERT_TRUE(RememberWrittenFile(Program(name)));
  }
  EXPECT_FALSE(IsWrittenFile(Home.File("p000.tap")));
  EXPECT_TRUE(IsWrittenFile(Home.File("p001.tap")));
  EXPECT_TRUE(IsWrittenFile(Home.File("p256.tap")));
}

}  // namespace
