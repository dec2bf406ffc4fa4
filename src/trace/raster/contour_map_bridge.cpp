// Bridging the gaps of a contour map, so that a shape drawn in dots or broken lines is walked
// as one outline. The column passes run row by row with a state per column: the map is read in
// its own order however tall it is.

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "common/frame/state_queries.h"
#include "common/options/options_record.h"
#include "common/pictures/flood_fill.h"
#include "common/units/cylinder_scale.h"
#include "trace/raster/bmp_trace.h"
#include "trace/raster/cell_map_rows.h"
#include "common/system/for_parts.h"

namespace {

bool IsBridgeSet(uint8_t v) { return v >= 128; }

// A gap of the map in cells from millimetres and the length of one cell in millimetres; at
// least one cell, and no more than any map can hold.
int32_t GapCells(double mm, double cellMm) {
  if (!(cellMm > 0)) return 1;
  const double cells = std::round(mm / cellMm);
  if (!(cells >= 1)) return 1;
  return cells >= std::numeric_limits<int32_t>::max() ? std::numeric_limits<int32_t>::max()
                                                      : static_cast<int32_t>(cells);
}

// The rows are searched a block of cells at a time (a cell counts as set by its top bit), not
// cell by cell, where the scattered dots of a halftone defeat the branch on each cell.
#if defined(__SSE2__)
int BlockTopBits(const uint8_t* p) {
  return _mm_movemask_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)));
}
#endif

// The first x from x (at least 1) to n where a gap starts, a set cell before a cell that is
// not; n when none does.
int32_t NextGapStart(const uint8_t* row, int32_t x, int32_t n) {
#if defined(__SSE2__)
  for (; x + 16 <= n; x += 16) {
    const auto starts =
        static_cast<unsigned>(BlockTopBits(row + x - 1) & ~BlockTopBits(row + x)) & 0xFFFFu;
    if (starts) return x + __builtin_ctz(starts);
  }
#endif
  for (; x < n; ++x)
    if (IsBridgeSet(row[x - 1]) && !IsBridgeSet(row[x])) return x;
  return n;
}

// The first set cell from x to n (exclusive), else n.
int32_t NextSetCell(const uint8_t* row, int32_t x, int32_t n) {
#if defined(__SSE2__)
  for (; x + 16 <= n; x += 16) {
    const int set = BlockTopBits(row + x);
    if (set) return x + __builtin_ctz(static_cast<unsigned>(set));
  }
#endif
  for (; x < n; ++x)
    if (IsBridgeSet(row[x])) return x;
  return n;
}

// Sixteen columns from the given ones where no gap begins (a set cell above one that is not)
// and none searches the end of one (start below 0): the column pass changes nothing there.
bool IsQuietBlock(const uint8_t* above, const uint8_t* row, const int32_t* start) {
#if defined(__SSE2__)
  if ((BlockTopBits(above) & ~BlockTopBits(row) & 0xFFFF) != 0) return false;
  __m128i all = _mm_loadu_si128(reinterpret_cast<const __m128i*>(start));
  for (int k = 4; k < 16; k += 4)
    all = _mm_and_si128(all, _mm_loadu_si128(reinterpret_cast<const __m128i*>(start + k)));
  return _mm_movemask_ps(_mm_castsi128_ps(all)) == 0xF;
#else
  for (int k = 0; k < 16; ++k)
    if (start[k] >= 0 || (IsBridgeSet(above[k]) && !IsBridgeSet(row[k]))) return false;
  return true;
#endif
}

// BridgeColumns on the columns c0..c1-1, c0 a multiple of 16.
void BridgeColumnPart(TBmpTrace& t, int32_t maxGap, bool extend, size_t c0, size_t c1,
                      std::vector<int32_t>& start, std::vector<int32_t>& resume) {
  const auto w = static_cast<size_t>(t.Width);
  for (int32_t y = 1; y < t.Rows; ++y) {
    if (t.IsStopped()) return;
    const uint8_t* above = t.MapRow(y - 1);
    const uint8_t* row = t.MapRow(y);
    for (size_t c = c0; c < c1; ++c) {
      // Most columns neither search an end nor begin a gap here: a block of them is passed
      // over at once.
      if (c % 16 == 0 && c + 16 <= w && IsQuietBlock(above + c, row + c, start.data() + c)) {
        c += 15;
        continue;
      }
      const int32_t s = start[c];
      if (s < 0) {
        if (y >= resume[c] && IsBridgeSet(above[c]) && !IsBridgeSet(row[c])) start[c] = y;
        continue;
      }
      // The search stops before a cell it may no longer count.
      if (int64_t{y} - s + 1 >= maxGap) {
        if (extend) t.MapRow(s)[c] = CM_BRIDGED;
      } else if (IsBridgeSet(row[c])) {
        for (int32_t r = s; r < y; ++r) t.MapRow(r)[c] = CM_BRIDGED;
      } else {
        continue;
      }
      start[c] = -1;
      resume[c] = y + 1;
    }
  }
  if (!extend) return;
  for (size_t c = c0; c < c1; ++c)
    if (start[c] >= 0) t.MapRow(start[c])[c] = CM_BRIDGED;
}

