/*
 * Finds spikes in the height grid, marks them by turning the height positive and clears the marks
 * to voids. A jump is a height difference between neighbouring cells that reaches a threshold; the
 * passes look for jumps lying close together along a row or a column. FilterRowSpikes marks,
 * clears and fills in one call, while the two window passes only mark and leave clearing and
 * filling to the caller. Since heights are read as -abs(value), marks set during a pass do not
 * change the jumps it sees. All passes report through gReliefFilterCounts.
 */
#include "surface/relief/relief_spikes.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "surface/relief/relief_void_fill.h"

TReliefFilterCounts gReliefFilterCounts;

namespace {

// Marks stay until the jumps that set them are this many cells apart or less.
constexpr int32_t kSpikeSpan = 3;
// Far enough below every column index that the distance tests against kSpikeSpan fail until a real
// jump is stored.
constexpr int32_t kNoJump = -10000;

int32_t HeightOf(int16_t v) { return -std::abs(static_cast<int32_t>(v)); }

// The first argument counts hundredths of a millimetre, whatever its name: 160 units of 1/16000 mm
// are 0.01 mm. 120 with stepZ 160 gives 120 height units, or 1.2 mm. Fractions round up, and a
// stepZ below 1 counts as 1.
int32_t Threshold(double tenthsOfMm, int32_t stepZ) {
  const double perHundredth = 160.0 / std::max(stepZ, 1);
  return static_cast<int32_t>(std::ceil(tenthsOfMm * perHundredth));
}

// Marks the run [from, to) of a row and counts it when it holds a cell.
void MarkCountedRun(TRelief& rel, int32_t from, int32_t to, int32_t row) {
  if (from >= to) return;
  MarkSpikeRun(rel, from, to, row);
  ++gReliefFilterCounts.NSpikeCorrX;
}

void FilterOneRow(TRelief& rel, int32_t row, int32_t t) {
  const int16_t* h = rel.Heights + int64_t{row} * rel.Columns;
  const int32_t n = rel.Columns;
  int32_t i = 0;
  while (i < n && h[i] == 0) ++i;
  if (i == n) return;
  // Columns of the latest upward and downward jump.
  int32_t up = kNoJump, down = kNoJump;
  int32_t p = HeightOf(h[i]);
  for (++i; i < n; ++i) {
    const int32_t z = HeightOf(h[i]);
    if (z != 0) {
      if (std::abs(z - p) >= t) {
        (z < p ? down : up) = i;
        // One of the two is i itself, so the run ends before the cell that jumps back. With t =
        // 120, the heights -500, -500, -300, -500 give up = 2 and down = 3, and only cell 2 is
        // marked.
        if (up != kNoJump && down != kNoJump && std::abs(up - down) <= kSpikeSpan)
          MarkCountedRun(rel, std::min(up, down), i, row);
      }
      p = z;
      continue;
    }
    if (i - down <= kSpikeSpan && i - up <= kSpikeSpan)
      MarkCountedRun(rel, std::min(up, down), std::max(up, down), row);
    while (i < n && h[i] == 0) ++i;
    if (i == n) return;  // a row ending in voids gets no end marking
    // The comparison starts afresh behind the voids, so a step across a gap is no jump.
    p = HeightOf(h[i]);
  }
  if (n - down <= kSpikeSpan && n - up <= kSpikeSpan)
    MarkCountedRun(rel, std::min(up, down), std::max(up, down), row);
}

// A jump of at least t1 between two heights (both non-zero), else 0.
int32_t JumpOf(int32_t z, int32_t prev, int32_t t1) {
  if (z == 0 || prev == 0) return 0;
  const int32_t d = z - prev;
  return std::abs(d) >= t1 ? d : 0;
}

// The jumps of a window summed as it slides: a mark keeps -abs(value), so no window sees
// another's marks and the sums need no recount.
struct TJumpSums {
  // Rise sums the positive jumps and Drop the negative ones, so Drop is never above 0. Adding a
  // jump with sign -1 takes out exactly what it brought in.
  int32_t Rise = 0, Drop = 0, Count = 0;
  void Add(int32_t d, int sign) {
    if (d == 0) return;
    (d > 0 ? Rise : Drop) += sign * d;
    Count += sign;
  }
};

}  // namespace

TSpikeThresholds SpikeThresholds(int32_t stepZ) {
  return {Threshold(120, stepZ), Threshold(200, stepZ), Threshold(50, stepZ)};
}

int32_t SpikeWindowCells(int32_t radiusTenths, double stepMm) {
  if (stepMm <= 0) return 3;
  // A radius of 10 (1 mm) at a step of 0.3 mm gives 3.33, rounded up to 4 cells.
  const double cells = std::round(std::ceil(radiusTenths / 10.0 / stepMm));
  return std::max(3, static_cast<int32_t>(cells));
}

// Positive heights are left alone, so overlapping runs do not undo each other's marks. The run is
// clipped to the row.
void MarkSpikeRun(TRelief& rel, int32_t from, int32_t to, int32_t row) {
  int16_t* h = rel.Heights + int64_t{row} * rel.Columns;
  for (int32_t c = std::max(from, 0); c < std::min(to, rel.Columns); ++c)
    if (h[c] < 0) h[c] = static_cast<int16_t>(-h[c]);
}

