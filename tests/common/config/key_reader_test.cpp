/*
 * Checks the layers of the key reader: trimming a line, reading the next non-empty line, finding a
 * key before a section line or the end of the file, and converting its value to an integer, a flag
 * or a real number with a range check. Test text goes into a temporary file through FileWith, and
 * Find wraps a single key search. Tables of cases fix the result code, the value and the number of
 * reads. The read that meets the end of the file is counted too, so a failed search through a
 * two-line file reports 3.
 */
#include "common/config/key_reader.h"

#include <gtest/gtest.h>

#include <climits>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>

namespace {

// Lets unique_ptr close the stream when a test ends early; it is not called for a null pointer. A
// file from tmpfile is deleted when it is closed.
struct TFileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
using TFilePtr = std::unique_ptr<std::FILE, TFileCloser>;

TFilePtr FileWith(const std::string& content) {
  TFilePtr f(std::tmpfile());
  EXPECT_NE(f, nullptr);
  std::fwrite(content.data(), 1, content.size(), f.get());
  // A stream must be repositioned between writing and reading, and the tests of ReadCfgLine read
  // from wherever it stands.
  std::rewind(f.get());
  return f;
}

struct TFound {
  int Result;
  std::string Value;
  int Lines;
};

TFound Find(const std::string& content, const char* name, long start = 0,
           TCfgComments comments = TCfgComments::Anywhere) {
  TFilePtr f = FileWith(content);
  // The starting values are ones a search does not produce, so a result or value that was not set
  // shows up in a check. An empty value that was found differs from "<untouched>".
  TFound found{-1, "<untouched>", 0};
  found.Result = IniFindKey(f.get(), start, name, found.Value, found.Lines, comments);
  return found;
}

}  // namespace

// The return value is the length of the text after trimming, 0 for a line that holds nothing but a
// comment or white space.
TEST(TrimCfgLine, CutsCommentAndTrimsBothEnds) {
  struct TCase {
    const char* In;
    bool Cut;
    const char* Out;
  } cases[] = {
      {"  StepX =  0.10000  ; c", true, "StepX =  0.10000"},
      {"  StepX =  0.10000  ; c", false, "StepX =  0.10000  ; c"},
      {"\t\r\n key=1 \r", true, "key=1"},
      {"; only a comment", true, ""},
      {"   ", true, ""},
      {"", true, ""},
      {"\xA0value\xA0", true, "\xA0value\xA0"},  // bytes above 127 are never white space
  };
  for (const TCase& c : cases) {
    std::string text = c.In;
    EXPECT_EQ(TrimCfgLine(text, c.Cut), static_cast<int>(std::string(c.Out).size())) << c.In;
    EXPECT_EQ(text, c.Out) << c.In;
  }
}

TEST(ReadCfgLine, SkipsEmptyLinesAndCountsEveryRead) {
  TFilePtr f = FileWith("\r\n; comment only\r\n  a = 1 ; x\r\n\nb=2");
  std::string line;
  int count = 0;
  EXPECT_EQ(ReadCfgLine(line, f.get(), count), KR_FOUND);
  EXPECT_EQ(line, "a = 1");
  EXPECT_EQ(count, 3);
  EXPECT_EQ(ReadCfgLine(line, f.get(), count), KR_FOUND);
  EXPECT_EQ(line, "b=2");  // the last line needs no line end
  EXPECT_EQ(count, 5);
  EXPECT_EQ(ReadCfgLine(line, f.get(), count), KR_EOF);
  EXPECT_EQ(count, 6);
}

TEST(ReadCfgLine, StreamErrorsAreReported) {
  std::string line;
  int count = 0;
  EXPECT_EQ(ReadCfgLine(line, nullptr, count), KR_STREAM_ERROR);
  // Opening succeeds here but reading fails with the stream's error flag set, which must be told
  // apart from a plain end of file.
  TFilePtr writeOnly(std::fopen("/dev/null", "w"));
  ASSERT_NE(writeOnly, nullptr);
  EXPECT_EQ(ReadCfgLine(line, writeOnly.get(), count), KR_STREAM_ERROR);
}

