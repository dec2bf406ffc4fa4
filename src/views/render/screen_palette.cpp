/*
 * Computes the grey ramp, the colour tables and the relief screen byte from the arguments alone,
 * with no shared state.
 */
#include "views/render/screen_palette.h"

#include <cmath>

namespace {

uint32_t Argb(uint32_t alpha, uint32_t red, uint32_t green, uint32_t blue) {
  return alpha << 24 | red << 16 | green << 8 | blue;
}

uint32_t OpaqueGrey(uint32_t level) { return Argb(0xFF, level, level, level); }

}  // namespace

TGrayRamp MakeGrayRamp() {
  TGrayRamp ramp{};
  // Starts at 1 so that entry 0 stays black; entry 1 becomes 32 and entry 255 becomes 254.
  for (int i = 1; i < 256; ++i)
    ramp[static_cast<size_t>(i)] =
        static_cast<uint8_t>(std::lround((i - 1) * 224.0 / 256.0 + 32.0));
  return ramp;
}

TColorTable MakeOverlayColorTable(bool showLyrOverlap) {
  TColorTable t;
  t.Flags = COLOR_TABLE_HAS_ALPHA;
  static constexpr uint32_t kAlphas[4] = {0x40, 0x70, 0xA0, 0xFF};
  for (uint32_t i = 1; i < 128; ++i) t.Entries[i] = OpaqueGrey(2 * i);
  for (uint32_t i = 128; i < 248; ++i)
    t.Entries[i] = Argb(kAlphas[(i - 128) % 4], 0xFF, 0xFF, 0xFF);
  for (uint32_t i = 248; i < 256; ++i) t.Entries[i] = OpaqueGrey(0xFF);
  // Comes after the white entries are filled, since it replaces the last of them.
  if (showLyrOverlap) t.Entries[255] = Argb(0xFF, 255, 74, 255);
  return t;
}

TColorTable MakeGrayColorTable() {
  TColorTable t;
  t.Flags = COLOR_TABLE_GRAY_SCALE;
  for (uint32_t i = 0; i < 256; ++i) t.Entries[i] = OpaqueGrey(i);
  return t;
}

uint8_t ReliefScreenValue(uint8_t value, uint8_t maskByte, bool showAlphaMask) {
  // Tested first, so a void wins over the alpha mark.
  if (maskByte & 1) return 255;
  // Capped at 126 because 127 + 128 would give 255, the byte that means a void.
  int v = value >= 254 ? 126 : value / 2;
  if ((maskByte & 0x80) && showAlphaMask) v += 128;
  return static_cast<uint8_t>(v);
}
