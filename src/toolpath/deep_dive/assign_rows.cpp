// Every pass's row of the raster, its X taken from the minimum X, and the passes in row order.

#include <algorithm>
#include <cmath>

#include "toolpath/deep_dive/deep_dive.h"

void TDeepDive::AssignRows() {
  if (!HasPassIndex() || LineStep <= 0) return;
  const double stepMkm = LineStep / 16.0;
  const int64_t base = (static_cast<int64_t>(MinAvgY) * 16 - MinY) / LineStep;
  for (int k = 0; k < PassCount; ++k) {
    TDivePass p = *GetPass(k);
    p.Y = static_cast<int32_t>(std::lround((p.AvgY - static_cast<double>(MinAvgY)) / stepMkm) +
                               base);
    p.XStart -= MinX;
    p.XEnd -= MinX;
    if (!p.Has(PASS_AFTER_RAPID)) {
      if (k > 0) {
        const TDivePass* prev = GetPass(k - 1);
        if (!prev->Has(PASS_AFTER_RAPID) && prev->AvgY > p.AvgY) p.Flags |= PASS_STEPS_DOWN;
      }
    } else if (k + 1 < PassCount) {
      const TDivePass* next = GetPass(k + 1);
      if (!next->Has(PASS_AFTER_RAPID) && next->AvgY < p.AvgY) p.Flags |= PASS_STEPS_DOWN;
    }
    *GetPass(k) = p;
    // A row out of step with the two before it moves the previous pass one row back in line.
    if (p.Has(PASS_AFTER_RAPID) || k < 2) continue;
    const int32_t r0 = GetPass(k - 2)->Y, r1 = GetPass(k - 1)->Y, r2 = p.Y;
    if (r2 - r1 == r1 - r0) continue;
    int32_t moved = r1;
    if (r2 == r1) {
      if (r1 - r0 >= 2) moved = r1 - 1;
      else if (r1 - r0 <= -2) moved = r1 + 1;
    } else if (r1 == r0) {
      if (r2 - r1 >= 2) moved = r1 + 1;
      else if (r2 - r1 <= -2) moved = r1 - 1;
    }
    GetPass(k - 1)->Y = moved;
  }
}

int TDeepDive::SortPasses() {
  if (Error || !HasPassIndex() || PassCount <= 2) return 0;
  Sorted = std::make_unique<uint32_t[]>(static_cast<size_t>(PassCount));
  for (int k = 0; k < PassCount; ++k) Sorted[k] = static_cast<uint32_t>(k);
  // Row, then the smaller X end; the pass index keeps the order total, so a pass is found again
  // by bisection.
  std::sort(Sorted.get(), Sorted.get() + PassCount, [this](uint32_t a, uint32_t b) {
    const TDivePass pa = *GetPass(static_cast<int>(a));
    const TDivePass* pb = GetPass(static_cast<int>(b));
    if (pa.Y != pb->Y) return pa.Y < pb->Y;
    if (pa.XLo() != pb->XLo()) return pa.XLo() < pb->XLo();
    return a < b;
  });
  return 1;
}
