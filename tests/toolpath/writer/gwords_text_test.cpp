#include "toolpath/writer/gwords_text.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>
#include <vector>

#include "support/options_guard.h"
#include "toolpath/model/toolpath.h"

namespace {

// The words of the last line, the lines parsed one after the other as a read does.
TGWords ParseWordLines(const std::vector<std::string>& lines) {
  TGState state;
  state.Init();
  TGWords words{};
  for (const std::string& line : lines) {
    std::string text = line;
    int length = static_cast<int>(text.size());
    InitGWords(words);
    EXPECT_EQ(0, gToolpath.ParseLine(text.data(), length, words, state, nullptr)) << line;
  }
  return words;
}

std::string Format(const std::vector<std::string>& lines) {
  std::string text = "left over";
  FormatGWords(ParseWordLines(lines), text);
  return text;
}

TEST(FormatGWords, WritesWhatTheLineMeant) {
  struct TCase {
    std::vector<std::string> Lines;
    const char* Expected;
  };
  const TCase cases[] = {
      {{"G1 X10 Y-2.5 Z-0.25 F1500"}, "G1X10.000Y-2.500Z-0.250F1500.0"},
      {{"G0 X0 Y-0.001"}, "G0X0.000Y-0.001"},
      {{"G2 X5 Y5 I2.5 J0 F600"}, "G2X5.000Y5.000I2.500J0.000F600.0"},
      {{"G3 X5 Y5 R2.5"}, "G3X5.000Y5.000R2.500"},
      {{"G5 I1 J2 P3 Q4 X5 Y6"}, "G5X5.000Y6.000I1.000J2.000P3.000Q4.000"},
      // The modal motion is written out.
      {{"G1 X1", "Y2 F250"}, "G1Y2.000F250.0"},
      // M numbers as written, not as stored; S after M.
      {{"M3 S12000"}, "M3S12000"},
      {{"M4"}, "M4"},
      {{"M5"}, "M5"},
      {{"M8"}, "M8"},
      {{"M30"}, "M30"},
      {{"G1 X1 M9"}, "G1X1.000M9"},
      // A dwell is a dwell again, in milliseconds whichever word gave it.
      {{"G4 P500"}, "G4 P500"},
      {{"G4 X1.5"}, "G4 P1500"},
      {{"G4"}, "G4"},
      // Inch lines stay in inches, with four decimals, and their feed in inches per minute.
      {{"G20", "G1 X1 Y-0.5 F10"}, "G1X1.0000Y-0.5000F10.00"},
      {{"G20 G21", "G1 X1 F10"}, "G1X1.000F10.0"},
      // An incremental line keeps its increments.
      {{"G91", "G1 X-1 Y0.5"}, "G1X-1.000Y0.500"},
      // Neither motion nor M: nothing.
      {{"F300"}, ""},
      {{""}, ""},
      {{"S1000"}, ""},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Lines.back());
    EXPECT_EQ(c.Expected, Format(c.Lines));
  }
}

TEST(FormatGWords, ACommentLineGivesNothing) {
  TGWords words;
  InitGWords(words);
  words.W[GW_MOTION] = G_COMMENT_ONLY;
  std::string text = "left over";
  FormatGWords(words, text);
  EXPECT_EQ("", text);
}

TEST(FormatGWords, ReadsBackToTheSameWords) {
  const std::vector<std::string> lines = {
      "G1 X10.125 Y-2.5 Z-0.25 F1500", "G2 X5 Y5 I2.5 J-1", "M3 S8000", "G4 P250", "G0 Z5"};
  for (const std::string& line : lines) {
    SCOPED_TRACE(line);
    const TGWords source = ParseWordLines({line});
    std::string text;
    FormatGWords(source, text);
    const TGWords again = ParseWordLines({text});
    for (int w = GW_MOTION; w < GW_COUNT; ++w) EXPECT_EQ(source.W[w], again.W[w]) << w;
  }
}

// The words hold drive slots: the letters follow the drive map, so the text drives the same
// motors as its source.
TEST(FormatGWords, LettersFollowTheDriveMap) {
  TOptionsGuard options;
  XOptions.MillDriveMap = {1, 0, 2};  // drive 0 moves Y, drive 1 moves X
  const TGWords words = ParseWordLines({"G2 X1 Y2 I3 J4"});
  std::string text;
  FormatGWords(words, text);
  EXPECT_EQ("G2X1.000Y2.000I3.000J4.000", text);
  EXPECT_EQ(1000, words.W[GW_Y]);  // X went to drive 1
}

TEST(FormatGWords, DecimalPointWhateverTheLocale) {
  const char* previous = std::setlocale(LC_NUMERIC, nullptr);
  const std::string saved = previous ? previous : "C";
  if (!std::setlocale(LC_NUMERIC, "ru_RU.UTF-8") && !std::setlocale(LC_NUMERIC, "de_DE.UTF-8"))
    GTEST_SKIP() << "no comma-decimal locale installed";
  const std::string inch = Format({"G20", "G1 X1.25 F10"});
  const std::string mm = Format({"G1 X1.25 F1500"});
  std::setlocale(LC_NUMERIC, saved.c_str());
  EXPECT_EQ("G1X1.2500F10.00", inch);
  EXPECT_EQ("G1X1.250F1500.0", mm);
}

}  // namespace
