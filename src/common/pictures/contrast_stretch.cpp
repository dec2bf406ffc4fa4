/*
 * Scales the pixels in place with one factor for the whole picture.
 */
#include "common/pictures/contrast_stretch.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

void StretchContrast(uint8_t* pixels, int width, int height, int maximum) {
  if (width <= 0 || height <= 0) return;
  // A maximum of 100 gives 2.0; a maximum of 20 would give 10 and is held to 5.
  const double factor = std::min(200.0 / std::max(maximum, 1), 5.0);
  // A width of 5 gives 8 bytes per row.
  const std::size_t stride = (static_cast<std::size_t>(width) + 3) & ~std::size_t{3};
  for (int y = 0; y < height; ++y) {
    uint8_t* row = pixels + static_cast<std::size_t>(y) * stride;
    for (int x = 0; x < width; ++x)
      if (row[x] != 0) row[x] = static_cast<uint8_t>(std::min(std::lround(row[x] * factor), 255L));
  }
}
