/*
 * Turns the 32 raw codes of the machine's display into cells that hold either an arrow or a UTF-8
 * character. Each code is first tested for an arrow, then mapped to Windows-1251 through the range
 * tables and decoded.
 */
#include "work/remote/remote_lcd.h"

#include <string_view>

#include "common/texts/cp1251.h"

namespace {

// The controller's letters from 0xA0 on, as Windows-1251 codes (0 where the code stays).
constexpr uint8_t kLcdA0[16] = {0xC1, 0xC2, 0x20, 0xC6, 0xC7, 0xC8, 0xC9, 0xCB,
                                0xCF, 0xD3, 0xD4, 0xD7, 0xD8, 0xDA, 0xDB, 0xDD};
constexpr uint8_t kLcdB0[16] = {0xDE, 0xDF, 0xE1, 0xE2, 0xE3, 0x20, 0xE6, 0xE7,
                                0xE8, 0xE9, 0xEA, 0xEB, 0xEC, 0xED, 0xEF, 0xF2};
constexpr uint8_t kLcdC0[8] = {0xF7, 0xF8, 0xFA, 0xFB, 0xFC, 0xFD, 0xFE, 0xFF};
constexpr uint8_t kLcdE0[7] = {0xC4, 0xD6, 0xD9, 0xE4, 0xF4, 0xF6, 0xF9};

}  // namespace

uint8_t ConvertLcdChar(uint8_t code) {
  // Each range must be exactly as long as its table, since the offset is used as the index
  // unchecked.
  if (code >= 0xA0 && code <= 0xAF) return kLcdA0[code - 0xA0];
  if (code >= 0xB0 && code <= 0xBF) return kLcdB0[code - 0xB0];
  if (code >= 0xC0 && code <= 0xC7) return kLcdC0[code - 0xC0];
  if (code >= 0xE0 && code <= 0xE6) return kLcdE0[code - 0xE0];
  return code;
}

TArrowDir LcdArrow(uint8_t code) {
  // This needs the raw code: a converted one can have the same value as an arrow, as 0xA5 becomes
  // 0xC8, which is 200.
  switch (code) {
    case 200: return ARROW_LEFT;
    case 201: return ARROW_RIGHT;
    case 217: return ARROW_UP;
    case 218: return ARROW_DOWN;
    default: return ARROW_NONE;
  }
}

std::array<TRemoteCell, RKBD_TEXT_SIZE> DecodeRemoteDisplay(const TRKbdText& text) {
  std::array<TRemoteCell, RKBD_TEXT_SIZE> cells;
  bool ended = false;
  for (int i = 0; i < RKBD_TEXT_SIZE; ++i) {
    const auto code = static_cast<uint8_t>(text[static_cast<size_t>(i)]);
    TRemoteCell& cell = cells[static_cast<size_t>(i)];
    cell.Arrow = LcdArrow(code);
    const uint8_t converted = ConvertLcdChar(code);
    // Once a zero is met, ended stays true and later cells get no text. Their arrows are still
    // set, since that happens before this test.
    ended = ended || converted == 0;
    if (ended || cell.Arrow != ARROW_NONE) continue;
    const char byte = static_cast<char>(converted);
    cell.Text = Utf8From1251(std::string_view(&byte, 1));
  }
  return cells;
}

TRKbdText BlankRKbdText() {
  TRKbdText text;
  // Spaces rather than zeros, because a zero would end the text when it is decoded.
  text.fill(' ');
  return text;
}
