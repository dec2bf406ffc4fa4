/*
 * Picks the text shown for a material name and tests strings for digits. A name equal to the
 * default one, ignoring ASCII case, is replaced by a string-table text; either result is then cut
 * to size - 1 characters.
 */
#include "common/texts/display_texts.h"

#include <algorithm>

#include "common/texts/string_table.h"

namespace {

constexpr std::string_view kDefaultMaterialName = "New_Material";
constexpr int kNewText = 855;

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Equal ignoring ASCII case over the first n characters, a shorter text ending where it ends.
bool EqualNoCase(std::string_view a, std::string_view b, std::size_t n) {
  a = a.substr(0, std::min(a.size(), n));
  b = b.substr(0, std::min(b.size(), n));
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](char x, char y) { return Lower(x) == Lower(y); });
}

}  // namespace

std::string GetMaterialDisplayName(std::string_view name, std::size_t size) {
  // Without this return, size - 1 below would wrap round to the largest value and nothing would be
  // cut.
  if (size == 0) return {};
  std::string shown =
      EqualNoCase(name, kDefaultMaterialName, size) ? LoadStr(kNewText) : std::string(name);
  if (shown.size() > size - 1) shown.resize(size - 1);
  return shown;
}

bool IsDigitsOnly(std::string_view text) {
  // Empty text gives true; a sign, a space or a decimal point gives false.
  return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}
