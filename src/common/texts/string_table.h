#pragma once
// The program's user-visible texts, addressed by number, in English and Russian. The table is
// built into the program from resources/strings.tsv: one line per text, holding the number, a
// tab, the English text, a tab and the Russian text, with "\n", "\t" and "\\" escapes.

#include <string>
#include <string_view>
#include <vector>

// The text of the id in the chosen language (UTF-8); empty when the id has no text.
std::string LoadStr(int id);
// Chooses the language of LoadStr; a text with no Russian version stays English.
void SetStringLanguage(bool russian);
// The language LoadStr speaks is Russian.
bool IsStringLanguageRussian();

struct TStringEntry {
  int Id = 0;
  std::string English;
  std::string Russian;  // empty when not translated
};

// Parses table text into its entries in file order (duplicates kept, so they can be found).
// Malformed lines are skipped; false, with the 1-based number of the first, when there was one.
bool ParseStringTable(std::string_view text, std::vector<TStringEntry>& entries, int& badLine);
// The table text built into the program.
std::string_view EmbeddedStringTable();
// One field of a table line with its "\n", "\t" and "\\" escapes undone; false for another
// escape or a lone backslash at the end.
bool UnescapeTableField(std::string_view field, std::string& out);
