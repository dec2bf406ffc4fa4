/*
 * Writes the info header and colours of an 8-bit screen picture into one block, the palette
 * directly behind the header.
 */
#include "views/render/bitmap_info8.h"

#include "raster/pictures/bmp8_header.h"
#include "raster/pictures/relief_palette.h"

void FillBitmapInfo8(uint8_t* header, int width, int height, double pixelSizeMm, bool relief,
                     const TGrayRamp* ramp) {
  uint8_t* palette = header + BMP_INFO_HEADER_SIZE;
  // This has to come first: it fills the palette that the branches below overwrite.
  FillBitmapInfo8(header, palette, width, height, pixelSizeMm);
  if (relief) {
    FillReliefScreenPalette(palette);
  } else if (ramp) {
    for (size_t i = 0; i < 256; ++i) {
      uint8_t* e = palette + 4 * i;
      e[0] = e[1] = e[2] = (*ramp)[i];
      e[3] = 0;
    }
  }
}
