#pragma once
// The machine's display as the remote-control panel shows it: 2 rows of 16 codes, converted to
// Windows-1251 letters by the controller's table and decoded as that code page whatever the
// system's, with the four arrow codes drawn as arrows.

#include <array>
#include <cstdint>
#include <string>

inline constexpr int RKBD_TEXT_SIZE = 32;
inline constexpr int RKBD_COLUMNS = 16;

using TRKbdText = std::array<char, RKBD_TEXT_SIZE>;

// Directions of an arrow; the arrow outline points to the right unturned.
enum TArrowDir : int { ARROW_NONE = -1, ARROW_LEFT = 0, ARROW_RIGHT = 1, ARROW_UP = 2, ARROW_DOWN = 3 };

// A code of the controller's display as a Windows-1251 code: the letters of the controller's
// own set are moved to their places, 0xA2 and 0xB5 become spaces, every other code stays.
uint8_t ConvertLcdChar(uint8_t code);

// The arrow a display code stands for (200 left, 201 right, 217 up, 218 down), by the code as
// the controller sent it.
TArrowDir LcdArrow(uint8_t code);

struct TRemoteCell {
  TArrowDir Arrow = ARROW_NONE;
  // The cell's character in UTF-8; empty past the end of the text (its first zero).
  std::string Text;
};

// The 32 cells of the display text: row 0 in cells 0..15, row 1 in 16..31.
std::array<TRemoteCell, RKBD_TEXT_SIZE> DecodeRemoteDisplay(const TRKbdText& text);

// 32 spaces: the display before the first reply.
TRKbdText BlankRKbdText();