// The rest of the long line ends in "StepX=9". If that rest were returned as a line of its own, it
// would pass for a key, and the count would no longer match the lines in the file. The next call
// must therefore give "next=1" with a count of 2.
TEST(ReadCfgLine, AnOverlongLineIsCutAndItsRestSkipped) {
  std::string longLine(CFG_LINE_MAX + 5000, 'a');
  TFilePtr f = FileWith(longLine + "StepX=9\nnext=1\n");
  std::string line;
  int count = 0;
  ASSERT_EQ(ReadCfgLine(line, f.get(), count), KR_FOUND);
  EXPECT_EQ(line.size(), CFG_LINE_MAX);
  ASSERT_EQ(ReadCfgLine(line, f.get(), count), KR_FOUND);
  EXPECT_EQ(line, "next=1");
  EXPECT_EQ(count, 2);
}

TEST(IniFindKey, FindsKeysIgnoringCaseAndTrimsTheValue) {
  TFound f = Find("  StepX =  0.10000  ; c\r\n", "StepX");
  EXPECT_EQ(f.Result, KR_FOUND);
  EXPECT_EQ(f.Value, "0.10000");
  EXPECT_EQ(f.Lines, 1);

  f = Find("stepy=2\nstepx=0.1\n", "StepX");
  EXPECT_EQ(f.Result, KR_FOUND);
  EXPECT_EQ(f.Value, "0.1");
  EXPECT_EQ(f.Lines, 2);

  // The first occurrence wins; only the part before the first '=' is the key.
  f = Find("junk line\nA = x=y\nA = 2\n", "a");
  EXPECT_EQ(f.Result, KR_FOUND);
  EXPECT_EQ(f.Value, "x=y");
}

// With LineStart a semicolon is a comment mark if it is the first character after leading white
// space, and otherwise part of the text. So ";[Motors]" is a comment and does not end the search,
// "[a;b]" is still a section and does, and "Pa;th" is a different key from "Path".
TEST(IniFindKey, CommentsAtLineStartOnlyKeepSemicolonsInValues) {
  struct TCase {
    const char* Content;
    TCfgComments Comments;
    int Result;
    const char* Value;
    int Lines;
  } cases[] = {
      {"Path = C;D/a;b.kwl ; x\n", TCfgComments::Anywhere, KR_FOUND, "C", 1},
      {"Path = C;D/a;b.kwl ; x\n", TCfgComments::LineStart, KR_FOUND, "C;D/a;b.kwl ; x", 1},
      {"; Path = old\nPath = new\n", TCfgComments::LineStart, KR_FOUND, "new", 2},
      {"   ;Path = old\r\nPath = ;\r\n", TCfgComments::LineStart, KR_FOUND, ";", 2},
      {"Path = \n", TCfgComments::LineStart, KR_FOUND, "", 1},
      {";[Motors]\nPath=1\n", TCfgComments::LineStart, KR_FOUND, "1", 2},
      {"[a;b]\nPath=1\n", TCfgComments::LineStart, KR_NOT_FOUND, "", 1},
      {"Pa;th = 1\n", TCfgComments::LineStart, KR_NOT_FOUND, "", 2},
      {"; only\n;\n", TCfgComments::LineStart, KR_NOT_FOUND, "", 3},
      {"Path = a;b", TCfgComments::LineStart, KR_FOUND, "a;b", 1},  // cut off before its end
  };
  for (const TCase& c : cases) {
    TFound f = Find(c.Content, "Path", 0, c.Comments);
    EXPECT_EQ(f.Result, c.Result) << c.Content;
    // The value is compared for found keys alone; what it holds after a failed search is not fixed
    // here.
    if (c.Result == KR_FOUND) {
      EXPECT_EQ(f.Value, c.Value) << c.Content;
    }
    EXPECT_EQ(f.Lines, c.Lines) << c.Content;
  }
}

