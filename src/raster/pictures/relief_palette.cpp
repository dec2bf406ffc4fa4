/*
 * Fills the 1024 palette bytes by range of index.
 */
#include "raster/pictures/relief_palette.h"

void FillReliefScreenPalette(uint8_t* palette) {
  for (int i = 0; i < 256; ++i) {
    uint8_t* e = palette + 4 * i;
    int blue = 0, green = 0, red = 0;
    if (i >= 1 && i <= 127) {
      blue = green = red = i + 32;
    } else if (i >= 128 && i <= 254) {
      // The ramp restarts: 127 gives grey 159, 128 gives (32, 32, 64), 254 gives (158, 158, 190).
      blue = green = i - 96;
      red = i - 64;
    } else if (i == 255) {
      red = 255;
    }
    e[0] = static_cast<uint8_t>(blue);
    e[1] = static_cast<uint8_t>(green);
    e[2] = static_cast<uint8_t>(red);
    e[3] = 0;
  }
}
