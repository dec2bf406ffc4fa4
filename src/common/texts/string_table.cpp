/*
 * Parses the embedded table once, at the first lookup, into a map by number that serves the later
 * lookups. The language is one atomic flag read at each lookup, so a switch needs no new parse but
 * leaves strings already handed out as they were. The parser and the unescaping can also be called
 * on their own, without the map.
 */
#include "common/texts/string_table.h"

#include <atomic>
#include <charconv>
#include <cstddef>
#include <mutex>
#include <unordered_map>

extern const unsigned char gStringTableData[];
extern const std::size_t gStringTableSize;

namespace {

std::atomic<bool> gRussian{false};

// Accepts exactly two tabs, a non-negative id and a non-empty English text; the Russian may be
// empty. On false, e may be partly filled and must be dropped.
bool ParseLine(std::string_view line, TStringEntry& e) {
  std::size_t tab1 = line.find('\t');
  if (tab1 == std::string_view::npos) return false;
  std::size_t tab2 = line.find('\t', tab1 + 1);
  if (tab2 == std::string_view::npos || line.find('\t', tab2 + 1) != std::string_view::npos)
    return false;
  std::string_view id = line.substr(0, tab1);
  auto [end, ec] = std::from_chars(id.data(), id.data() + id.size(), e.Id);
  // from_chars stops at the first character that is not part of the number, so the end check is
  // what rejects an id such as "12x".
  if (id.empty() || ec != std::errc() || end != id.data() + id.size() || e.Id < 0) return false;
  return UnescapeTableField(line.substr(tab1 + 1, tab2 - tab1 - 1), e.English) &&
         !e.English.empty() && UnescapeTableField(line.substr(tab2 + 1), e.Russian);
}

struct TTable {
  std::unordered_map<int, TStringEntry> ById;
};

// The map is not changed after call_once, so threads can read it without a lock.
const TTable& Table() {
  static std::once_flag once;
  static TTable table;
  std::call_once(once, [] {
    std::vector<TStringEntry> entries;
    int badLine = 0;
    // A malformed line loses only its own text; the table's test keeps the file clean.
    ParseStringTable(EmbeddedStringTable(), entries, badLine);
    // try_emplace keeps the first entry when an id occurs twice.
    for (auto& e : entries) table.ById.try_emplace(e.Id, std::move(e));
  });
  return table;
}

}  // namespace

bool ParseStringTable(std::string_view text, std::vector<TStringEntry>& entries, int& badLine) {
  entries.clear();
  badLine = 0;
  int lineNo = 0;
  while (!text.empty()) {
    // Blank lines are counted too, so badLine is the line's real position in the text.
    ++lineNo;
    std::size_t eol = text.find('\n');
    std::string_view line = text.substr(0, eol);
    // A last line without a newline empties the text here, which ends the loop.
    text.remove_prefix(eol == std::string_view::npos ? text.size() : eol + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty()) continue;
    TStringEntry e;
    if (ParseLine(line, e))
      entries.push_back(std::move(e));
    else if (badLine == 0)
      badLine = lineNo;
  }
  return badLine == 0;
}

std::string_view EmbeddedStringTable() {
  return {reinterpret_cast<const char*>(gStringTableData), gStringTableSize};
}

std::string LoadStr(int id) {
  const auto& byId = Table().ById;
  auto it = byId.find(id);
  if (it == byId.end()) return {};
  const TStringEntry& e = it->second;
  return gRussian.load() && !e.Russian.empty() ? e.Russian : e.English;
}

void SetStringLanguage(bool russian) { gRussian.store(russian); }

bool IsStringLanguageRussian() { return gRussian.load(); }

bool UnescapeTableField(std::string_view field, std::string& out) {
  out.clear();
  for (std::size_t i = 0; i < field.size(); ++i) {
    char c = field[i];
    if (c != '\\') {
      out += c;
      continue;
    }
    // Steps onto the character after the backslash; a backslash at the very end has none.
    if (++i == field.size()) return false;
    switch (field[i]) {
      case 'n': out += '\n'; break;
      case 't': out += '\t'; break;
      case '\\': out += '\\'; break;
      default: return false;
    }
  }
  return true;
}
