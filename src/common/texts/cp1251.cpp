/*
 * Lower-cases Windows-1251 text and converts it to UTF-8 byte by byte, without using the locale.
 * Lower1251 swaps each byte for one byte, so the length stays the same. Utf8From1251 finds the
 * code point of each byte, by table or by arithmetic, and encodes it in one to three bytes.
 */
#include "common/texts/cp1251.h"

#include <array>
#include <cstdint>

namespace {

// Code points of bytes 0x80..0xBF; 0xC0..0xFF are U+0410..U+044F in order.
constexpr std::array<char16_t, 64> kHigh = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, 0x20AC, 0x2030, 0x0409,
    0x2039, 0x040A, 0x040C, 0x040B, 0x040F, 0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0xFFFD, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, 0x00A0,
    0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7, 0x0401, 0x00A9, 0x0404, 0x00AB,
    0x00AC, 0x00AD, 0x00AE, 0x0407, 0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6,
    0x00B7, 0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457};

// Two ranges lie 0x20 below their lower-case forms; the capitals in 0x80..0xBF follow no common
// step, so each is listed.
uint8_t Lower(uint8_t b) {
  if (b >= 'A' && b <= 'Z') return static_cast<uint8_t>(b + 0x20);
  if (b >= 0xC0 && b <= 0xDF) return static_cast<uint8_t>(b + 0x20);
  switch (b) {
    case 0x80: return 0x90;  // Ђ
    case 0x81: return 0x83;  // Ѓ
    case 0x8A: return 0x9A;  // Љ
    case 0x8C: return 0x9C;  // Њ
    case 0x8D: return 0x9D;  // Ќ
    case 0x8E: return 0x9E;  // Ћ
    case 0x8F: return 0x9F;  // Џ
    case 0xA1: return 0xA2;  // Ў
    case 0xA3: return 0xBC;  // Ј
    case 0xA5: return 0xB4;  // Ґ
    case 0xA8: return 0xB8;  // Ё
    case 0xAA: return 0xBA;  // Є
    case 0xAF: return 0xBF;  // Ї
    case 0xB2: return 0xB3;  // І
    case 0xBD: return 0xBE;  // Ѕ
    default: return b;
  }
}

// Handles code points up to 0xFFFF, which covers every value passed here. U+0410 becomes 0xD0 0x90
// and U+20AC becomes 0xE2 0x82 0xAC.
void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

}  // namespace

std::string Lower1251(std::string_view text) {
  std::string out(text);
  for (char& ch : out) ch = static_cast<char>(Lower(static_cast<uint8_t>(ch)));
  return out;
}

std::string Utf8From1251(std::string_view text) {
  std::string out;
  // Two bytes for each character fit Cyrillic letters; text with many three-byte signs can still
  // make the string grow.
  out.reserve(text.size() * 2);
  for (const char ch : text) {
    // Where char is signed, bytes from 0x80 up would be negative and pass the test below as ASCII.
    const auto b = static_cast<uint8_t>(ch);
    if (b < 0x80)
      AppendUtf8(out, b);
    else if (b < 0xC0)
      AppendUtf8(out, kHigh[b - 0x80]);
    else
      AppendUtf8(out, 0x0410 + (b - 0xC0));
  }
  return out;
}
