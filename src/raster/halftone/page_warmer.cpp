#include "raster/halftone/page_warmer.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <system_error>

#include "common/files/populate_pages.h"

namespace {

// Smaller pictures are resident or fault in less time than a thread takes to start.
constexpr std::size_t kLeastBytes = std::size_t{1} << 22;
// The rows are warmed from the bottom up, as the kernels meet them, this much at a time
// between looks at the stop flag.
constexpr std::size_t kStepBytes = std::size_t{1} << 21;

}  // namespace

TPageWarmer::TPageWarmer(const TPixelView& picture) {
  if (picture.Width <= 0 || picture.Height <= 0 || !picture.Pixels) return;
  const std::size_t bytes =
      picture.RowOffset(picture.Height - 1) + static_cast<std::size_t>(picture.Width);
  if (bytes < kLeastBytes) return;
  const uint8_t* pixels = picture.Pixels;
  const uint8_t* mask = picture.Mask ? picture.Mask->PlainPixels() : nullptr;
  try {
    Worker = std::thread([this, pixels, mask, bytes] {
      for (std::size_t at = 0; at < bytes && !Stop.load(std::memory_order_relaxed);
           at += kStepBytes) {
        const std::size_t length = std::min(kStepBytes, bytes - at);
        if (mask) PopulateForRead(mask + at, length);
        // Every pixel is written: the pages are made writable at once.
        PopulateForWrite(pixels + at, length);
      }
    });
  } catch (const std::system_error&) {
  }
}

TPageWarmer::~TPageWarmer() {
  Stop.store(true, std::memory_order_relaxed);
  if (Worker.joinable()) Worker.join();
}
