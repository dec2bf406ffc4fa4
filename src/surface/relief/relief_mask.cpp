/*
 * Edits the mask bytes of a relief by rectangle, by ellipse and by connected region. FillRuns is
 * the core of the region work: it spreads from one cell over rows of matching cells, swaps the
 * pattern bits for RM_WINDOW and reports the count and the bounding box. FillMaskRegion leaves
 * that mark on the cells, while AbsorbSmallRegions has the runs recorded and replaces the mark at
 * once, by region size.
 */
#include <algorithm>
#include <cmath>
#include <deque>
#include <vector>

#include "surface/relief/relief.h"

namespace {

// A pattern of 0 matches only a byte with no bit set; another pattern matches when at least one of
// its bits is set.
bool PatternTest(uint8_t mask, uint8_t pattern) {
  return pattern ? (mask & pattern) != 0 : mask == 0;
}

// One filled run of a row, both ends included.
struct TFillRun {
  int32_t Row, C0, C1;
};

// The scan-line fill behind FillMaskRegion, keeping the runs it filled when asked for them.
int64_t FillRuns(TRelief& r, int32_t col, int32_t row, TReliefRect& box, uint8_t pattern,
                 bool bothWays, TRelief::TMaskTest test, std::vector<TFillRun>* runs) {
  box = {};
  if (!r.IsOpen() || !r.Inside(col, row)) return 0;
  struct TSeed {
    int32_t Col, Row;
  };
  // Seeds are cells still to be looked at, in the order found. A run may be seeded more than once,
  // from above and below, so each seed is tested again when taken out.
  std::deque<TSeed> seeds{{col, row}};
  int64_t count = 0;
  int32_t left = r.Columns, top = r.Rows, right = 0, bottom = 0;
  const uint8_t clear = pattern;
  // A cell the fill has marked is never taken again, whatever the test says of it: a test that
  // passes over the mark would fill for ever.
  auto takes = [&](uint8_t m) { return !(m & RM_WINDOW) && test(m, pattern); };
  // Seeds of the next row: one per run of cells the fill takes, at the run's right end.
  auto seedRow = [&](int32_t y, int32_t c0, int32_t c1) {
    const uint8_t* m = r.MaskRow(y);
    for (int32_t x = c0; x <= c1; ++x) {
      if (!takes(m[x])) continue;
      while (x < c1 && takes(m[x + 1])) ++x;
      seeds.push_back({x, y});
    }
  };
  while (!seeds.empty()) {
    const TSeed s = seeds.front();
    seeds.pop_front();
    uint8_t* m = r.MaskRow(s.Row);
    if (!takes(m[s.Col])) continue;
    int32_t c1 = s.Col;
    while (c1 + 1 < r.Columns && takes(m[c1 + 1])) ++c1;
    int32_t c0 = s.Col;
    while (c0 > 0 && takes(m[c0 - 1])) --c0;
    // Dropping the pattern and setting RM_WINDOW is what ends the fill: takes() refuses the cell
    // from now on.
    for (int32_t x = c0; x <= c1; ++x) m[x] = static_cast<uint8_t>((m[x] & ~clear) | RM_WINDOW);
    count += c1 - c0 + 1;
    if (runs) runs->push_back({s.Row, c0, c1});
    left = std::min(left, c0);
    // Right and bottom are one past the last cell, as MaskRect expects of its rectangle.
    right = std::max(right, c1 + 1);
    top = std::min(top, s.Row);
    bottom = std::max(bottom, s.Row + 1);
    // Only cells straight below or above the run are seeded, so regions touching at a corner stay
    // apart. Without bothWays the fill never goes to a lower row number.
    if (s.Row + 1 < r.Rows) seedRow(s.Row + 1, c0, c1);
    if (bothWays && s.Row > 0) seedRow(s.Row - 1, c0, c1);
  }
  if (count) box = {left, top, right, bottom};
  return count;
}

}  // namespace

