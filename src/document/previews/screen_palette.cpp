/*
 * Fills the 256-entry table range by range, so that pixels held as palette indices can be turned
 * into colours.
 */
#include "document/previews/screen_palette.h"

#include <cstddef>

#include "document/layers/layer_flags.h"

TScreenPalette gScreenPalette{};

void InitScreenPalette(TScreenPalette& palette, bool showOverlap) {
  static constexpr uint32_t kAlpha[4] = {0x40, 0x70, 0xa0, 0xff};
  palette[0] = 0;
  // Multiplying by 0x010101 copies the grey into all three colour bytes: i = 127 gives 0xfffefefe.
  for (uint32_t i = 1; i < 128; ++i) palette[i] = 0xff000000u | (2 * i) * 0x010101u;
  for (int s = 0; s < MAX_N_LAYERS; ++s)
    for (int k = 0; k < 4; ++k)
      palette[static_cast<size_t>(128 + 4 * s + k)] = kAlpha[k] << 24 | 0xffffffu;
  for (int i = 248; i < 255; ++i) palette[static_cast<size_t>(i)] = 0xffffffffu;
  palette[255] = showOverlap ? OVERLAP_COLOR : 0xffffffffu;
}
