#include <algorithm>
#include <cstring>
#include <vector>

#include "common/frame/escape_key.h"
#include "trace/raster/bmp_trace.h"
#include "trace/raster/cell_map_fill.h"

namespace {

// Regions of at most this many cells are specks or holes.
constexpr int64_t kSmallRegionCells = 20;

// One thin pass. fillGaps: an unmarked cell between two marked ones, left and right or above
// and below, becomes a dot, and so does every other nonzero unmarked cell. Otherwise a marked
// cell between two unmarked ones becomes empty, and so does every marked cell but a dot.
// Cells outside the map count as unmarked. Each row is decided on its own and its neighbours'
// cells as they were before the pass (a copy of the row above and of this row is kept), so the
// pass needs none of the temporary marks that work in place would.
bool ThinPass(TBmpTrace& t, bool fillGaps) {
  const int32_t w = t.Width;
  std::vector<uint8_t> aboveCopy(static_cast<size_t>(w)), rowCopy(static_cast<size_t>(w));
  for (int32_t y = 0; y < t.Rows; ++y) {
    if (t.IsStopped()) return false;
    uint8_t* __restrict out = t.MapRow(y);
    std::memcpy(rowCopy.data(), out, static_cast<size_t>(w));
    const uint8_t* __restrict c = rowCopy.data();
    const uint8_t* __restrict up = y > 0 ? aboveCopy.data() : nullptr;
    const uint8_t* __restrict dn = y + 1 < t.Rows ? t.MapRow(y + 1) : nullptr;
    for (int32_t x = 0; x < w; ++x) {
      const uint8_t v = c[x];
      const bool l = x > 0 && c[x - 1] >= 128;
      const bool r = x + 1 < w && c[x + 1] >= 128;
      const bool u = up && up[x] >= 128;
      const bool d = dn && dn[x] >= 128;
      if (fillGaps) {
        if (v < 128 && (v != 0 || (l && r) || (u && d))) out[x] = CM_DOT;
      } else if (v >= 128 && (v != CM_DOT || (!l && !r) || (!u && !d))) {
        out[x] = CM_EMPTY;
      }
    }
    std::swap(aboveCopy, rowCopy);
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