TEST(IniFindKey, SectionLinesAndTheEndOfTheFileEndTheSearch) {
  struct TCase {
    const char* Content;
    int Result;
    int Lines;
  } cases[] = {
      {"[Motors]\nStepX=1\n", KR_NOT_FOUND, 1},
      {"a=1\n  [b]  \nStepX=1\n", KR_NOT_FOUND, 2},
      {"[]\nStepX=1\n", KR_FOUND, 2},  // two characters are no section
      {"a=1\nb=2\n", KR_NOT_FOUND, 3},
      {"", KR_NOT_FOUND, 1},
      {"StepX\n", KR_NOT_FOUND, 2},  // no '=': not a key line
      {"StepXY=1\nStep=2\n", KR_NOT_FOUND, 3},
  };
  for (const TCase& c : cases) {
    TFound f = Find(c.Content, "StepX");
    EXPECT_EQ(f.Result, c.Result) << c.Content;
    EXPECT_EQ(f.Lines, c.Lines) << c.Content;
  }
}

// Offset 4 is the start of "b=2", so the first "a" lies before the search and the later one is
// found.
TEST(IniFindKey, StartsAtTheGivenOffset) {
  std::string content = "a=1\nb=2\na=3\n";
  EXPECT_EQ(Find(content, "a", 4).Value, "3");
  EXPECT_EQ(Find(content, "a", 0).Value, "1");
}

// A null or empty name is a bad value, while a negative offset is reported as a stream error, as
// is a null stream.
TEST(IniFindKey, RefusesMissingNamesAndStreams) {
  EXPECT_EQ(Find("a=1\n", nullptr).Result, KR_BAD_VALUE);
  EXPECT_EQ(Find("a=1\n", "").Result, KR_BAD_VALUE);
  EXPECT_EQ(Find("a=1\n", "a", -5).Result, KR_STREAM_ERROR);
  std::string value;
  int lines = 0;
  EXPECT_EQ(IniFindKey(nullptr, 0, "a", value, lines), KR_STREAM_ERROR);
}

TEST(IniFindKey, HugeTruncatedAndBinaryInputsGiveClearResults) {
  // 100 MB in one line: read at the capped length, the rest skipped, no key taken from it.
  TFilePtr f(std::tmpfile());
  ASSERT_NE(f, nullptr);
  std::string chunk(1 << 20, 'x');
  // The replaced text has the same 8 characters as the gap, so the chunk keeps its size. It sits
  // in the middle of a line and must not be taken as a key, however that line is cut.
  chunk.replace(1000, 8, "StepX=7;");
  for (int i = 0; i < 100; ++i) std::fwrite(chunk.data(), 1, chunk.size(), f.get());
  std::fputs("\nStepY = 3\n", f.get());
  std::string value;
  int lines = 0;
  EXPECT_EQ(IniFindKey(f.get(), 0, "StepX", value, lines), KR_NOT_FOUND);
  // The search above ran to the end of the file; this one finds its key because it seeks to offset
  // 0 again.
  EXPECT_EQ(IniFindKey(f.get(), 0, "StepY", value, lines), KR_FOUND);
  EXPECT_EQ(value, "3");

  // A file cut off inside a line.
  EXPECT_EQ(Find("a=1\nStepX = 0.5", "StepX").Value, "0.5");
  EXPECT_EQ(Find("a=1\nStepX =", "StepX").Value, "");
  EXPECT_EQ(Find("a=1\nSte", "StepX").Result, KR_NOT_FOUND);

  // Every byte value, including NUL and stray line ends.
  std::string binary;
  // Since 37 is odd, b * 37 modulo 256 takes each byte value once per round. Adding the round
  // shifts the sequence, so NUL, line ends and brackets turn up at other places in each of the 64
  // rounds.
  for (int round = 0; round < 64; ++round)
    for (int b = 0; b < 256; ++b) binary.push_back(static_cast<char>((b * 37 + round) & 0xFF));
  EXPECT_EQ(Find(binary, "StepX").Result, KR_NOT_FOUND);
  int n = 0;
  TFilePtr bin = FileWith(binary);
  EXPECT_EQ(CfgGetInt(bin.get(), "StepX", n, false, 0, 10, lines), KR_NOT_FOUND);
}

