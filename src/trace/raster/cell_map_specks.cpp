#include <algorithm>
#include <cstring>
#include <vector>

#include "common/frame/escape_key.h"
#include "trace/raster/bmp_trace.h"
#include "trace/raster/cell_map_fill.h"
#include "trace/raster/cell_map_rows.h"

namespace {

// Regions of at most this many cells are specks or holes.
constexpr int64_t kSmallRegionCells = 20;

// One thin pass. fillGaps: an unmarked cell between two marked ones, left and right or above
// and below, becomes a dot, and so does every other nonzero unmarked cell. Otherwise a marked
// cell between two unmarked ones becomes empty, and so does every marked cell but a dot.
// Cells outside the map count as unmarked. Each row is decided on its own and its neighbours'
// cells as they were before the pass (copies of the row above and of this row are kept), so
// the pass needs none of the temporary marks that work in place would.
bool ThinPass(TBmpTrace& t, bool fillGaps) {
  const auto w = static_cast<size_t>(t.Width);
  // This row with an unmarked cell on either side, the row above, and a row outside the map.
  std::vector<uint8_t> here(w + 2, 0), above(w + 2, 0);
  const std::vector<uint8_t> outside(w, 0);
  for (int32_t y = 0; y < t.Rows; ++y) {
    if (t.IsStopped()) return false;
    uint8_t* row = t.MapRow(y);
    std::memcpy(here.data() + 1, row, w);
    const uint8_t* up = y > 0 ? above.data() + 1 : outside.data();
    const uint8_t* down = y + 1 < t.Rows ? t.MapRow(y + 1) : outside.data();
    ThinRow(row, here.data() + 1, up, down, t.Width, fillGaps);
    std::swap(above, here);
  }
  return true;
}

// Every region of `value` cells of at most kSmallRegionCells becomes `small`; larger regions
// keep their cells.
bool SmallRegionPass(TBmpTrace& t, uint8_t value, uint8_t small) {
  TCellFill fill;
  // A large region keeps the search's mark until the end, so it is walked once only.
  const uint8_t searched = CM_TAKEN;
  for (int32_t y = 0; y < t.Rows; ++y) {
    uint8_t* row = t.MapRow(y);
    int32_t x = 0;
    while (x < t.Width) {
      const void* hit = std::memchr(row + x, value, static_cast<size_t>(t.Width - x));
      if (!hit) break;
      x = static_cast<int32_t>(static_cast<const uint8_t*>(hit) - row);
      const int64_t n = fill.Fill(t.Map, t.Width, t.Rows, x, y, value, searched, *t.StopRef);
      if (n < 0) return false;
      if (n <= kSmallRegionCells &&
          fill.Fill(t.Map, t.Width, t.Rows, x, y, searched, small, *t.StopRef) < 0)
        return false;
    }
  }
  if (t.IsStopped()) return false;
  t.ReplaceValue(searched, value, nullptr);
  return !t.IsStopped();
}

// A pending Escape ends the cleaning.
bool EscapeAsked(int* escOut) {
  if (!escOut || !IsEscPressed()) return false;
  *escOut = 1;
  return true;
}

}  // namespace

int TBmpTrace::RemoveSpecks(int* escOut) {
  if (!ThinPass(*this, true) || !ThinPass(*this, false)) return 0;
  if (EscapeAsked(escOut)) return 0;
  if (!SmallRegionPass(*this, CM_EMPTY, CM_DOT) || !SmallRegionPass(*this, CM_DOT, CM_EMPTY))
    return 0;
  if (EscapeAsked(escOut)) return 0;
  return 1;
}