void FilterRowSpikes(TRelief& rel, int32_t lastRow, int32_t t) {
  gReliefFilterCounts.NSpikeCorrX = 0;
  for (int32_t r = 0; r <= lastRow; ++r) FilterOneRow(rel, r, t);
  // Clearing must come before filling: the fill writes its values as positive heights, which
  // clearing would turn back into voids. Positive heights from an earlier fill go here too.
  ClearMarkedSpikes(rel, lastRow);
  gReliefFilterCounts.NCorrected += FillVoidsRadial(rel, lastRow);
}

void FilterColumnSpikes(TRelief& rel, int32_t lastRow, int32_t w, int32_t t1, int32_t t2) {
  gReliefFilterCounts.NSpikeCorrY = 0;
  if (lastRow - w < 2) return;
  const int64_t cols = rel.Columns;
  int16_t* heights = rel.Heights;
  auto jump = [&](int64_t r, int64_t c) {
    return JumpOf(HeightOf(heights[r * cols + c]), HeightOf(heights[(r - 1) * cols + c]), t1);
  };
  // The sums of every column's window, moved down a row at a time along the rows in memory.
  std::vector<TJumpSums> sums(static_cast<size_t>(cols));
  // Starts at row 1, as a jump needs the row before it.
  for (int64_t r = 1; r < 1 + w; ++r)
    for (int64_t c = 0; c < cols; ++c) sums[static_cast<size_t>(c)].Add(jump(r, c), 1);
  for (int32_t i = 1; i <= lastRow - w - 1; ++i) {
    for (int64_t c = 0; c < cols; ++c) {
      const TJumpSums& k = sums[static_cast<size_t>(c)];
      // Rise and drop are added together, so a step in one direction is enough here, unlike in
      // FilterRowSpikeWindows. With t2 = 200, a rise of 130 and a drop of 130 make 260 and mark
      // the window.
      if (k.Count == 0 || std::abs(k.Drop) + k.Rise < t2) continue;
      int64_t first = -1, last = -1;
      for (int64_t r = i; r < i + w; ++r)
        if (jump(r, c) != 0) {
          if (first < 0) first = r;
          last = r;
        }
      // Marks from the first jump in the window to the last, both included.
      for (int64_t r = first; r <= last; ++r) {
        int16_t& v = heights[r * cols + c];
        if (v < 0) v = static_cast<int16_t>(-v);
      }
      ++gReliefFilterCounts.NSpikeCorrY;
    }
    // Row i leaves the windows and row i + w enters, which makes them ready for i + 1.
    for (int64_t c = 0; c < cols; ++c) {
      sums[static_cast<size_t>(c)].Add(jump(i, c), -1);
      sums[static_cast<size_t>(c)].Add(jump(i + w, c), 1);
    }
  }
}

void FilterRowSpikeWindows(TRelief& rel, int32_t lastRow, int32_t w, int32_t t1, int32_t t2) {
  gReliefFilterCounts.NSpikeCorrX = 0;
  const int32_t cols = rel.Columns;
  // At least w + 2 columns are needed for one window.
  if (cols - w - 1 < 1) return;
  std::vector<int32_t> jumps(static_cast<size_t>(cols));
  for (int32_t r = 0; r <= lastRow; ++r) {
    const int16_t* h = rel.Heights + int64_t{r} * cols;
    for (int32_t c = 1; c < cols; ++c)
      jumps[static_cast<size_t>(c)] = JumpOf(HeightOf(h[c]), HeightOf(h[c - 1]), t1);
    TJumpSums k;
    for (int32_t c = 1; c < 1 + w; ++c) k.Add(jumps[static_cast<size_t>(c)], 1);
    for (int32_t j = 1; j <= cols - w - 1; ++j) {
      // Both directions must reach t2, so a plain edge, which only rises or only drops, stays.
      if (k.Count > 0 && k.Drop <= -t2 && k.Rise >= t2) {
        int32_t first = -1, last = -1;
        for (int32_t c = j; c < j + w; ++c)
          if (jumps[static_cast<size_t>(c)] != 0) {
            if (first < 0) first = c;
            last = c;
          }
        MarkSpikeRun(rel, first, last + 1, r);
        ++gReliefFilterCounts.NSpikeCorrX;
      }
      k.Add(jumps[static_cast<size_t>(j)], -1);
      k.Add(jumps[static_cast<size_t>(j + w)], 1);
    }
  }
}

int32_t ClearMarkedSpikes(TRelief& rel, int32_t lastRow) {
  int32_t cleared = 0;
  // lastRow is not clipped here, so it must be a row of the grid.
  const int64_t end = int64_t{lastRow + 1} * rel.Columns;
  for (int64_t k = 0; k < end; ++k)
    if (rel.Heights[k] > 0) {
      rel.Heights[k] = 0;
      ++cleared;
    }
  gReliefFilterCounts.NSpikeZPositive = cleared;
  return cleared;
}