// Numbers are read as far as they go and the rest is ignored, so "2x" is 2 and, in decimal, "0x10"
// is 0. A bad value means that no digit could be read at the start. A number outside the range is
// still handed back, -100 and 101 as they are, and one too big for an int as INT_MAX.
TEST(CfgGetInt, ParsesLikeTheCFormats) {
  struct TCase {
    const char* Line;
    bool Hex;
    int Result;
    int Value;
  } cases[] = {
      {"Mode = 2", false, KR_FOUND, 2},
      {"Mode = 2x", false, KR_FOUND, 2},  // trailing text is ignored
      {"Mode = x2", false, KR_BAD_VALUE, 0},
      {"Mode =", false, KR_BAD_VALUE, 0},
      {"Mode = -", false, KR_BAD_VALUE, 0},
      {"Mode = +7", false, KR_FOUND, 7},
      {"Mode = -100", false, KR_OUT_OF_RANGE, -100},
      {"Mode = 101", false, KR_OUT_OF_RANGE, 101},
      {"Mode = 99999999999999999999999", false, KR_OUT_OF_RANGE, INT_MAX},
      {"Mode = 0x10", false, KR_FOUND, 0},  // decimal stops at the 'x'
      {"Mode = 0x3233", true, KR_FOUND, 0x3233},
      {"Mode = 3233", true, KR_FOUND, 0x3233},
      {"Mode = 1fZ", true, KR_FOUND, 0x1F},
      {"Mode = 0X1F", true, KR_FOUND, 0x1F},
      {"Mode = 0x", true, KR_FOUND, 0},
      {"Mode = g1", true, KR_BAD_VALUE, 0},
  };
  for (const TCase& c : cases) {
    TFilePtr f = FileWith(std::string(c.Line) + "\r\n");
    int value = 0;
    // The 99 must be gone afterwards: the line count is set by each call, unlike the running count
    // of ReadCfgLine.
    int lines = 99;
    EXPECT_EQ(CfgGetInt(f.get(), "mode", value, c.Hex, -10, c.Hex ? 0x7FFFFFFF : 100, lines),
              c.Result)
        << c.Line;
    if (c.Result != KR_BAD_VALUE) {
      EXPECT_EQ(value, c.Value) << c.Line;
    }
    EXPECT_EQ(lines, 1) << c.Line;
  }
}

// Eight hex digits are taken as a bit pattern, so FFFFFFFF becomes -1 and 0x80000000 becomes
// INT_MIN. The number 100000000 needs 33 bits and is out of range, even though the allowed range
// here is that of a whole int.
TEST(CfgGetInt, HexValuesAreThirtyTwoBitWords) {
  struct TCase {
    const char* Line;
    int Result;
    int Value;
  } cases[] = {
      {"Mask = FFFFFFFF", KR_FOUND, -1},
      {"Mask = 0x80000000", KR_FOUND, INT_MIN},
      {"Mask = -1", KR_FOUND, -1},
      {"Mask = 100000000", KR_OUT_OF_RANGE, INT_MAX},
  };
  for (const TCase& c : cases) {
    TFilePtr f = FileWith(c.Line);
    int value = 0;
    int lines = 0;
    EXPECT_EQ(CfgGetInt(f.get(), "Mask", value, true, INT_MIN, INT_MAX, lines), c.Result) << c.Line;
    EXPECT_EQ(value, c.Value) << c.Line;
  }
}

// Finding "b" leaves the stream behind "a", which a search from the current position would miss.
// Keys can thus be asked for in any order. The last call reads both lines and the end, 3 in total,
// with nothing left over from the earlier calls.
TEST(CfgGetInt, SearchesFromTheStartWhereverTheStreamStands) {
  TFilePtr f = FileWith("a=1\nb=2\n");
  int value = 0;
  int lines = 0;
  ASSERT_EQ(CfgGetInt(f.get(), "b", value, false, 0, 9, lines), KR_FOUND);
  EXPECT_EQ(CfgGetInt(f.get(), "a", value, false, 0, 9, lines), KR_FOUND);
  EXPECT_EQ(value, 1);
  EXPECT_EQ(CfgGetInt(f.get(), "c", value, false, 0, 9, lines), KR_NOT_FOUND);
  EXPECT_EQ(lines, 3);
}