// The column pass of the gap bridging: BridgeRows' rule down every column at once. start[c] is
// the first row of the gap column c is searching an end for (-1 none); resume[c] the first row
// where a new gap may begin. A column reads and writes its own cells alone: the parts of the
// pass are blocks of 16 columns each.
void BridgeColumns(TBmpTrace& t, int32_t maxGap, bool extend) {
  const auto w = static_cast<size_t>(t.Width);
  std::vector<int32_t> start(w, -1), resume(w, 1);
  const auto blocks = static_cast<int32_t>((w + 15) / 16);
  ForParts(blocks, int64_t{16} * t.Rows, [&](int32_t firstBlock, int32_t endBlock) {
    const size_t c0 = size_t{16} * static_cast<size_t>(firstBlock);
    const size_t c1 = std::min(w, size_t{16} * static_cast<size_t>(endBlock));
    BridgeColumnPart(t, maxGap, extend, c0, c1, start, resume);
  });
}

// A single set cell closing a row or a column, after background, becomes a bridge.
void MarkLoneEnds(TBmpTrace& t) {
  const int32_t w = t.Width;
  for (int32_t y = 0; y < t.Rows && w >= 2; ++y) {
    uint8_t* row = t.MapRow(y);
    if (IsBridgeSet(row[w - 1]) && !IsBridgeSet(row[w - 2])) row[w - 1] = CM_BRIDGED;
  }
}

void MarkLoneColumnEnds(TBmpTrace& t) {
  if (t.Rows < 2) return;
  uint8_t* last = t.MapRow(t.Rows - 1);
  const uint8_t* before = t.MapRow(t.Rows - 2);
  for (int32_t x = 0; x < t.Width; ++x)
    if (IsBridgeSet(last[x]) && !IsBridgeSet(before[x])) last[x] = CM_BRIDGED;
}

// The background the map's border reaches becomes 3, from the first row, the last row, the
// first column and the last column in that order.
void FillFromBorder(TBmpTrace& t) {
  const auto fillAt = [&t](int32_t x, int32_t y) {
    if (t.MapRow(y)[x] != CM_EMPTY) return;
    int64_t count = 0;
    TFillRect rect;
    FloodFillRegion(x, y, count, CM_EMPTY, CM_OUTSIDE, rect, t.StopRef, t.Map, t.Width, t.Rows);
  };
  for (int32_t x = 0; x < t.Width && !t.IsStopped(); ++x) fillAt(x, 0);
  for (int32_t x = 0; x < t.Width && !t.IsStopped(); ++x) fillAt(x, t.Rows - 1);
  for (int32_t y = 0; y < t.Rows && !t.IsStopped(); ++y) fillAt(0, y);
  for (int32_t y = 0; y < t.Rows && !t.IsStopped(); ++y) fillAt(t.Width - 1, y);
}

// The first and last cells of a row at the threshold or above: false when it has none.
bool ThresholdRowSpan(const uint8_t* row, int32_t n, int threshold, int32_t& first, int32_t& last) {
  first = 0;
  while (first < n && row[first] < threshold) ++first;
  if (first == n) return false;
  last = n - 1;
  while (row[last] < threshold) --last;
  return true;
}

}  // namespace

