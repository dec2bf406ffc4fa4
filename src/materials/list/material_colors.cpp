/*
 * Looks up predefined material colours and holds the editing state of one colour. TMtColor keeps
 * the colour value, its active flag and the list row shown as separate states, so switching the
 * colour off does not lose its value. Edits as parts or as a code change only the low 24 bits, and
 * rejected text leaves the colour alone. After such an edit, FollowRow brings the row back in line
 * with the value.
 */
#include "materials/list/material_colors.h"

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "common/texts/string_table.h"

namespace {

constexpr std::array<uint32_t, MT_COLOR_ROWS> kMtColorTable = {
    0xFF000000u, 0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu, 0xFF00FFFFu, 0xFFFF00FFu,
    0xFFFFFF00u, 0xFFA03030u, 0xFFFFA000u, 0xFF808080u, 0xFFFFC0D0u, 0xFF808000u};

// The list texts, rows 0..11.
constexpr int kMtColorFirstName = 61540;

constexpr uint32_t kMtColorRgbMask = 0xFFFFFFu;

// Part 0 shifts by 16 bits, part 1 by 8 and part 2 by none, giving red, green and blue.
int MtColorByte(uint32_t color, int part) {
  return static_cast<int>((color >> (16 - 8 * part)) & 0xFF);
}

// A number as "%d" reads it from the start of the text, when it lies in 0..255.
bool MtColorReadByte(const std::string& text, int& value) {
  const char* begin = text.c_str();
  char* end = nullptr;
  // strtol sets errno on overflow but does not clear it on success, so an old ERANGE would reject
  // a good number.
  errno = 0;
  const long v = std::strtol(begin, &end, 10);
  if (end == begin || errno == ERANGE || v < 0 || v > 255) return false;
  value = static_cast<int>(v);
  return true;
}

}  // namespace

uint32_t GetMaterialColor(int number) {
  if (number < 1 || number >= MT_COLOR_ROWS) return kMtColorTable[0];
  return kMtColorTable[static_cast<size_t>(number)];
}

int FindMaterialColor(uint32_t color) {
  // Row 0 is left out of the search; black gives 0 because no other row matches it.
  for (int n = 1; n < MT_COLOR_ROWS; ++n)
    if ((kMtColorTable[static_cast<size_t>(n)] & kMtColorRgbMask) == (color & kMtColorRgbMask))
      return n;
  return 0;
}

std::string MaterialColorName(int row) {
  if (row < 0 || row >= MT_COLOR_ROWS) return {};
  return LoadStr(kMtColorFirstName + row);
}

TMtColor::TMtColor(uint32_t color) : Value(color), IsActive(color != 0) {}

std::string TMtColor::PartText(int part) const {
  if (!IsActive) return {};
  return std::to_string(MtColorByte(Value, part));
}

std::string TMtColor::CodeText() const {
  if (!IsActive) return {};
  char text[16];
  std::snprintf(text, sizeof text, "#%02X%02X%02X", MtColorByte(Value, 0), MtColorByte(Value, 1),
                MtColorByte(Value, 2));
  return text;
}

bool TMtColor::FollowRow() {
  const int row = FindMaterialColor(Value);
  // ShownRow starts at -1, so the first call reports a change even for row 0.
  if (row == ShownRow) return false;
  ShownRow = row;
  return true;
}

bool TMtColor::TakeParts(const std::string& red, const std::string& green,
                         const std::string& blue) {
  int r = 0, g = 0, b = 0;
  if (!MtColorReadByte(red, r) || !MtColorReadByte(green, g) || !MtColorReadByte(blue, b))
    return false;
  // The top byte stays as it was: 0xFF000000 with parts 255, 160 and 0 becomes 0xFFFFA000, which
  // is row 8.
  Value = (Value & ~kMtColorRgbMask) | static_cast<uint32_t>(r << 16 | g << 8 | b);
  return true;
}

std::string TMtColor::LeavePart(int part, const std::string& text) const {
  int v = 0;
  if (!MtColorReadByte(text, v)) v = MtColorByte(Value, part);
  return std::to_string(v);
}

bool TMtColor::TakeCode(const std::string& text) {
  const char* blanks = " \t";
  const size_t first = text.find_first_not_of(blanks);
  if (first == std::string::npos) return false;
  std::string code = text.substr(first, text.find_last_not_of(blanks) - first + 1);
  // If the text holds nothing but '#', the search finds no position and the whole text is erased;
  // strtoll then reads no digits and the code is refused.
  code.erase(0, code.find_first_not_of('#'));
  const char* begin = code.c_str();
  char* end = nullptr;
  errno = 0;
  const long long v = std::strtoll(begin, &end, 16);
  if (end == begin || errno == ERANGE || v < 1 || v > static_cast<long long>(kMtColorRgbMask))
    return false;
  Value = (Value & ~kMtColorRgbMask) | static_cast<uint32_t>(v);
  return true;
}

bool TMtColor::ChooseRow(int row) {
  // Choosing the shown row again succeeds without touching the colour or its active flag, even
  // when that row is 0.
  if (row == ShownRow) return true;
  if (row <= 0 || row >= MT_COLOR_ROWS) return false;
  ShownRow = row;
  IsActive = true;
  Value = GetMaterialColor(row);
  return true;
}