// A number other than 0 and 1 is out of range, whereas text without a number is a bad value, so
// callers can tell the two apart.
TEST(CfgGetBool, AcceptsOnlyZeroAndOne) {
  struct TCase {
    const char* Line;
    int Result;
  } cases[] = {
      {"On = 0", KR_FOUND},        {"On = 1", KR_FOUND},         {"On = 1 ; yes", KR_FOUND},
      {"On = 2", KR_OUT_OF_RANGE}, {"On = -1", KR_OUT_OF_RANGE}, {"On = yes", KR_BAD_VALUE},
  };
  for (const TCase& c : cases) {
    TFilePtr f = FileWith(c.Line);
    int value = 7;
    int lines = 0;
    EXPECT_EQ(CfgGetBool(f.get(), "on", value, lines), c.Result) << c.Line;
  }
}

// As with integers, trailing text is dropped and a value out of range is still stored. "0,5" stops
// at the comma and gives 0, which lies in the range and so counts as found.
TEST(CfgGetDouble, ParsesInTheCLocaleWithRangeCheck) {
  struct TCase {
    const char* Line;
    int Result;
    double Value;
  } cases[] = {
      {"StepX = 0.10000", KR_FOUND, 0.1},
      {"StepX = 1e-1mm", KR_FOUND, 0.1},
      {"StepX = +5", KR_FOUND, 5.0},
      {"StepX = 0,5", KR_FOUND, 0.0},  // a comma is no decimal point
      {"StepX = 11", KR_OUT_OF_RANGE, 11.0},
      {"StepX = -0.5", KR_OUT_OF_RANGE, -0.5},
      {"StepX = abc", KR_BAD_VALUE, 0.0},
      {"StepX = .", KR_BAD_VALUE, 0.0},
  };
  for (const TCase& c : cases) {
    TFilePtr f = FileWith(c.Line);
    double value = -99;
    int lines = 0;
    EXPECT_EQ(CfgGetDouble("StepX", value, 0.0, 10.0, lines, f.get()), c.Result) << c.Line;
    if (c.Result != KR_BAD_VALUE) {
      EXPECT_DOUBLE_EQ(value, c.Value) << c.Line;
    }
  }
}

// Comparisons with NaN are false, so a check written as "below the minimum or above the maximum"
// would let it pass. The value is stored even though it is refused.
TEST(CfgGetDouble, NotANumberIsOutOfRange) {
  TFilePtr f = FileWith("StepX = nan\n");
  double value = 0;
  int lines = 0;
  EXPECT_EQ(CfgGetDouble("StepX", value, 0.0, 10.0, lines, f.get()), KR_OUT_OF_RANGE);
  EXPECT_TRUE(std::isnan(value));
}

// In a locale with a decimal comma, strtod would stop at the point in "0.25" and give 0.
TEST(CfgGetDouble, IgnoresACommaDecimalLocale) {
  const char* old = std::setlocale(LC_NUMERIC, nullptr);
  // The text is copied because a later setlocale call may overwrite the string that the pointer
  // refers to.
  std::string saved = old ? old : "C";
  bool switched = false;
  for (const char* name : {"ru_RU.UTF-8", "de_DE.UTF-8", "fr_FR.UTF-8"})
    if (std::setlocale(LC_NUMERIC, name)) {
      switched = true;
      break;
    }
  TFilePtr f = FileWith("StepX = 0.25\n");
  double value = 0;
  int lines = 0;
  int result = CfgGetDouble("StepX", value, 0.0, 10.0, lines, f.get());
  // The locale belongs to the whole process, so it is put back before the checks and before the
  // test can be left.
  std::setlocale(LC_NUMERIC, saved.c_str());
  EXPECT_EQ(result, KR_FOUND);
  EXPECT_DOUBLE_EQ(value, 0.25);
  // Without such a locale the checks above still run, but they prove nothing about the comma, so
  // the test is marked as skipped rather than passed.
  if (!switched) GTEST_SKIP() << "no comma-decimal locale installed";
}
