/*
 * Searches, counts and rewrites single rows of map cells without keeping state between calls. The
 * work goes in blocks of 16 cells with SSE2 or 8 cells in a 64-bit word, and plain loops finish
 * the tail or do the whole row. Block and tail code must follow the same rule, or a cell's result
 * would depend on its column. Forward searches give n when nothing is found, backward ones -1.
 * Callers of the functions that look at neighbours must supply a readable cell on either side of
 * the row where those functions reach past its ends.
 */
#include "trace/raster/cell_map_rows.h"

#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// The top bit of each byte in a word; a cell has it set exactly when its value is 128 or more.
constexpr uint64_t kHighBits = 0x8080808080808080ull;

// The copy allows a load from an unaligned address, which a cast pointer would not.
uint64_t Load8(const uint8_t* p) {
  uint64_t w;
  std::memcpy(&w, p, sizeof w);
  return w;
}

#if defined(__SSE2__)
// Unaligned access is required: rows start anywhere, and neighbours are loaded from one cell
// before or after a block.
__m128i Load16(const uint8_t* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }
void Store16(uint8_t* p, __m128i v) { _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v); }
// 0xFF for every cell at 128 or more.
__m128i Marked16(__m128i v) { return _mm_cmplt_epi8(v, _mm_setzero_si128()); }
#endif

bool IsMarked(uint8_t v) { return v >= 128; }

// The rule for one cell, which ThinRow repeats for blocks. Filling turns an unmarked cell into 255
// when it is nonzero or lies between two marked cells across or down. Thinning clears a marked
// cell that is not 255, or that lacks both neighbours along either axis. So 40 fills to 255 and
// 200 thins to 0, while a 255 with marked cells only to its left and above stays.
uint8_t ThinCell(const uint8_t* cur, const uint8_t* up, const uint8_t* down, int32_t x,
                 bool fillGaps) {
  const uint8_t v = cur[x];
  const bool l = IsMarked(cur[x - 1]), r = IsMarked(cur[x + 1]);
  const bool u = IsMarked(up[x]), d = IsMarked(down[x]);
  if (fillGaps) return !IsMarked(v) && (v != 0 || (l && r) || (u && d)) ? 255 : v;
  return IsMarked(v) && (v != 255 || (!l && !r) || (!u && !d)) ? 0 : v;
}

// The first cell from x on above value (Above) or at most value (else), or n.
template <bool Above>
int32_t FindFirst(const uint8_t* row, int32_t x, int32_t n, uint8_t value) {
#if defined(__SSE2__)
  // v <= value where max(v, value) == value.
  const __m128i limit = _mm_set1_epi8(static_cast<char>(value));
  for (; x + 16 <= n; x += 16) {
    const __m128i v = Load16(row + x);
    const auto atMost = static_cast<unsigned>(
        _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_max_epu8(v, limit), limit)));
    // Only the low 16 bits stand for cells. Without the mask, the inverted upper bits would report
    // a hit in every block. For a limit of 1, cells 0, 1, 7 give atMost bits 0 and 1, so the first
    // bit above is 2.
    const unsigned found = Above ? ~atMost & 0xFFFF : atMost;
    if (found != 0) return x + __builtin_ctz(found);
  }
#endif
  for (; x < n; ++x)
    if ((row[x] > value) == Above) return x;
  return n;
}

}  // namespace

// The word test only tells that a block holds a nonzero cell; the byte loop then finds which one,
// so the byte order of the machine does not matter. The same loop handles the tail.
int32_t FindNonZero(const uint8_t* row, int32_t n) {
  int32_t i = 0;
  for (; i + 8 <= n; i += 8)
    if (Load8(row + i) != 0) break;
  while (i < n && row[i] == 0) ++i;
  return i;
}

// Here i is the end of the part still to be searched, so an empty or all-zero row ends at 0 and
// gives -1.
int32_t FindLastNonZero(const uint8_t* row, int32_t n) {
  int32_t i = n;
  for (; i >= 8; i -= 8)
    if (Load8(row + i - 8) != 0) break;
  while (i > 0 && row[i - 1] == 0) --i;
  return i - 1;
}

