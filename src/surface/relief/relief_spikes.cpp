#include "surface/relief/relief_spikes.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "surface/relief/relief_void_fill.h"

TReliefFilterCounts gReliefFilterCounts;

namespace {

// Marks stay until the jumps that set them are this many cells apart or less.
constexpr int32_t kSpikeSpan = 3;
constexpr int32_t kNoJump = -10000;

int32_t HeightOf(int16_t v) { return -std::abs(static_cast<int32_t>(v)); }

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
  int32_t up = kNoJump, down = kNoJump;
  int32_t p = HeightOf(h[i]);
  for (++i; i < n; ++i) {
    const int32_t z = HeightOf(h[i]);
    if (z != 0) {
      if (std::abs(z - p) >= t) {
        (z < p ? down : up) = i;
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
    p = HeightOf(h[i]);
  }
  if (n - down <= kSpikeSpan && n - up <= kSpikeSpan)
    MarkCountedRun(rel, std::min(up, down), std::max(up, down), row);
}

// The jumps of at least t1 along w cells, each against the cell before it.
struct TJumpWalk {
  int32_t Rise = 0, Drop = 0, First = -1, Last = -1;
  void Add(int32_t at, int32_t z, int32_t prev, int32_t t1) {
    if (z == 0 || prev == 0) return;
    const int32_t d = z - prev;
    if (std::abs(d) < t1) return;
    (d > 0 ? Rise : Drop) += d;
    if (First < 0) First = at;
    Last = at;
  }
};

}  // namespace

TSpikeThresholds SpikeThresholds(int32_t stepZ) {
  return {Threshold(120, stepZ), Threshold(200, stepZ), Threshold(50, stepZ)};
}

int32_t SpikeWindowCells(int32_t radiusTenths, double stepMm) {
  if (stepMm <= 0) return 3;
  const double cells = std::round(std::ceil(radiusTenths / 10.0 / stepMm));
  return std::max(3, static_cast<int32_t>(cells));
}

void MarkSpikeRun(TRelief& rel, int32_t from, int32_t to, int32_t row) {
  int16_t* h = rel.Heights + int64_t{row} * rel.Columns;
  for (int32_t c = std::max(from, 0); c < std::min(to, rel.Columns); ++c)
    if (h[c] < 0) h[c] = static_cast<int16_t>(-h[c]);
}

void FilterRowSpikes(TRelief& rel, int32_t lastRow, int32_t t) {
  gReliefFilterCounts.NSpikeCorrX = 0;
  for (int32_t r = 0; r <= lastRow; ++r) FilterOneRow(rel, r, t);
  ClearMarkedSpikes(rel, lastRow);
  gReliefFilterCounts.NCorrected += FillVoidsRadial(rel, lastRow);
}

void FilterColumnSpikes(TRelief& rel, int32_t lastRow, int32_t w, int32_t t1, int32_t t2) {
  gReliefFilterCounts.NSpikeCorrY = 0;
  if (lastRow - w < 2) return;
  const int64_t cols = rel.Columns;
  for (int32_t c = 0; c < rel.Columns; ++c) {
    int16_t* col = rel.Heights + c;
    for (int32_t i = 1; i <= lastRow - w - 1; ++i) {
      TJumpWalk walk;
      for (int32_t r = i; r < i + w; ++r)
        walk.Add(r, HeightOf(col[r * cols]), HeightOf(col[(r - 1) * cols]), t1);
      if (walk.First < 0 || std::abs(walk.Drop) + walk.Rise < t2) continue;
      for (int32_t r = walk.First; r <= walk.Last; ++r)
        if (col[r * cols] < 0) col[r * cols] = static_cast<int16_t>(-col[r * cols]);
      ++gReliefFilterCounts.NSpikeCorrY;
    }
  }
}

void FilterRowSpikeWindows(TRelief& rel, int32_t lastRow, int32_t w, int32_t t1, int32_t t2) {
  gReliefFilterCounts.NSpikeCorrX = 0;
  for (int32_t r = 0; r <= lastRow; ++r) {
    const int16_t* h = rel.Heights + int64_t{r} * rel.Columns;
    for (int32_t j = 1; j <= rel.Columns - w - 1; ++j) {
      TJumpWalk walk;
      for (int32_t c = j; c < j + w; ++c) walk.Add(c, HeightOf(h[c]), HeightOf(h[c - 1]), t1);
      if (walk.First < 0 || walk.Drop > -t2 || walk.Rise < t2) continue;
      MarkSpikeRun(rel, walk.First, walk.Last + 1, r);
      ++gReliefFilterCounts.NSpikeCorrX;
    }
  }
}

int32_t ClearMarkedSpikes(TRelief& rel, int32_t lastRow) {
  int32_t cleared = 0;
  const int64_t end = int64_t{lastRow + 1} * rel.Columns;
  for (int64_t k = 0; k < end; ++k)
    if (rel.Heights[k] > 0) {
      rel.Heights[k] = 0;
      ++cleared;
    }
  gReliefFilterCounts.NSpikeZPositive = cleared;
  return cleared;
}
