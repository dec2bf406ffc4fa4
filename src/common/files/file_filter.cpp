/*
 * Turns a filter string into the list for Qt and maps the filter Qt reports back to a position.
 * Positions count the entries of that list, so a pair left out takes no number.
 */
#include "common/files/file_filter.h"

#include <string_view>

#include "common/texts/text_blanks.h"

namespace {

// The parts are views into the text, which must outlive them; a closing separator yields an empty
// last part.
std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  for (;;) {
    size_t end = text.find(separator);
    parts.push_back(text.substr(0, end));
    if (end == std::string_view::npos) return parts;
    text.remove_prefix(end + 1);
  }
}

// Trimmed, with every run of blanks inside made one space.
std::string Simplified(std::string_view text) {
  std::string result;
  bool blank = false;
  for (char c : text) {
    if (IsLineBlank(c)) {
      blank = true;
      continue;
    }
    // The space waits for a further character, so blanks at the end add nothing: " a  b " gives "a
    // b".
    if (blank && !result.empty()) result += ' ';
    blank = false;
    result += c;
  }
  return result;
}

}  // namespace

std::vector<TQtNameFilter> QtNameFilters(const std::string& filter) {
  std::vector<TQtNameFilter> result;
  const std::vector<std::string_view> fields = Split(filter, '|');
  // An empty field ends the list, as the closing "||" does.
  for (size_t i = 0; i + 1 < fields.size(); i += 2) {
    std::string_view name = fields[i], patterns = fields[i + 1];
    if (name.empty() || patterns.empty()) break;
    std::string joined;
    for (std::string_view pattern : Split(patterns, ';')) {
      std::string p = Simplified(pattern);
      if (p.empty()) continue;
      if (!joined.empty()) joined += ' ';
      joined += p == "*.*" ? "*" : p;
    }
    // Patterns such as " ; " hold nothing once trimmed: the pair is skipped and the list goes on.
    if (joined.empty()) continue;
    result.push_back({Simplified(name), std::string(name) + " (" + joined + ")"});
  }
  return result;
}

// Whole filters are compared first, because two entries may share a name; by name alone, the first
// match wins.
int QtNameFilterIndex(const std::vector<TQtNameFilter>& filters, const std::string& chosen) {
  for (size_t i = 0; i < filters.size(); ++i) {
    if (filters[i].Filter == chosen) return static_cast<int>(i) + 1;
  }
  for (size_t i = 0; i < filters.size(); ++i) {
    if (filters[i].Name == chosen) return static_cast<int>(i) + 1;
  }
  return 0;
}
