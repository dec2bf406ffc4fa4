#include "common/texts/ui_language.h"

#include <cstdlib>
#include <string_view>

#include "common/texts/string_table.h"

namespace {

// The locale of messages as the C library chooses it: LC_ALL, else LC_MESSAGES, else LANG.
bool SystemIsRussian() {
  for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(var);
    if (value && *value) return std::string_view(value).starts_with("ru");
  }
  return false;
}

}  // namespace

bool SetUiLanguage(int index) {
  switch (index) {
    case 1: SetStringLanguage(false); break;
    case 2: SetStringLanguage(true); break;
    default: SetStringLanguage(SystemIsRussian()); break;
  }
  return true;
}

bool ApplyUiLanguage(int index) {
  const bool before = IsStringLanguageRussian();
  SetUiLanguage(index);
  return IsStringLanguageRussian() != before;
}
