#include "raster/pictures/code_all_pixels.h"

#include <algorithm>
#include <system_error>
#include <thread>
#include <vector>

#include "common/system/usable_processors.h"
#include "raster/pictures/pixel_offset_table.h"
#include "raster/pictures/pixel_runs.h"

void CodeAllPixels(uint8_t* pixels, const uint8_t* from, size_t count) {
  constexpr size_t kLeastPart = size_t{4} << 20;
  constexpr int kMostThreads = 4;
  const auto most = static_cast<size_t>(std::min(UsableProcessors(), kMostThreads));
  const size_t threads = std::clamp<size_t>(count / kLeastPart, 1, most);
  const size_t part = count / threads;
  auto code = [pixels, from, count, part, threads](size_t k) {
    const size_t start = k * part;
    const size_t end = k + 1 == threads ? count : start + part;
    AddOffsetCode(pixels + start, from + start, start, end - start, gPixelOffsetTable.data());
  };
  std::vector<std::thread> helpers;
  for (size_t k = 1; k < threads; ++k) {
    try {
      helpers.emplace_back(code, k);
    } catch (const std::system_error&) {
      code(k);
    }
  }
  code(0);
  for (std::thread& t : helpers) t.join();
}
