// The splash window's lines: the version, the notice, and the executable's size and date.

#include "shell/splash_texts.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

#include <cstdlib>
#include <ctime>

#include "common/texts/string_table.h"
#include "support/file_contents.h"
#include "support/temp_folder.h"

namespace {

TEST(SplashTexts, SizeAndDateFormats) {
  EXPECT_EQ(FormatSplashSize(0), "Size: 0 bytes");
  // More than 32 bits can hold: a size cut to 32 bits would show as 705032704.
  EXPECT_EQ(FormatSplashSize(5000000000ull), "Size: 5000000000 bytes");
  std::tm t{};
  // tm_year counts from 1900 and tm_mon from 0, so month 2 is March and is shown as 03.
  t.tm_year = 2026 - 1900;
  t.tm_mon = 2;
  t.tm_mday = 4;
  t.tm_hour = 7;
  t.tm_min = 5;
  // Lets mktime work out whether summer time applies, so the local hour set here is the one shown
  // again.
  t.tm_isdst = -1;
  EXPECT_EQ(FormatSplashDate(std::mktime(&t)), "04.03.2026 07:05");
}

TEST(SplashTexts, TheExecutablesSizeAndLastChange) {
  TTempFolder folder;
  const std::string path = folder.File("program");
  ASSERT_TRUE(WriteText(path, std::string(1234, 'x')));
  std::tm t{};
  t.tm_year = 2025 - 1900;
  t.tm_mon = 11;
  t.tm_mday = 31;
  t.tm_hour = 23;
  t.tm_min = 59;
  t.tm_isdst = -1;
  const std::time_t when = std::mktime(&t);
  // The first entry is the access time, the second the time of the last change. Setting them fixes
  // the expected date whenever the test runs.
  struct timespec times[2] = {{when, 0}, {when, 0}};
  ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
  const TSplashTexts texts = MakeSplashTexts(path);
  EXPECT_EQ(texts.Version, "Vorblen version 12.2A");
  EXPECT_EQ(texts.Notice, LoadStr(131));
  EXPECT_FALSE(texts.Notice.empty());
  EXPECT_EQ(texts.Size, "Size: 1234 bytes");
  EXPECT_EQ(texts.Date, "31.12.2025 23:59");
}

TEST(SplashTexts, AnExecutableThatCannotBeReadLeavesSizeAndDateEmpty) {
  // An empty path and a path to no file must behave alike: the version is still given, and only
  // the lines taken from the file stay empty.
  for (const char* path : {"", "/nonexistent/vorblen"}) {
    const TSplashTexts texts = MakeSplashTexts(path);
    EXPECT_EQ(texts.Version, "Vorblen version 12.2A");
    EXPECT_TRUE(texts.Size.empty()) << path;
    EXPECT_TRUE(texts.Date.empty()) << path;
  }
}

}  // namespace
