// The comparison with a kept golden file: the first line that differs, named with what was
// expected and what came, whatever way the kept file or the new text went wrong.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "support/golden_file.h"

namespace {

TEST(GoldenFile, TheFirstDifferenceNamesItsLineWithBothTexts) {
  const struct {
    const char* What;
    std::string Expected, Got, Report;
  } cases[] = {
      {"equal", "a\nb\n", "a\nb\n", ""},
      {"one byte in the second line", "a\nb 01 02\nc\n", "a\nb 01 03\nc\n",
       "line 2: expected \"b 01 02\", got \"b 01 03\""},
      {"kept file cut short", "a\nb\n", "a\nb\nc\n", "line 3: expected end of file, got \"c\""},
      {"kept file cut inside a line", "a\nb 0", "a\nb 01\n", "line 2: expected \"b 0\", got \"b 01\""},
      {"kept file empty", "", "a\n", "line 1: expected end of file, got \"a\""},
      {"new text cut short", "a\nb\nc\n", "a\nb\n", "line 3: expected \"c\", got end of file"},
      {"last line end missing", "a\nb\n", "a\nb", "line 2: expected a line end at the end, got none"},
      {"Windows line end", "a\nb\n", "a\r\nb\n", "line 1: expected \"a\", got \"a\r\""},
  };
  for (const auto& c : cases) EXPECT_EQ(FirstDifference(c.Expected, c.Got), c.Report) << c.What;
}

TEST(GoldenFile, AMissingFileFailsWithItsPathAndHowToWriteIt) {
  if (std::getenv("VORBLEN_WRITE_GOLDEN")) GTEST_SKIP() << "the golden files are being written";
  const ::testing::AssertionResult r = MatchesGolden("wire/no_such_job.txt", "a\n");
  EXPECT_FALSE(r);
  EXPECT_NE(std::string(r.message()).find(GoldenPath("wire/no_such_job.txt")), std::string::npos);
  EXPECT_NE(std::string(r.message()).find("VORBLEN_WRITE_GOLDEN=1"), std::string::npos);
}

}  // namespace