int32_t FindMarked(const uint8_t* row, int32_t n) {
  int32_t i = 0;
  for (; i + 8 <= n; i += 8)
    if ((Load8(row + i) & kHighBits) != 0) break;
  while (i < n && row[i] < 128) ++i;
  return i;
}

// The move mask collects the top bit of each cell, which is the test for a marked one, so no
// compare is needed.
int64_t CountMarked(const uint8_t* row, int32_t n) {
  int64_t count = 0;
  int32_t i = 0;
#if defined(__SSE2__)
  for (; i + 16 <= n; i += 16)
    count += __builtin_popcount(static_cast<unsigned>(_mm_movemask_epi8(Load16(row + i))));
#endif
  for (; i < n; ++i) count += IsMarked(row[i]);
  return count;
}

void SetMarked(uint8_t* row, int32_t n, uint8_t value) {
  int32_t i = 0;
#if defined(__SSE2__)
  const __m128i fill = _mm_set1_epi8(static_cast<char>(value));
  for (; i + 16 <= n; i += 16) {
    const __m128i v = Load16(row + i);
    const __m128i m = Marked16(v);
    // Marked cells take the fill and the others keep their own value.
    Store16(row + i, _mm_or_si128(_mm_and_si128(m, fill), _mm_andnot_si128(m, v)));
  }
#endif
  for (; i < n; ++i)
    if (IsMarked(row[i])) row[i] = value;
}

int32_t FindAbove(const uint8_t* row, int32_t x, int32_t n, uint8_t value) {
  return FindFirst<true>(row, x, n, value);
}

int32_t FindAtMost(const uint8_t* row, int32_t x, int32_t n, uint8_t value) {
  return FindFirst<false>(row, x, n, value);
}

// Looks only at the cells before x; row[x] itself is not tested. A caller can add 1 to the result
// to get the start of the run that reaches x, which also works for -1 at the row's beginning.
int32_t FindLastAtMost(const uint8_t* row, int32_t x, uint8_t value) {
#if defined(__SSE2__)
  const __m128i limit = _mm_set1_epi8(static_cast<char>(value));
  for (; x >= 16; x -= 16) {
    const __m128i v = Load16(row + x - 16);
    const int atMost = _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_max_epu8(v, limit), limit));
    // The highest set bit is the last hit. With x = 20 the block covers cells 4 to 19, and hits at
    // bits 3 and 9 give 4 + 9 = 13.
    if (atMost != 0) return x - 16 + 31 - __builtin_clz(static_cast<unsigned>(atMost));
  }
#endif
  for (; x > 0; --x)
    if (row[x - 1] <= value) return x - 1;
  return -1;
}

int32_t FindValue(const uint8_t* row, int32_t n, uint8_t value) {
  // An empty row may come without its bytes.
  if (n <= 0) return n;
  const void* hit = std::memchr(row, value, static_cast<size_t>(n));
  return hit ? static_cast<int32_t>(static_cast<const uint8_t*>(hit) - row) : n;
}

int32_t FindLastValue(const uint8_t* row, int32_t n, uint8_t value) {
  int32_t i = n;
#if defined(__SSE2__)
  const __m128i v = _mm_set1_epi8(static_cast<char>(value));
  for (; i >= 16; i -= 16) {
    const int hits = _mm_movemask_epi8(_mm_cmpeq_epi8(Load16(row + i - 16), v));
    if (hits != 0) return i - 16 + 31 - __builtin_clz(static_cast<unsigned>(hits));
  }
#endif
  for (; i > 0; --i)
    if (row[i - 1] == value) return i - 1;
  return -1;
}

