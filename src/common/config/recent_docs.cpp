#include "common/config/recent_docs.h"

#include <cstdio>

namespace {

constexpr const char* kNumberField = "%02d";

}  // namespace

void TRecentDocs::Clear() {
  for (TRecentDoc& e : Entries) e = TRecentDoc();
}

std::string TRecentDocs::GetWorkLayoutPath(int number) const {
  std::string path = WorkLayoutPattern;
  const size_t at = path.find(kNumberField);
  if (at == std::string::npos) return path;
  char digits[16];
  std::snprintf(digits, sizeof digits, "%02d", number);
  return path.replace(at, std::char_traits<char>::length(kNumberField), digits);
}

bool TRecentDocs::GetEntryPath(int index, std::string& path) const {
  if (index < 0 || index >= MAX_RECENT_DOCS || !Entries[index].IsUsed()) return false;
  const TRecentDoc& e = Entries[index];
  path = e.Number < 0 ? e.Path : GetWorkLayoutPath(e.Number);
  return true;
}
