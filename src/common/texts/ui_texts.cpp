/*
 * Translates texts by their wording instead of by number. Two maps, English to Russian and back,
 * are filled once from the dialogs' table and the string table, and the language in use picks the
 * one that UiText searches. A text that UiText does not find comes back unchanged, so it can be
 * given any text, known or not.
 */
#include "common/texts/ui_texts.h"

#include <cstddef>
#include <mutex>
#include <unordered_map>

#include "common/texts/string_table.h"

extern const unsigned char gDialogTextsData[];
extern const std::size_t gDialogTextsSize;

namespace {

struct TUiTextMaps {
  std::unordered_map<std::string, std::string> Russian;  // by English
  std::unordered_map<std::string, std::string> English;  // by Russian
};

// The dialogs' table first, then every translated text of the string table (the first of
// several with one English or one Russian text).
const TUiTextMaps& UiTextMaps() {
  static std::once_flag once;
  static TUiTextMaps maps;
  std::call_once(once, [] {
    const auto add = [](const std::string& english, const std::string& russian) {
      // The first pair for a key wins, so the dialogs' table goes before the string table. Each
      // direction is decided on its own: after the pairs A-X and B-X, both A and B lead to X, but
      // X leads back only to A.
      maps.Russian.try_emplace(english, russian);
      maps.English.try_emplace(russian, english);
    };
    std::vector<TDialogText> dialogs;
    int badLine = 0;
    ParseDialogTexts(EmbeddedDialogTexts(), dialogs, badLine);
    for (const TDialogText& d : dialogs) add(d.English, d.Russian);
    std::vector<TStringEntry> strings;
    ParseStringTable(EmbeddedStringTable(), strings, badLine);
    // Entries without Russian are left out; otherwise an empty text would become a key of the
    // English map and an empty value of the Russian one.
    for (const TStringEntry& s : strings)
      if (!s.Russian.empty()) add(s.English, s.Russian);
  });
  return maps;
}

// An empty result can stand for "not found" because neither map holds an empty value.
std::string FoundUiText(const std::unordered_map<std::string, std::string>& map,
                        std::string_view text) {
  const auto it = map.find(std::string(text));
  return it == map.end() ? std::string() : it->second;
}

}  // namespace

bool ParseDialogTexts(std::string_view text, std::vector<TDialogText>& entries, int& badLine) {
  entries.clear();
  badLine = 0;
  int lineNo = 0;
  while (!text.empty()) {
    ++lineNo;
    const std::size_t eol = text.find('\n');
    std::string_view line = text.substr(0, eol);
    text.remove_prefix(eol == std::string_view::npos ? text.size() : eol + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty()) continue;
    const std::size_t tab = line.find('\t');
    TDialogText d;
    // The tests run from left to right, so the fields are unescaped only when the line has exactly
    // one tab. Emptiness is tested last, on the unescaped texts.
    const bool ok = tab != std::string_view::npos &&
                    line.find('\t', tab + 1) == std::string_view::npos &&
                    UnescapeTableField(line.substr(0, tab), d.English) &&
                    UnescapeTableField(line.substr(tab + 1), d.Russian) && !d.English.empty() &&
                    !d.Russian.empty();
    // Only the first bad line is remembered; parsing goes on, so the good lines after it are still
    // kept.
    if (ok)
      entries.push_back(std::move(d));
    else if (badLine == 0)
      badLine = lineNo;
  }
  return badLine == 0;
}

std::string_view EmbeddedDialogTexts() {
  return {reinterpret_cast<const char*>(gDialogTextsData), gDialogTextsSize};
}

std::string RussianUiText(std::string_view english) {
  return FoundUiText(UiTextMaps().Russian, english);
}

std::string UiText(std::string_view text) {
  const bool russian = IsStringLanguageRussian();
  std::string other = FoundUiText(russian ? UiTextMaps().Russian : UiTextMaps().English, text);
  return other.empty() ? std::string(text) : other;
}