void SetNonZero(uint8_t* row, int32_t n, uint8_t value) {
  int32_t i = 0;
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128(), fill = _mm_set1_epi8(static_cast<char>(value));
  for (; i + 16 <= n; i += 16)
    Store16(row + i, _mm_andnot_si128(_mm_cmpeq_epi8(Load16(row + i), zero), fill));
#endif
  for (; i < n; ++i) row[i] = row[i] != 0 ? value : 0;
}

// Makes every nonzero cell 255 and every empty one 254, leaving no other value in the span.
void MarkDotsAndGaps(uint8_t* row, int32_t n) {
  int32_t i = 0;
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128(), one = _mm_set1_epi8(1), dot = _mm_set1_epi8(-1);
  for (; i + 16 <= n; i += 16) {
    const __m128i empty = _mm_cmpeq_epi8(Load16(row + i), zero);
    // Subtracting 1 from 255 only where the cell was empty gives 254 there without a second blend.
    Store16(row + i, _mm_sub_epi8(dot, _mm_and_si128(empty, one)));
  }
#endif
  for (; i < n; ++i) row[i] = row[i] != 0 ? 255 : 254;
}

// Writes flags of exactly 0 or 1 to a separate row: 1 where the cell equals value or 2. GrowRow
// takes rows of such flags.
void BorderSources(uint8_t* flags, const uint8_t* row, int32_t n, uint8_t value) {
  int32_t i = 0;
#if defined(__SSE2__)
  const __m128i v = _mm_set1_epi8(static_cast<char>(value)), two = _mm_set1_epi8(2);
  const __m128i one = _mm_set1_epi8(1);
  for (; i + 16 <= n; i += 16) {
    const __m128i c = Load16(row + i);
    const __m128i hit = _mm_or_si128(_mm_cmpeq_epi8(c, v), _mm_cmpeq_epi8(c, two));
    Store16(flags + i, _mm_and_si128(hit, one));
  }
#endif
  for (; i < n; ++i) flags[i] = row[i] == value || row[i] == 2 ? 1 : 0;
}

// Sets to 5 each cell that is no source itself but has one among its eight neighbours, and gives
// their number. Sources are read from the flag rows, not from row, so cells set here do not spread
// further in the same call. The flag rows are read from index -1 to n.
int64_t GrowRow(uint8_t* row, const uint8_t* above, const uint8_t* here, const uint8_t* below,
                int32_t n) {
  int64_t marked = 0;
  int32_t i = 0;
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128(), five = _mm_set1_epi8(5);
  for (; i + 16 <= n; i += 16) {
    __m128i near = _mm_or_si128(Load16(above + i - 1), Load16(above + i));
    near = _mm_or_si128(near, Load16(above + i + 1));
    near = _mm_or_si128(near, _mm_or_si128(Load16(here + i - 1), Load16(here + i + 1)));
    near = _mm_or_si128(near, _mm_or_si128(Load16(below + i - 1), Load16(below + i)));
    near = _mm_or_si128(near, Load16(below + i + 1));
    // Cells near a source that are no source themselves.
    const __m128i grow = _mm_andnot_si128(_mm_cmpeq_epi8(near, zero),
                                          _mm_cmpeq_epi8(Load16(here + i), zero));
    const int bits = _mm_movemask_epi8(grow);
    // A block with nothing to grow is left unwritten.
    if (bits == 0) continue;
    marked += __builtin_popcount(static_cast<unsigned>(bits));
    const __m128i c = Load16(row + i);
    Store16(row + i, _mm_or_si128(_mm_and_si128(grow, five), _mm_andnot_si128(grow, c)));
  }
#endif
  for (; i < n; ++i) {
    if (here[i]) continue;
    if (above[i - 1] | above[i] | above[i + 1] | here[i - 1] | here[i + 1] | below[i - 1] |
        below[i] | below[i + 1]) {
      row[i] = 5;
      ++marked;
    }
  }
  return marked;
}

