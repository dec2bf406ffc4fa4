// Lines lexed apart from the state and then applied against the line parser, which reads and
// applies a line in one go: the same words, state, error, parse length and logged codes for
// well-formed lines, glued words, bad numbers, zeros, comments, CRs, every prefix of a line and
// lines cut anywhere.

#include "toolpath/gcode/lexed_line.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "common/config/axis_order.h"
#include "common/options/options_record.h"
#include "link/worker/work_thread.h"
#include "support/fake_main_frame.h"
#include "support/file_contents.h"
#include "support/gcode_programs.h"
#include "support/options_guard.h"
#include "support/temp_folder.h"
#include "toolpath/gcode/gcode_line_rules.h"
#include "toolpath/gcode/gcode_number.h"
#include "toolpath/model/toolpath.h"

namespace {

std::vector<std::string> Split(const std::string& text) {
  std::vector<std::string> parts(1);
  for (const char c : text) {
    if (c == '|')
      parts.emplace_back();
    else
      parts.back() += c;
  }
  return parts;
}

// A random line of words, glued or spaced, with numbers good and bad, unknown codes, stray
// characters and comments.
std::string RandomLine(TLcg& rnd) {
  static const char* const kLetters[] = {"G", "G", "G", "X", "Y", "Z", "I", "J", "K", "F", "R",
                                         "P", "Q", "M", "S", "N", "T", "O", "o", "H", "A", "g"};
  static const char* const kGs[] = {"0",  "1",  "2",   "3",    "4",  "5",   "17", "18", "19",
                                    "20", "21", "70",  "71",   "74", "90",  "91", "97", "6",
                                    "40", "22", "999", "1000", "01", "020", "+21"};
  // Number runs good and bad, separated by '|'.
  static const std::vector<std::string> kNumbers = Split(
      "|+|-|.|..|1.2.3|--1|+.5|-0|0|1e5|7.|-.0|99999|100000|2147483|2147483.647|-2147483.648|"
      "12345678901234567890123|0.00000000000000000000001234|2147483647999|0.0005|-0.0005|"
      "1.0005|3.14159265358979323846|000000000000000001.5|1234567890123456|-9999999999");
  std::string line;
  const int words = static_cast<int>(rnd.Below(7));
  for (int w = 0; w < words; ++w) {
    switch (rnd.Below(10)) {
      case 0: line += ' '; break;
      case 1: line += '\t'; break;
      case 2: line += "  "; break;
      default: break;  // glued to the word before
    }
    const std::string letter = kLetters[rnd.Below(std::size(kLetters))];
    line += letter;
    if (letter == "G" && rnd.Below(3) != 0) {
      line += kGs[rnd.Below(std::size(kGs))];
    } else if (letter == "M" && rnd.Below(3) != 0) {
      line += std::to_string(rnd.Below(12) == 0 ? 100 : rnd.Below(40));
    } else if (rnd.Below(2) == 0) {
      line += kNumbers[rnd.Below(kNumbers.size())];
    } else {
      const int32_t v = rnd.Range(-900000, 900000);
      line += rnd.Below(3) == 0 ? std::to_string(v / 1000) : Mm(v);
    }
  }
  switch (rnd.Below(14)) {
    case 0: line += " (note X1)"; break;
    case 1: line += ";Y2"; break;
    case 2: line += "%"; break;
    case 3: line += ":3"; break;
    case 4: line += std::string(1, '\0') + "G1"; break;
    case 5: line += "\x80\xff"; break;
    case 6: line += "\r"; break;
    case 7: line = "(" + line; break;
    default: break;
  }
  return line;
}

// What the line parser and the lexer make of one line from the same state.
class LexedLines : public ::testing::Test {
 protected:
  void SetUp() override {
    Reference.Init();
    ASSERT_TRUE(gWorkThread.OpenLogFile(Folder.File("wlog.kwv"), false));
    XOptions.IsLogFile = 1;
  }
  void TearDown() override { gWorkThread.CloseLog(); }

