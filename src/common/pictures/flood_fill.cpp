/*
 * Fills a region with an explicit stack of seeds instead of recursion. Each seed popped grows into
 * a horizontal run, and the rows above and below that run are scanned for further seeds. No
 * separate map of visited pixels is kept: a painted pixel fails the test and so is not taken
 * again.
 */
#include "common/pictures/flood_fill.h"

#include <algorithm>
#include <cstddef>
#include <vector>

namespace {

struct TSeed {
  int x, y;
};

bool Passes(uint8_t pixel, uint32_t test) {
  const uint8_t v = static_cast<uint8_t>(test & 0xFF);
  if (test & FILL_ABOVE) return pixel > v;
  if (test & FILL_BELOW) return pixel < v;
  return pixel == v;
}

bool Aborted(const std::atomic<bool>* abort) { return abort && abort->load(); }

}  // namespace

bool FloodFillRegion(int x, int y, int64_t& count, uint32_t test, uint8_t newValue, TFillRect& rect,
                     const std::atomic<bool>* abort, uint8_t* pixels, int width, int height) {
  if (Aborted(abort)) return false;
  if (!pixels || x < 0 || y < 0 || x >= width || y >= height || Passes(newValue, test))
    return false;
  // Set only once the call is accepted; a refused one leaves the caller's count and rect as they
  // were.
  count = 0;
  rect = {x, y, x, y};
  auto widen = [&rect](int px, int py) {
    rect.Left = std::min(rect.Left, px);
    rect.Right = std::max(rect.Right, px);
    rect.Top = std::min(rect.Top, py);
    rect.Bottom = std::max(rect.Bottom, py);
  };
  auto at = [&](int px, int py) -> uint8_t& {
    return pixels[static_cast<std::size_t>(py) * static_cast<std::size_t>(width) + px];
  };

  std::vector<TSeed> seeds{{x, y}};
  while (!seeds.empty()) {
    if (Aborted(abort)) return false;
    const TSeed s = seeds.back();
    seeds.pop_back();
    // When the seed itself fails, right stays at s.x and only the pixels to its left can join the
    // run.
    int right = s.x;
    for (; right < width && Passes(at(right, s.y), test); ++right) {
      at(right, s.y) = newValue;
      ++count;
      widen(right, s.y);
    }
    int left = s.x - 1;
    for (; left >= 0 && Passes(at(left, s.y), test); --left) {
      at(left, s.y) = newValue;
      ++count;
      widen(left, s.y);
    }
    // The filled span is left + 1 .. right - 1 (empty when nothing was filled).
    for (int ny : {s.y - 1, s.y + 1}) {
      if (ny < 0 || ny >= height) continue;
      rect.Top = std::min(rect.Top, ny);
      rect.Bottom = std::max(rect.Bottom, ny);
      // Pushes the right end of each passing stretch, since the leftward loop fills the rest: with
      // a run of 2..9 and passing pixels 3..5 and 8, the seeds are 5 and 8. Testing px + 1 ==
      // right first keeps the look-ahead inside the run.
      for (int px = left + 1; px < right; ++px)
        if (Passes(at(px, ny), test) && (px + 1 == right || !Passes(at(px + 1, ny), test)))
          seeds.push_back({px, ny});
    }
  }
  return true;
}
