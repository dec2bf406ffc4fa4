#pragma once
// The grey levels the 2D work view shows a picture with. The screen ramp lifts the darkest
// levels off black, so that the picture's dark detail stays visible against the black
// background around it (only 0 stays black). The overlay table colours the tone selection, the
// grey table shows levels as they are, and a relief's screen value picks its entry of the relief
// palette (raster/pictures/relief_palette.h).

#include <array>
#include <cstdint>

// Screen grey ramp: entry 0 = 0, entry i = round((i - 1) × 224 / 256 + 32).
using TGrayRamp = std::array<uint8_t, 256>;
TGrayRamp MakeGrayRamp();

// A colour table in the layout of an 8-bit picture's palette: flags, count and 256 ARGB
// entries (0xAARRGGBB).
constexpr uint32_t COLOR_TABLE_HAS_ALPHA = 1;
constexpr uint32_t COLOR_TABLE_GRAY_SCALE = 2;
struct TColorTable {
  uint32_t Flags = 0;
  uint32_t Count = 256;
  std::array<uint32_t, 256> Entries{};
};

// The tone overlay's table as the frame first builds it (the layout view's previews index
// gScreenPalette of document/previews/screen_palette.h instead, whose slot entries the vector
// layers colour): 0 transparent; 1..127 opaque grey 2i; 128..247 white in groups of four
// with alpha 0x40, 0x70, 0xA0, 0xFF; 248..255 opaque white, 255 opaque pink when the layers'
// overlap is shown.
TColorTable MakeOverlayColorTable(bool showLyrOverlap);
// Flags "grey scale", entry i opaque grey i.
TColorTable MakeGrayColorTable();


// The screen value of a relief height: 255 where the mask byte's bit 0 marks a void; else
// value / 2 (126 for 254 and 255), plus 128 when bit 7 is set and the alpha mask is shown.
uint8_t ReliefScreenValue(uint8_t value, uint8_t maskByte, bool showAlphaMask);