void TBmpTrace::BridgeRows(int maxGap, bool extend) {
  // A gap's cells counted from 2 must stay below maxGap: the cells after its first that may
  // close it end here, at the latest.
  const int64_t reach = std::max<int64_t>(int64_t{maxGap} - 1, 1);
  // Each row is bridged on its own: the parts are rows.
  ForParts(Rows, Width, [&](int32_t first, int32_t end) {
    for (int32_t y = first; y < end; ++y) {
      if (IsStopped()) return;
      uint8_t* row = MapRow(y);
      // What a gap writes lies before the cell the next search starts from: the decisions read
      // the row as it was.
      for (int32_t x = NextGapStart(row, 1, Width); x < Width;) {
        const auto limit = static_cast<int32_t>(std::min<int64_t>(Width, x + reach));
        const int32_t k = NextSetCell(row, x + 1, limit);
        if (k < limit) {
          std::memset(row + x, CM_BRIDGED, static_cast<size_t>(k - x));
        } else if (extend) {
          row[x] = CM_BRIDGED;
        }
        x = NextGapStart(row, k + 1, Width);
      }
    }
  });
}

void TBmpTrace::BridgeGaps(double xGapMm, double yGapMm, bool secondPass) {
  if (!Map) return;
  int32_t xGap = 1, yGap = 1;
  if (TraceMode != 0) {
    const double cellMm = CellSize / 16000.0;
    xGap = GapCells(xGapMm, cellMm);
    yGap = GapCells(yGapMm, cellMm);
  } else {
    const double stepMm = IsSurfMode() ? XOptions.ScanOpt.SurfStepS : CellSize / 16000.0;
    xGap = GapCells(xGapMm, stepMm);
    yGap = GapCells(yGapMm, IsCylinderY() ? CylinderSurfaceMm(stepMm) : stepMm);
  }
  BridgeRows(xGap, true);
  MarkLoneEnds(*this);
  BridgeColumns(*this, yGap, true);
  MarkLoneColumnEnds(*this);
  if (secondPass) BridgeRows(xGap, false);
  FillFromBorder(*this);
  ReplaceValue(CM_EMPTY, CM_FILLED, nullptr);
}

void TBmpTrace::BridgeRowGaps(int threshold) {
  const auto counts = [this, threshold](int32_t r, int32_t c) {
    return MapRow(r)[c] >= threshold;
  };
  const auto bridge = [this](int32_t c, int32_t r0, int32_t r1) {
    FillColumn(CM_BRIDGED, c, r0, r1 - r0 + 1);
  };
  bool seen = false;
  int32_t pf = 0, pl = 0, empty = 0;
  for (int32_t i = 0; i < Rows; ++i) {
    if (IsStopped()) return;
    int32_t f = 0, l = 0;
    if (!ThresholdRowSpan(MapRow(i), Width, threshold, f, l)) {
      if (seen) ++empty;
      continue;
    }
    if (seen && empty > 0) {
      const int32_t top = i - empty;
      const int32_t lo = std::max(f, pf), hi = std::min(l, pl);
      if (lo <= hi) {
        for (int32_t c = lo; c <= hi; ++c) bridge(c, top, i);
      } else {
        bool joined = false;
        // Down from the last span: the first counting cell of its column in this row or the
        // two below it.
        for (int32_t c = pf; c <= pl; ++c)
          for (int32_t r = i; r <= i + 2 && r < Rows; ++r)
            if (counts(r, c)) {
              bridge(c, top, r);
              joined = true;
              break;
            }
        // Up from this span: the first counting cell of its column from the last empty row
        // up to three rows above it.
        for (int32_t c = f; c <= l; ++c)
          for (int32_t r = top; r >= std::max(top - 3, 0); --r)
            if (counts(r, c)) {
              bridge(c, r, i);
              joined = true;
              break;
            }
        if (!joined && l < pf) {
          bridge(pf, top, i);
          FillRow(CM_BRIDGED, l + 1, i, pf - l);
        } else if (!joined && pl < f) {
          bridge(pl, top, i);
          FillRow(CM_BRIDGED, pl, i, f - pl);
        }
      }
    }
    seen = true;
    empty = 0;
    pf = f;
    pl = l;
  }
}

void TBmpTrace::FillRowSpans() {
  ForParts(Rows, Width, [this](int32_t firstRow, int32_t endRow) {
    for (int32_t y = firstRow; y < endRow; ++y) {
      if (IsStopped()) return;
      uint8_t* row = MapRow(y);
      const int32_t first = FindNonZero(row, Width);
      if (first == Width) continue;
      const int32_t last = FindLastNonZero(row, Width);
      std::memset(row + first, CM_DOT, static_cast<size_t>(last - first + 1));
    }
  });
}
