#pragma once
// Texts the windows write into their controls as English words, in the language in use: the
// Russian comes from the string table (a text of it with the same English) or from the dialogs'
// own table, resources/dialog_texts.tsv (one line per text: the English, a tab and the Russian,
// with "\n", "\t" and "\\" escapes).

#include <string>
#include <string_view>
#include <vector>

// The text in the language in use: in Russian the Russian of a known English text, in English
// the English of a known Russian text (one a window took from the string table before the
// switch); else the text as given.
std::string UiText(std::string_view text);
// The Russian of the English text, or empty when none is known.
std::string RussianUiText(std::string_view english);

struct TDialogText {
  std::string English;
  std::string Russian;
};

// Parses dialog-text table text into its entries in file order. Malformed lines (no tab, an
// empty side, a bad escape) are skipped; false, with the 1-based number of the first, when there
// was one.
bool ParseDialogTexts(std::string_view text, std::vector<TDialogText>& entries, int& badLine);
// The dialog-text table built into the program.
std::string_view EmbeddedDialogTexts();
