/*
 * Checks layer names and finds layers by name. Both entry points first turn the UTF-8 bytes into
 * code points with Decode, so the character test and the case folding see whole characters. A
 * malformed name fails the check and finds no layer. The search needs an existing layer table.
 */
#include "document/layers/layer_names.h"

#include <cstdint>
#include <string>

#include "document/layers/layer_table.h"

namespace {

// Decodes the UTF-8 text into code points; false for a malformed sequence.
bool Decode(std::string_view text, std::u32string& out) {
  out.clear();
  for (size_t i = 0; i < text.size();) {
    const auto b = static_cast<uint8_t>(text[i]);
    int more = 0;
    char32_t c = 0;
    if (b < 0x80) {
      c = b;
    } else if ((b & 0xe0) == 0xc0 && b >= 0xc2) {
      c = b & 0x1f;
      more = 1;
    } else if ((b & 0xf0) == 0xe0) {
      c = b & 0x0f;
      more = 2;
    } else if ((b & 0xf8) == 0xf0 && b <= 0xf4) {
      c = b & 0x07;
      more = 3;
    } else {
      return false;
    }
    // A sequence cut off by the end of the text is refused here, before its bytes are read: a lone
    // 0xc3 gives 0 + 1 >= 1.
    if (i + static_cast<size_t>(more) >= text.size()) return false;
    for (int k = 1; k <= more; ++k) {
      const auto n = static_cast<uint8_t>(text[i + static_cast<size_t>(k)]);
      if ((n & 0xc0) != 0x80) return false;
      c = c << 6 | (n & 0x3f);
    }
    // Refuses overlong forms, surrogates and values past 0x10ffff: e0 80 80 decodes to 0, which is
    // below 0x800.
    if ((more == 2 && c < 0x800) || (more == 3 && (c < 0x10000 || c > 0x10ffff)) ||
        (c >= 0xd800 && c <= 0xdfff))
      return false;
    out.push_back(c);
    i += static_cast<size_t>(more) + 1;
  }
  return true;
}

bool IsLetterOrDigit(char32_t c) {
  if (c < 0x80) return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
  // 0xd7 and 0xf7 are the multiplication and division signs, which sit among the accented letters.
  if (c >= 0xc0 && c <= 0x24f) return c != 0xd7 && c != 0xf7;
  return c >= 0x400 && c <= 0x4ff;
}

char32_t Lower(char32_t c) {
  if (c >= 'A' && c <= 'Z') return c + 0x20;
  if (c >= 0x410 && c <= 0x42f) return c + 0x20;  // А..Я
  if (c >= 0x400 && c <= 0x40f) return c + 0x50;  // Ѐ..Џ, Ё among them
  return c;
}

bool EqualNoCase(const std::u32string& a, const std::u32string& b) {
  // Lower turns one code point into exactly one, so texts of different lengths cannot match.
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (Lower(a[i]) != Lower(b[i])) return false;
  return true;
}

}  // namespace

bool IsValidLyrName(std::string_view name) {
  std::u32string text;
  if (!Decode(name, text)) return false;
  for (char32_t c : text)
    if (!IsLetterOrDigit(c) && c != ' ' && c != '-' && c != '.' && c != ',') return false;
  return true;
}

int FindLyrByName(std::string_view name) {
  TLayers& t = *gLayers;
  if (!t.HasLayers()) return -1;
  std::u32string wanted, have;
  if (!Decode(name, wanted)) return -1;
  for (int pos = 0; pos < t.Count; ++pos) {
    const TLayer* l = t.GetLyrAt(pos);
    if (l && Decode(l->Name, have) && EqualNoCase(have, wanted)) return l->Slot;
  }
  return -1;
}