  // Runs the line, with its line feed, through both; on an error the state goes back to what
  // it was before the line.
  void Check(const std::string& line) {
    SCOPED_TRACE(::testing::PrintToString(line));
    int len = static_cast<int>(line.size());
    if (len > 0 && line[static_cast<size_t>(len) - 1] == '\r') --len;
    const size_t found = line.substr(0, static_cast<size_t>(len)).find_first_of("%(:;");
    const int comment = found == std::string::npos ? len : static_cast<int>(found);

    // The line with lines after it, with its line feed last, and without one: numbers near the
    // text's end are read another way than those with more bytes after them.
    const std::string withLf = line + "\n";
    TLexSlice slice;
    const std::string followed = withLf + "G1 X1.5 Y2.25\nN20 G1 X1 Y2 Z3\n";
    LexLines(followed.data(), 0, static_cast<int>(followed.size()), Reference.Inch, Setup, slice);
    ASSERT_EQ(slice.Lines.size(), 3u);
    for (const std::string& text : {withLf, line}) {
      if (text.empty()) continue;
      TLexSlice alone;
      LexLines(text.data(), 0, static_cast<int>(text.size()), Reference.Inch, Setup, alone);
      ASSERT_EQ(alone.Lines.size(), 1u);
      EXPECT_EQ(std::memcmp(&alone.Lines[0], &slice.Lines[0], sizeof(TLexedLine)), 0);
      ASSERT_EQ(alone.Logs.size(), slice.Logs.size());
      for (size_t i = 0; i < alone.Logs.size(); ++i) {
        EXPECT_EQ(alone.Logs[i].Letter, slice.Logs[i].Letter);
        EXPECT_EQ(alone.Logs[i].Number, slice.Logs[i].Number);
      }
    }
    const TLexedLine& lexed = slice.Lines[0];
    EXPECT_EQ(lexed.Start, 0);
    EXPECT_EQ(lexed.Len, len);
    EXPECT_EQ(lexed.Comment, comment);
    EXPECT_EQ((lexed.Flags & LF_SEMICOLON) != 0,
              comment < len && line[static_cast<size_t>(comment)] == ';');
    if (comment == 0) {
      EXPECT_EQ(lexed.Kind, comment < len ? LK_COMMENT_ONLY : LK_EMPTY);
      return;
    }
    ASSERT_EQ(lexed.Kind, LK_WORDS);
    EXPECT_EQ(
        (lexed.Flags & LF_HAS_WORD) != 0,
        line.substr(0, static_cast<size_t>(comment)).find_first_not_of(" \t") != std::string::npos);
    EXPECT_TRUE(lexed.InchIn < 0 || lexed.InchIn == Reference.Inch);

    const TGState before = Reference;
    std::string text = line;
    int parsed = comment;
    TGWords expected;
    InitGWords(expected);
    const int code = gToolpath.ParseLine(text.data(), parsed, expected, Reference, nullptr);
    TGState state = before;
    TGWords words;
    InitGWords(words);
    const int lexedCode = lexed.Code ? lexed.Code : ApplyLexedWords(lexed, words, state);
    ASSERT_EQ(lexedCode, code);
    EXPECT_EQ(lexed.Parsed, parsed);
    ASSERT_EQ(lexed.NLogs, slice.Logs.size());
    // The log holds a few pages until it is flushed.
    if (!slice.Logs.empty()) gWorkThread.FlushLog();
    for (const TLexLog& log : slice.Logs)
      ExpectedLog +=
          "Unknown G-code: " + std::string(1, log.Letter) + std::to_string(log.Number) + "\n";
    if (code) {
      // What the words hold when the line fails: a length the lexer took early is taken back.
      for (int i = 0; i < LX_WORDS; ++i)
        EXPECT_EQ(lexed.V[i], expected.W[LX_FIRST_WORD + i]) << "word " << LX_FIRST_WORD + i;
      Reference = before;
      return;
    }
    for (int i = 0; i < GW_COUNT; ++i) EXPECT_EQ(words.W[i], expected.W[i]) << "word " << i;
    ASSERT_EQ(std::memcmp(&state, &Reference, sizeof state), 0);
    ++Parsed;
  }

  void ExpectSameLog() {
    gWorkThread.FlushLog();
    const std::string log = ReadText(Folder.File("wlog.kwv"));
    size_t same = 0;
    while (same < log.size() && same < ExpectedLog.size() && log[same] == ExpectedLog[same]) ++same;
    EXPECT_EQ(same, ExpectedLog.size()) << log.substr(same > 40 ? same - 40 : 0, 120) << "\n---\n"
                                        << ExpectedLog.substr(same > 40 ? same - 40 : 0, 120);
    EXPECT_EQ(log.size(), ExpectedLog.size());
  }

