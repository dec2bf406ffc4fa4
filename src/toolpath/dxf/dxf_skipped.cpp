/*
 * Counts left-out entities by looking for an entry whose text matches name and bracketed reason,
 * appending one if none does.
 */
#include "toolpath/dxf/dxf_skipped.h"

void CountDxfSkipped(std::vector<std::pair<std::string, int>>& list, std::string_view name,
                     std::string_view reason) {
  // The 3 covers the space and brackets: ELLIPSE with arc gives 7 + 3 + 3 = 13.
  const size_t length = name.size() + (reason.empty() ? 0 : reason.size() + 3);
  for (auto& [text, count] : list) {
    const std::string_view t = text;
    if (t.size() != length || t.substr(0, name.size()) != name) continue;
    if (!reason.empty() && t.substr(name.size() + 2, reason.size()) != reason) continue;
    ++count;
    return;
  }
  std::string text(name);
  if (!reason.empty()) {
    text += " (";
    text += reason;
    text += ')';
  }
  list.emplace_back(std::move(text), 1);
}
