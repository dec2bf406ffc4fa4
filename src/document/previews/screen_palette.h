#pragma once
// The screen palette that the layout view's previews index: entry 0 transparent, 1..127 the
// greys 2 x i, four entries per slot from 128 + 4 x slot with the slot's colour at alpha 0x40,
// 0x70, 0xa0 and 0xff, 248..254 white, and 255 white or, while layer overlap is shown, the
// overlap colour. Entries are 0xAARRGGBB.

#include <array>
#include <cstdint>

using TScreenPalette = std::array<uint32_t, 256>;

extern TScreenPalette gScreenPalette;

constexpr uint32_t OVERLAP_COLOR = 0xFFFF4AFF;

// Fills the palette; the slots' entries hold white until their layers set their colours.
void InitScreenPalette(TScreenPalette& palette, bool showOverlap);
// The palette index of a vector drawing's pixel with antialiasing coverage 0..255.
inline int VecPaletteIndex(int slot, int coverage) { return 128 + 4 * slot + coverage / 64; }