  TOptionsGuard Guard;
  TFakeMainFrame Frame;
  TTempFolder Folder;
  TLexSetup Setup = GetLexSetup();
  TGState Reference{};
  std::string ExpectedLog;
  int Parsed = 0;
};

TEST_F(LexedLines, RandomLinesReadAsTheLineParserReadsThem) {
  for (const char* map : {"XYZ", "ZXY", "YXZ"}) {
    ASSERT_TRUE(ParseAxisOrder(map, XOptions.MillDriveMap));
    Setup = GetLexSetup();
    TLcg rnd(1234);
    for (int i = 0; i < 20000; ++i) {
      Check(RandomLine(rnd));
      if (HasFailure()) return;
    }
  }
  ExpectSameLog();
  // Most random lines fail; enough of them pass to compare words and states.
  EXPECT_GT(Parsed, 5000);
}

TEST_F(LexedLines, EveryPrefixOfAProgramReadsAsTheLineParserReadsIt) {
  const char* const program[] = {
      "G90 G17 G71",
      "G0 X10 Y-5.5 Z3 F1200",
      "G1X1Y2Z3F60",
      "G2 X20 Y0 I5 J0",
      "G3 X0 Y0 R10",
      "G70",
      "G1 X1.5 Y0.25",
      "G91 G1 X1 Y1",
      "G5 X1 Y1 I1 J1 P1 Q1",
      "G18 G2 X1 Z1 R5",
      "G19",
      "G17 G90 G71",
      "G4 P500",
      "G4 X1.5",
      "M3 S12000",
      "M8 G1 X0 Y0 G6 M7",
      "G74",
      "N10 T1 O2 H5 G12 G1 X5",
      "M30",
      "G97 M99 X1 X2",
      "G1 X1 G12 Q",
      "G0 X2147.483 Y-2147.483",
      "G70 X84546.3",
      "G20 G1 X1 Y-0.5 F10",
      "X2 G21",
      "G1 X1",
      "G21 G20 I1 R2",
      "G71 G4 P5 G20",
      "G1 F0",
      "G2 X1 Y1 R1 I1",
      "G5 Z1 P1 Q1",
      "G1 X1 (G2 ;",
      "  \t ;",
  };
  for (const char* line : program) {
    const std::string whole = line;
    for (size_t n = 0; n <= whole.size(); ++n) {
      Check(whole.substr(0, n));
      if (HasFailure()) return;
    }
    Check(whole);
    Check(whole + "\r");
  }
  ExpectSameLog();
}

// Numbers of every length and form after every kind of word, ending in every kind of byte or
// in a blank and what may follow it: the lexer reads them as the line parser does, whether
// bytes follow them or not.
TEST_F(LexedLines, NumbersOfEveryShapeReadAsTheLineParserReadsThem) {
  const char* const words[] = {"G1 X",        "G1 Y1 I", "G2 X1 Y1 R", "G1 X1 F", "G20 G1 Z",
                               "G70 G1 X1 J", "G4 P",    "G4 X",       "N",       "G",
                               "M",           "S",       "T",          "H"};
  // After a blank: the next word, another blank, a byte no word starts with.
  const char* const tails[] = {"",     " ",     "\r",     "\r\r",  " (c)",  ";",   "\x80",
                               "\xff", "X1",    ".",      "..5",   "-1",    "+",   "/",
                               ":",    "\rX1",  " Y2 Z3", "  X1",  " \tJ1", " F0", " H7 I1",
                               " !",   " \x80", " \r",    " \rX1", " ;c"};
  std::vector<std::string> numbers = {"+",  "-",  ".",   "+.",  "-.", "+-1",    "-+1",   "--1",
                                      "5.", ".5", "-.5", "+.5", "-0", "+0.000", "1.2.3", "0.1-2"};
  const std::string nines = "98765432109876543210";
  for (size_t n = 1; n <= nines.size(); ++n) {
    const std::string digits = nines.substr(nines.size() - n);
    numbers.push_back(digits);
    numbers.push_back("-" + digits);
    numbers.push_back("+" + digits);
    numbers.push_back(std::string(n, '0') + "7");
    numbers.push_back(std::string(n, '0'));
    numbers.push_back("." + digits);
    numbers.push_back(digits + ".");
    // Every place of the point, and the point after a few leading zeros.
    for (size_t point = 1; point < n; ++point) {
      numbers.push_back(digits.substr(0, point) + "." + digits.substr(point));
      numbers.push_back("-" + digits.substr(0, point) + "." + digits.substr(point));
    }
    numbers.push_back("00." + digits);
  }
  for (const char* word : words) {
    for (const std::string& number : numbers) {
      for (const char* tail : tails) {
        Check(word + number + tail);
        if (HasFailure()) return;
      }
      // Bytes no text has, right after the number.
      Check(word + number + std::string(1, '\0') + "G1");
      if (HasFailure()) return;
    }
  }
  ExpectSameLog();
}

// A length, a feed and a dwell read by the lexer are what the double of their text gives,
// converted and rounded as the line parser converts it: short numbers of every precision, sign
// and form, long ones, and those at the edges where a length stops being exact or allowed.
TEST(LexedNumbers, LengthsAreWhatTheirDoublesGive) {
  std::vector<std::string> runs = {
      "0", "-0", "+0", "-0.000", ".5", "-.5", "+.0005", "5.", "0.0005", "-0.0005", "0.0015",
      "1073741.823", "1073741.824", "1073741.825", "-1073741.824", "-1073741.825",
      "1073741.8245", "2147483.646", "2147483.647", "-2147483.646", "-2147483.647",
      "2147483.6465", "2147483.6455", "2147483646", "999999999999.999", "99999999999999.9",
      "0.000000000000001", "123456789012.345", "1234567890123456", "1.23456789012345678",
      "84546.3", "84546.2999", "0.1234565", "-1.2345", "1.0005"};
  TLcg rnd(77);
  for (int i = 0; i < 40000; ++i) {
    const int digits = 1 + static_cast<int>(rnd.Below(15));
    std::string d;
    for (int k = 0; k < digits; ++k) d += static_cast<char>('0' + rnd.Below(10));
    const size_t point = rnd.Below(static_cast<size_t>(digits) + 1);
    std::string run = rnd.Below(3) == 0 ? "-" : rnd.Below(8) == 0 ? "+" : "";
    run += d.substr(0, point) + "." + d.substr(point);
    if (rnd.Below(4) == 0 && run.back() == '.') run.pop_back();
    runs.push_back(run);
  }
  const TLexSetup setup = GetLexSetup();
  for (const bool inch : {false, true}) {
    for (const std::string& run : runs) {
      SCOPED_TRACE(run + (inch ? " inch" : " mm"));
      double value = 0;
      ASSERT_TRUE(ReadGReal(run.data(), run.data() + run.size(), value));
      int32_t mkm = 0;
      const bool fits = gline::ToMkm(value, inch, mkm);
      const struct {
        const char* Words;
        int Gw;  // the slot of the word the number follows
      } words[] = {{"G1 X", GW_X}, {"G1 I", GW_I}, {"G2 X1 R", GW_R},
                   {"G5 X1 Y1 I1 J1 Q1 P", GW_P}, {"G1 X1 F", GW_F}};
      for (const auto& w : words) {
        const std::string text = w.Words + run + "\n";
        TLexSlice slice;
        LexLines(text.data(), 0, static_cast<int>(text.size()), inch ? 1 : 0, setup, slice);
        ASSERT_EQ(slice.Lines.size(), 1u);
        const TLexedLine& line = slice.Lines[0];
        const int gw = w.Gw;
        if (gw == GW_F) {
          if (!(value > 0)) {
            EXPECT_EQ(line.Code, GERR_NUMBER);
            continue;
          }
          const int32_t perSecond = static_cast<int32_t>((int64_t{mkm} + 30) / 60);
          if (fits) {
            EXPECT_EQ(line.V[GW_F - LX_FIRST_WORD], perSecond > 0 ? perSecond : 1);
          }
        } else if (fits) {
          EXPECT_EQ(line.V[gw - LX_FIRST_WORD], mkm);
        }
        EXPECT_EQ(line.Code, fits ? GERR_NONE : GERR_RANGE);
      }
      // A dwell's time in milliseconds, from P as it stands and from X in seconds.
      for (const char* letter : {"G4 P", "G4 X"}) {
        const std::string text = letter + run + "\n";
        TLexSlice slice;
        LexLines(text.data(), 0, static_cast<int>(text.size()), inch ? 1 : 0, setup, slice);
        const double ms = letter[3] == 'P' ? value : value * 1000;
        const bool allowed = ms >= 0 && ms <= gline::kMaxMkm;
        ASSERT_EQ(slice.Lines.size(), 1u);
        EXPECT_EQ(slice.Lines[0].Code, allowed ? GERR_NONE : GERR_RANGE);
        if (allowed) {
          EXPECT_EQ(slice.Lines[0].V[GW_P - LX_FIRST_WORD], RoundHalfAway(ms));
        }
      }
    }
  }
}

// A slice of several lines: each starts where the one before ended; the inch mode a line sets
// is the one the next lines are converted in; a line longer than a line may be ends the slice.
TEST(LexedSlices, LinesFollowOneAnother) {
  const std::string text = "G1 X1\r\nG70\n\nG1 X1\n(c)\n" + std::string(600, 'X') + "\nG1 X2\n";
  TLexSlice slice;
  LexLines(text.data(), 0, static_cast<int>(text.size()), 0, GetLexSetup(), slice);
  ASSERT_EQ(slice.Lines.size(), 6u);
  const int starts[] = {0, 7, 11, 12, 18, 22};
  const int kinds[] = {LK_WORDS, LK_WORDS, LK_EMPTY, LK_WORDS, LK_COMMENT_ONLY, LK_LONG};
  for (size_t i = 0; i < slice.Lines.size(); ++i) {
    EXPECT_EQ(slice.Lines[i].Start, starts[i]) << i;
    EXPECT_EQ(slice.Lines[i].Kind, kinds[i]) << i;
  }
  EXPECT_EQ(slice.Lines[0].Len, 5);
  EXPECT_EQ(slice.Lines[0].InchIn, 0);
  EXPECT_EQ(slice.Lines[0].V[0], 1000);
  EXPECT_EQ(slice.Lines[3].InchIn, 1);
  EXPECT_EQ(slice.Lines[3].V[0], 25400);
  // The codes a long line's words log go with it; those of the lines before stay.
  const std::string logged = "G12\nG13 M77 " + std::string(600, ' ') + "G1\nG14\n";
  TLexSlice cut;
  LexLines(logged.data(), 0, static_cast<int>(logged.size()), 0, GetLexSetup(), cut);
  ASSERT_EQ(cut.Lines.size(), 2u);
  EXPECT_EQ(cut.Lines[1].Kind, LK_LONG);
  ASSERT_EQ(cut.Logs.size(), 1u);
  EXPECT_EQ(cut.Logs[0].Letter, 'G');
  EXPECT_EQ(cut.Logs[0].Number, 12);
  // The last line of a slice needs no line feed.
  TLexSlice tail;
  LexLines(text.data(), 0, 5, 0, GetLexSetup(), tail);
  ASSERT_EQ(tail.Lines.size(), 1u);
  EXPECT_EQ(tail.Lines[0].Len, 5);
}

// Lines of common words about as long as a line may be, with a CR or not, and lines of blanks
// alone: each reads the same with lines after it and at the end of the text, and ends as long
// exactly where its characters before the line feed are more than a line may have.
TEST(LexedSlices, LinesAtTheLengthLimitReadTheSameWhereverTheyLie) {
  const TLexSetup setup = GetLexSetup();
  for (const char* words : {"N1 G1 X2.5 Y-1 ", "   ", "N12345 F900 Z-0.5\t"}) {
    for (int length = G_MAX_LINE - 3; length <= G_MAX_LINE + 2; ++length) {
      for (const bool cr : {false, true}) {
        std::string line;
        while (static_cast<int>(line.size()) < length) line += words;
        line.resize(static_cast<size_t>(length));
        if (line.back() == '-' || line.back() == '.') line.back() = ' ';
        SCOPED_TRACE(::testing::PrintToString(line) + (cr ? " CR" : ""));
        const std::string withEnd = line + (cr ? "\r\n" : "\n");
        const std::string followed = withEnd + "G1 X1.5 Y2.25\nN20 G1 X1 Y2 Z3\n";
        TLexSlice alone, slice;
        LexLines(withEnd.data(), 0, static_cast<int>(withEnd.size()), 0, setup, alone);
        LexLines(followed.data(), 0, static_cast<int>(followed.size()), 0, setup, slice);
        ASSERT_EQ(alone.Lines.size(), 1u);
        ASSERT_FALSE(slice.Lines.empty());
        EXPECT_EQ(std::memcmp(&alone.Lines[0], &slice.Lines[0], sizeof(TLexedLine)), 0);
        const bool isLong = length + (cr ? 1 : 0) > G_MAX_LINE;
        EXPECT_EQ(slice.Lines[0].Kind, isLong ? LK_LONG : LK_WORDS);
        EXPECT_EQ(slice.Lines.size(), isLong ? 1u : 3u);
        if (!isLong) {
          EXPECT_EQ(slice.Lines[0].Len, length);
        }
      }
    }
  }
}

}  // namespace