// Clears and sets bits in a rectangle clipped to the grid and returns how many cells it took. A
// null or empty rectangle means the whole grid.
int64_t TRelief::MaskRect(uint8_t clearBits, uint8_t setBits, const TReliefRect* rect) {
  if (!IsOpen()) return 0;
  TReliefRect a{0, 0, Columns, Rows};
  if (rect && !rect->IsEmpty()) {
    a.Left = std::max(rect->Left, 0);
    a.Top = std::max(rect->Top, 0);
    a.Right = std::min(rect->Right, Columns);
    a.Bottom = std::min(rect->Bottom, Rows);
  }
  const uint8_t keep = static_cast<uint8_t>(~clearBits);
  int64_t count = 0;
  for (int32_t y = a.Top; y < a.Bottom; ++y) {
    uint8_t* m = MaskRow(y);
    for (int32_t x = a.Left; x < a.Right; ++x) {
      const uint8_t b = m[x];
      // With clearBits, cells holding none of them are skipped; without, only cells whose byte is
      // 0 get setBits, so existing marks are not mixed with new ones.
      if (clearBits ? (b & clearBits) == 0 : b != 0) continue;
      m[x] = static_cast<uint8_t>((b & keep) | setBits);
      ++count;
    }
  }
  return count;
}

void TRelief::MaskEllipse() {
  if (!IsOpen()) return;
  const double b = Rows / 2.0;
  for (int32_t i = 0; i < Rows; ++i) {
    // Width of the ellipse at this row. With 100 rows and 200 columns, row 20 gives 30 / 50 = 0.6,
    // cos(asin(0.6)) = 0.8 and w = 160; n is then 20, so columns 0..19 and 180..199 are masked.
    const double w = std::round(Columns * std::cos(std::asin(std::min(b, std::abs(b - i)) / b)));
    const double n = std::round((Columns - w) / 2);
    const auto first = static_cast<int32_t>(std::clamp(n, 0.0, double(Columns)));
    const auto from = static_cast<int32_t>(std::clamp(w + n, 0.0, double(Columns)));
    uint8_t* m = MaskRow(i);
    for (int32_t x = 0; x < first; ++x) m[x] |= RM_OUTSIDE;
    for (int32_t x = from; x < Columns; ++x) m[x] |= RM_OUTSIDE;
  }
}

int64_t TRelief::FillMaskRegion(int32_t col, int32_t row, TReliefRect& box, uint8_t pattern,
                                bool bothWays, TMaskTest test) {
  return FillRuns(*this, col, row, box, pattern, bothWays, test ? test : PatternTest, nullptr);
}

bool TRelief::AbsorbSmallRegions(bool stopAware, uint8_t pattern, uint8_t replacement) {
  if (!IsOpen()) return true;
  // Regions of up to 40 cells take the replacement; from 41 on they are kept.
  constexpr int64_t kSmallRegion = 41;
  std::vector<TFillRun> runs;
  bool finished = true;
  for (int32_t y = 0; y < Rows && finished; ++y) {
    if (stopAware) {
      // The lock covers only the reading of the stop flag, once per row. Rows finished before a
      // stop keep their result.
      std::lock_guard lock(WorkerLock);
      if (IsWorkerStop) finished = false;
    }
    for (int32_t x = 0; x < Columns && finished; ++x) {
      if (!PatternTest(MaskRow(y)[x], pattern)) continue;
      runs.clear();
      TReliefRect box;
      const int64_t n = FillRuns(*this, x, y, box, pattern, true, PatternTest, &runs);
      // A kept region carries RM_EXPORT in place of the pattern until the scan ends; with its
      // pattern back at once, it would be found and filled again from its next cell. RM_EXPORT
      // must therefore be free on entry, as the last loop turns every such bit into the pattern.
      const uint8_t mark = n < kSmallRegion ? replacement : uint8_t{RM_EXPORT};
      for (const TFillRun& run : runs) {
        uint8_t* m = MaskRow(run.Row);
        for (int32_t c = run.C0; c <= run.C1; ++c)
          m[c] = static_cast<uint8_t>((m[c] & ~RM_WINDOW) | mark);
      }
    }
  }
  // Regions kept large enough get their pattern back (the whole grid, also when stopped).
  for (int32_t y = 0; y < Rows; ++y) {
    uint8_t* m = MaskRow(y);
    for (int32_t x = 0; x < Columns; ++x)
      if (m[x] & RM_EXPORT) m[x] = static_cast<uint8_t>((m[x] & ~RM_EXPORT) | pattern);
  }
  return finished;
}
