/*
 * Checks the translation of dialog texts, which are looked up by the text itself and not by an id.
 * ParseDialogTexts reads pairs of English and Russian; UiText takes a text in either language and
 * gives it in the current one, looking in the dialogs' table and in the string table.
 */
#include "common/texts/ui_texts.h"

#include <gtest/gtest.h>

#include <set>

#include "common/texts/string_table.h"

namespace {

class UiTexts : public ::testing::Test {
 protected:
  void TearDown() override { SetStringLanguage(false); }
};

}  // namespace

TEST(DialogTexts, BuiltInTableIsWellFormedWithOneRussianPerText) {
  std::vector<TDialogText> entries;
  int badLine = -1;
  ASSERT_TRUE(ParseDialogTexts(EmbeddedDialogTexts(), entries, badLine)) << "line " << badLine;
  ASSERT_FALSE(entries.empty());
  // The English text is the key, so a second entry for it would leave its translation ambiguous.
  std::set<std::string> english;
  for (const TDialogText& e : entries)
    EXPECT_TRUE(english.insert(e.English).second) << "twice: " << e.English;
}

TEST(DialogTexts, MalformedLinesAreSkippedAndTheFirstIsNamed) {
  struct TCase {
    const char* Text;
    size_t Entries;
    int BadLine;
  };
  const TCase cases[] = {
      {"Yes\tДа\r\nNo\tНет\n", 2, 0},
      {"Yes\tДа\nno tab\nNo\tНет", 2, 2},
      {"\tДа\nYes\t\n", 0, 1},
      {"A\tB\tC\n", 0, 1},
      {"Line\\\tX\n", 0, 1},
      {"Two\\nlines\tДве\\nстроки\n\nTab\\tin\tТаб\\\\\n", 2, 0},
      {"", 0, 0},
  };
  for (const TCase& c : cases) {
    std::vector<TDialogText> entries;
    int badLine = -1;
    // The result is true exactly when no bad line is reported.
    EXPECT_EQ(ParseDialogTexts(c.Text, entries, badLine), c.BadLine == 0) << c.Text;
    EXPECT_EQ(entries.size(), c.Entries) << c.Text;
    EXPECT_EQ(badLine, c.BadLine) << c.Text;
  }
  std::vector<TDialogText> entries;
  int badLine = 0;
  ParseDialogTexts("Two\\nlines\tДве\\nстроки\n", entries, badLine);
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].English, "Two\nlines");
  EXPECT_EQ(entries[0].Russian, "Две\nстроки");
}

TEST_F(UiTexts, EachLanguageFindsItsTextFromTheOtherOrKeepsTheGivenOne) {
  // From the dialogs' table, from the string table by its English, and unknown.
  EXPECT_EQ(UiText("STL file type:"), "STL file type:");
  EXPECT_EQ(UiText("Тип файла STL:"), "STL file type:");
  // The string table's text is already English here; below, the same id gives the Russian one.
  EXPECT_EQ(UiText(LoadStr(743)), "Engrave");
  EXPECT_EQ(UiText("G1 X10 Y5"), "G1 X10 Y5");
  SetStringLanguage(true);
  EXPECT_EQ(UiText("STL file type:"), "Тип файла STL:");
  EXPECT_EQ(UiText("Engrave"), LoadStr(743));
  EXPECT_EQ(UiText("Binary"), "Двоичный");
  EXPECT_EQ(UiText("Text"), "Текстовой");
  EXPECT_EQ(UiText("G1 X10 Y5"), "G1 X10 Y5");
  EXPECT_EQ(UiText(""), "");
  EXPECT_EQ(RussianUiText("Cancel"), "Отмена");
  // Unlike UiText, this gives an empty text when it finds no translation.
  EXPECT_EQ(RussianUiText("(Контур 1)"), "");
}