void ReplaceCells(uint8_t* row, int32_t n, uint8_t from, uint8_t to) {
  int32_t i = 0;
#if defined(__SSE2__)
  const __m128i f = _mm_set1_epi8(static_cast<char>(from)),
                t = _mm_set1_epi8(static_cast<char>(to));
  for (; i + 16 <= n; i += 16) {
    const __m128i v = Load16(row + i);
    const __m128i hit = _mm_cmpeq_epi8(v, f);
    Store16(row + i, _mm_or_si128(_mm_and_si128(hit, t), _mm_andnot_si128(hit, v)));
  }
#endif
  for (; i < n; ++i) row[i] = row[i] == from ? to : row[i];
}

// Tells whether a 254 cell stands at an end of the row or beside a cell below 254. So 255 254 254
// 255 gives false, and 255 254 0 255 gives true.
bool HasOpenBridge(const uint8_t* row, int32_t n) {
  if (n <= 0) return false;
  // The ends have only one neighbour in the row, so they are settled first and the loops below can
  // read both sides.
  if (row[0] == 254 || row[n - 1] == 254) return true;
  int32_t i = 1;
#if defined(__SSE2__)
  // A cell below 254 is one that 254 is not below or equal to: max(v, 253) == 253.
  const __m128i bridge = _mm_set1_epi8(static_cast<char>(254));
  const __m128i low = _mm_set1_epi8(static_cast<char>(253));
  auto below = [&](__m128i v) { return _mm_cmpeq_epi8(_mm_max_epu8(v, low), low); };
  // The block's right neighbours reach to row[i + 16], hence 17 rather than 16. With n = 18 the
  // block at 1 reads cells 0 to 17, just the whole row.
  for (; i + 17 <= n; i += 16) {
    const __m128i isBridge = _mm_cmpeq_epi8(Load16(row + i), bridge);
    const __m128i side = _mm_or_si128(below(Load16(row + i - 1)), below(Load16(row + i + 1)));
    if (_mm_movemask_epi8(_mm_and_si128(isBridge, side)) != 0) return true;
  }
#endif
  for (; i + 1 < n; ++i)
    if (row[i] == 254 && (row[i - 1] < 254 || row[i + 1] < 254)) return true;
  return false;
}

// The result needs a row of its own: cur must keep its old values, since each cell's left
// neighbour is read after that neighbour's result is written. cur is read from index -1 to n, up
// and down only within the row.
void ThinRow(uint8_t* out, const uint8_t* cur, const uint8_t* up, const uint8_t* down, int32_t n,
             bool fillGaps) {
  int32_t i = 0;
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128(), ones = _mm_set1_epi8(-1);
  for (; i + 16 <= n; i += 16) {
    const __m128i v = Load16(cur + i);
    const __m128i m = Marked16(v);
    const __m128i l = Marked16(Load16(cur + i - 1)), r = Marked16(Load16(cur + i + 1));
    const __m128i u = Marked16(Load16(up + i)), d = Marked16(Load16(down + i));
    if (fillGaps) {
      const __m128i nonZero = _mm_xor_si128(_mm_cmpeq_epi8(v, zero), ones);
      const __m128i between = _mm_or_si128(_mm_and_si128(l, r), _mm_and_si128(u, d));
      // Limited to unmarked cells, and all ones where it applies, so the OR below gives 255 there
      // and leaves the rest as they were.
      const __m128i set = _mm_andnot_si128(m, _mm_or_si128(nonZero, between));
      Store16(out + i, _mm_or_si128(v, set));
    } else {
      const __m128i notDot = _mm_xor_si128(_mm_cmpeq_epi8(v, ones), ones);
      // Each axis is judged separately; having no marked neighbour along one of them is enough.
      const __m128i alone = _mm_or_si128(_mm_andnot_si128(_mm_or_si128(l, r), ones),
                                         _mm_andnot_si128(_mm_or_si128(u, d), ones));
      const __m128i clear = _mm_and_si128(m, _mm_or_si128(notDot, alone));
      Store16(out + i, _mm_andnot_si128(clear, v));
    }
  }
#endif
  for (; i < n; ++i) out[i] = ThinCell(cur, up, down, i, fillGaps);
}
