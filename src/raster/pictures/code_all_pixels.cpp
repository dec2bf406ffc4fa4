/*
 * Splits the picture into page-sized parts for several threads and codes each part with its offset
 * in the whole picture, so the result does not depend on the split.
 */
#include "raster/pictures/code_all_pixels.h"

#include <algorithm>

#include "common/system/for_parts.h"
#include "raster/pictures/pixel_offset_table.h"
#include "raster/pictures/pixel_runs.h"

void CodeAllPixels(uint8_t* pixels, const uint8_t* from, size_t count) {
  // Parts of whole pages: each byte's code depends on its offset alone.
  constexpr size_t kPage = 4096;
  ForParts(static_cast<int32_t>((count + kPage - 1) / kPage), kPage,
           [pixels, from, count](int32_t first, int32_t end) {
             const size_t start = static_cast<size_t>(first) * kPage;
             // 10000 bytes make 3 pages, and the last part ends at 10000 instead of 12288.
             const size_t stop = std::min(count, static_cast<size_t>(end) * kPage);
             AddOffsetCode(pixels + start, from + start, start, stop - start,
                           gPixelOffsetTable.data());
           });
}
