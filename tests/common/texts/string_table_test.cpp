/*
 * Checks the table of program texts from its parsing to its lookup. ParseStringTable splits lines
 * of id, English and Russian into entries and gives the number of the first bad line; LoadStr
 * finds a text by id in the language chosen with SetStringLanguage. That language is shared by the
 * whole process, so a test that changes it has to put English back.
 */
#include "common/texts/string_table.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// The printf conversions of a text, in order ("%%" is no conversion).
std::vector<std::string> PrintfFields(const std::string& s) {
  std::vector<std::string> fields;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] != '%') continue;
    // Both signs are passed over, or the second would be taken for the start of a conversion.
    if (i + 1 < s.size() && s[i + 1] == '%') {
      ++i;
      continue;
    }
    std::size_t j = i + 1;
    // Flags, width, precision and length are skipped up to the conversion letter, so "%-5.2lf" is
    // one field. A lone "%" at the end is kept as a field of its own.
    while (j < s.size() && std::string("-+ #0123456789.*hlLzjt").find(s[j]) != std::string::npos)
      ++j;
    fields.push_back(s.substr(i, j - i + 1));
    // The loop's own step then moves past the conversion letter.
    i = j;
  }
  return fields;
}

class StringTableLanguage : public ::testing::Test {
 protected:
  // Runs even when an assertion has ended the test early.
  void TearDown() override { SetStringLanguage(false); }
};

}  // namespace

TEST(StringTable, BuiltInTableIsWellFormed) {
  std::vector<TStringEntry> entries;
  int badLine = -1;
  ASSERT_TRUE(ParseStringTable(EmbeddedStringTable(), entries, badLine)) << "line " << badLine;
  ASSERT_FALSE(entries.empty());
  std::set<int> ids;
  for (const TStringEntry& e : entries) {
    EXPECT_TRUE(ids.insert(e.Id).second) << "duplicate id " << e.Id;
    if (!e.Russian.empty()) {
      // Either text may serve as the format for the same arguments, so a conversion of another
      // type or order would misread them. An empty Russian text is allowed, as the English one is
      // used then.
      EXPECT_EQ(PrintfFields(e.Russian), PrintfFields(e.English)) << "id " << e.Id;
    }
  }
}

TEST(StringTable, TextsAreTheProgramsOwn) {
  EXPECT_EQ(LoadStr(811), "Warning");
  EXPECT_EQ(LoadStr(812), "Error");
  EXPECT_EQ(LoadStr(0xE000), "Vorblen");
  EXPECT_EQ(LoadStr(253), " Press ESC to cancel...");
  EXPECT_EQ(LoadStr(670),
            "To continue command it's need first to delete surface scan profile.\n\nPress \"OK\" "
            "to delete scan and continue or cancel operation.");
  EXPECT_EQ(LoadStr(858), "Error reading config file \"%s\".\nWrong parameter: \"%s\".");
  EXPECT_EQ(LoadStr(190),
            "Data error (CRC). Check if the machine and Vorblen versions are differ.\n");
  // An id without a text, negative ones included, gives an empty text.
  EXPECT_EQ(LoadStr(1), "");
  EXPECT_EQ(LoadStr(-5), "");
}

TEST_F(StringTableLanguage, RussianFallsBackToEnglish) {
  SetStringLanguage(true);
  EXPECT_EQ(LoadStr(811), "Предупреждение");
  EXPECT_EQ(LoadStr(478), "(код %u%s) %s");
  EXPECT_EQ(LoadStr(305), "untitled");  // an internal name, the same in every language
  EXPECT_EQ(LoadStr(1), "");
  SetStringLanguage(false);
  EXPECT_EQ(LoadStr(811), "Warning");
}

TEST(StringTable, ParsesEscapesAndLineEnds) {
  std::vector<TStringEntry> entries;
  int badLine = -1;
  // The doubled backslashes reach the parser as escapes, while the plain \t and \n are real
  // separators. The carriage return is dropped and the blank line is no error.
  ASSERT_TRUE(ParseStringTable("1\tA\\nB\\tC\\\\D\tА\r\n\n2\tonly English\t\n3\tlast\tпосл",
                               entries, badLine));
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(entries[0].Id, 1);
  EXPECT_EQ(entries[0].English, "A\nB\tC\\D");
  EXPECT_EQ(entries[0].Russian, "А");
  EXPECT_EQ(entries[1].Russian, "");
  EXPECT_EQ(entries[2].Russian, "посл");  // a last line without its newline
  // It started at -1, so the parser itself sets 0 on success.
  EXPECT_EQ(badLine, 0);
}

TEST(StringTable, MalformedLinesAreSkippedAndReported) {
  // Wrong number of tabs, an id that is missing, negative, too large or not purely a number, an
  // empty English text, an unknown escape and a backslash with nothing after it.
  const char* bad[] = {
      "5 no tabs",         "5\tone tab",      "5\ta\tb\tc",  "x5\ta\tb",   "5x\ta\tb",
      "-5\ta\tb",          "\ta\tb",          "5\t\tb",      "5\ta\\q\tb", "5\ta\tb\\",
      "99999999999\ta\tb",
  };
  for (const char* line : bad) {
    std::vector<TStringEntry> entries;
    int badLine = 0;
    // The bad line stands between two good ones: the number 2 and the two entries show that
    // parsing goes on after it.
    std::string text = std::string("1\tgood\t\n") + line + "\n2\tgood too\t\n";
    EXPECT_FALSE(ParseStringTable(text, entries, badLine)) << line;
    EXPECT_EQ(badLine, 2) << line;
    EXPECT_EQ(entries.size(), 2u) << line;
  }
}
