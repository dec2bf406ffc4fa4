/*
 * Finds the scroll offset for a row, in 64-bit sums so that long lists cannot overflow.
 */
#include "document/previews/layer_row_scroll.h"

#include <algorithm>

std::optional<int> ScrollToLyrOffset(int pos, int count, int rowH, int listH, int scroll,
                                     int scrollMax) {
  const long long y = static_cast<long long>(count - 1 - pos) * rowH - scroll;
  if (y >= rowH / 2 - rowH && y < listH - rowH / 2) return std::nullopt;
  // For position 0 of 10 rows of 20 in a list of 100, this is 120: the row's top lands at 60, with
  // 20 free below.
  const long long wanted = static_cast<long long>(count - pos + 1) * rowH - listH;
  return static_cast<int>(std::max(0LL, std::min<long long>(wanted, std::max(scrollMax, 0))));
}
