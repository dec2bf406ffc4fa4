// The Y step of the raster: the distance that dominates between neighbouring passes.

#include <cmath>
#include <cstdlib>

#include "common/log/log.h"
#include "common/texts/append_format.h"
#include "document/seams/work_thread_services.h"
#include "toolpath/deep_dive/count_table.h"
#include "toolpath/deep_dive/deep_dive.h"
#include "toolpath/deep_dive/dive_errors.h"

namespace {

// Passes whose distances are sampled, and how often the table is put in order meanwhile, so
// that frequent distances hold their pairs once it is full.
constexpr int STEP_SAMPLE_PASSES = 8192;
// The sample limit is tested only at these multiples, so sampling ends at pass 8192 = 64 * 128.
constexpr int STEP_SORT_EVERY = 128;
// The largest line step a relief raster has (3 mm).
constexpr int32_t DIVE_MAX_LINE_STEP = 48000;

}  // namespace

// Needs the table sorted by falling count: the first pair is taken as the most frequent, and the
// others are measured against it. On 0, mean is left untouched.
int32_t PickLineStep(const TDistanceTable& table, double* mean) {
  if (table.Size < 1) return 0;
  const TCountPair first = table.Pairs[0];
  if (first.Count < 1 || first.Value < 1 || first.Value > DIVE_MAX_LINE_STEP) return 0;
  if (table.Size == 1) {
    if (mean) *mean = first.Value;
    return first.Value;
  }
  int64_t total = 0;
  for (int i = 0; i < table.Size; ++i) total += table.Pairs[i].Count;
  int64_t n = 0;
  double s = 0;
  for (int i = 0; i < table.Size; ++i) {
    const TCountPair& p = table.Pairs[i];
    if (p.Count < 0.33 * first.Count) break;
    const double lo = std::min(p.Value, first.Value), hi = std::max(p.Value, first.Value);
    // Values within 5% count as the same step: beside 1600, 1540 (0.9625) joins and 1500 (0.9375)
    // does not.
    if (hi > 0 && lo / hi >= 0.95) {
      n += p.Count;
      s += static_cast<double>(p.Count) * p.Value;
    }
  }
  // The share is of all counts in the table, including pairs the loop never reached. With 60 at
  // 1600, 25 at 1616 and 15 elsewhere, 85 of 100 passes, and the weighted mean 1604.7 gives 1605.
  if (n == 0 || static_cast<double>(n) / static_cast<double>(total) < 0.8) return 0;
  if (mean) *mean = s / static_cast<double>(n);
  return static_cast<int32_t>(std::lround(s / static_cast<double>(n)));
}

int TDeepDive::FindLineStep() {
  if (Error || !HasPassIndex()) return 0;
  LineStep = 0;
  TDistanceTable table;
  bool grown = false;
  for (int i = 1; i < PassCount; ++i) {
    if (i % STEP_SORT_EVERY == 0) {
      if (grown) table.SortByCount();
      grown = false;
      if (i > STEP_SAMPLE_PASSES - 1) break;
    }
    const TDivePass a = *GetPass(i - 1);
    const TDivePass* b = GetPass(i);
    const int64_t d = std::llabs(static_cast<int64_t>(b->Y) - a.Y);
    // Passes on the same Y, or reached by a rapid, say nothing about the step. Add stands before
    // grown so that the short circuit never skips it.
    if (d != 0 && d <= INT32_MAX && !b->Has(PASS_AFTER_RAPID))
      grown = table.Add(static_cast<int32_t>(d)) || grown;
  }
  // The loop can end between two sorts, and PickLineStep relies on the order.
  table.SortByCount();
  const bool logging = IsLogOn();
  if (logging) {
    for (int i = 0; i < table.Size; ++i) {
      WorkThreadServices().LogUi(FormatF("ArNDy[%2d]: nhits = %7d, val = %.1lf mkm\n", i,
                                         table.Pairs[i].Count, table.Pairs[i].Value / 16.0)
                                     .c_str());
    }
  }
  double mean = 0;
  LineStep = PickLineStep(table, &mean);
  if (!LineStep) {
    Fail(DIVE_ERR_NO_STEP);
    return 0;
  }
  if (logging) {
    WorkThreadServices().LogUi(
        FormatF("dy = %.3lf mkm, dy_xln = %.3lf mkm\n", mean / 16, LineStep / 16.0).c_str());
  }
  return 1;
}
