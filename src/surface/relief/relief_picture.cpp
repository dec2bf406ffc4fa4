/*
 * Renders the heights and mask of a relief as an 8-bit grey picture for the current layer. The
 * range ZLow..ZHigh sets the scale, so UpdateStats has to run before MakeMaskImage when heights
 * have changed. WriteReliefPicture builds a table of greys for that range and fills the picture
 * row by row; the view is refreshed only if it wrote something.
 */
#include "surface/relief/relief_picture.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "document/layers/layer_table.h"
#include "document/seams/view_services.h"
#include "raster/pictures/img_buf.h"
#include "raster/pictures/pixel_offset_table.h"
#include "surface/relief/relief.h"

namespace {

// Keeps the lowest heights apart from voids, which are 0.
constexpr uint8_t kLeastGrey = 2;
// UpdateView's bit that renders the layer's picture again.
constexpr int kViewRenderPicture = 4;

// With a range of -1000..0, a height of -400 gives 600 * 255 / 1000 = 153.
uint8_t GreyOfHeight(int32_t z, int32_t lowest, int32_t highest) {
  const int32_t g = highest > lowest ? (z - lowest) * 255 / (highest - lowest) : 0;
  return static_cast<uint8_t>(std::clamp<int32_t>(g, kLeastGrey, 255));
}

}  // namespace

uint8_t ReliefGrey(int16_t value, uint8_t mask, int32_t lowest, int32_t highest) {
  if (mask & RM_OUTSIDE) return 255;
  if (value == 0) return 0;
  return GreyOfHeight(-std::abs(int32_t{value}), lowest, highest);
}

bool WriteReliefPicture(const TRelief& relief, TImgBuf& picture) {
  if (!relief.IsOpen() || !picture.Pixels || picture.Width != relief.Columns ||
      picture.Height != relief.Rows)
    return false;
  // One grey per height of the range, so that each cell is a look-up.
  const int32_t lowest = relief.ZLow, highest = relief.ZHigh;
  // UpdateStats leaves ZLow above ZHigh when it met no height; the table then stays empty.
  const bool hasRange = lowest <= highest;
  std::vector<uint8_t> greys(hasRange ? static_cast<size_t>(highest - lowest + 1) : 0);
  for (size_t i = 0; i < greys.size(); ++i)
    greys[i] = GreyOfHeight(lowest + static_cast<int32_t>(i), lowest, highest);

  for (int32_t r = 0; r < relief.Rows; ++r) {
    const int16_t* h = relief.Heights + int64_t{r} * relief.Columns;
    const uint8_t* m = relief.MaskRow(r);
    // Heights run from the top row, the picture's stored rows from the bottom.
    const int storedRow = relief.Rows - 1 - r;
    uint8_t* out = picture.Row(storedRow);
    for (int32_t c = 0; c < relief.Columns; ++c) {
      uint8_t g = 255;
      if (!(m[c] & RM_OUTSIDE)) {
        const int32_t z = -std::abs(int32_t{h[c]});
        // The range test guards the table index: a height outside the last statistics gets the
        // least grey.
        g = h[c] == 0 ? 0 : hasRange && z >= lowest && z <= highest ? greys[z - lowest] : kLeastGrey;
      }
      out[c] = g;
    }
    if (picture.IsOffsetCoded) {
      // The code depends on the byte's place in the whole picture, padding included, hence Stride
      // and not Width. The sum wraps at 256.
      const size_t base = static_cast<size_t>(storedRow) * picture.Stride;
      for (int32_t c = 0; c < relief.Columns; ++c)
        out[c] = static_cast<uint8_t>(out[c] + PixelOffsetCode(base + c));
    }
  }
  return true;
}

void TRelief::MakeMaskImage() {
  if (!gLayers) return;
  if (WriteReliefPicture(*this, gLayers->GetLyr(gLayers->CurSlot).Img))
    ViewServices().UpdateView(kViewRenderPicture);
}
