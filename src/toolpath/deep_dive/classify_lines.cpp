// Passes cut while an overlapping pass of the row the tool came from was still uncut.

#include "toolpath/deep_dive/deep_dive.h"
#include "toolpath/deep_dive/dive_errors.h"

namespace {

// Passes between two looks at the clock.
constexpr int CLASSIFY_CHECK_EVERY = 4096;

}  // namespace

int TDeepDive::ClassifyLines(TToolpath& tp) {
  if (Error || !Sorted) return 0;
  ClearSortedMarks();
  HeldBack = 0;
  if (PassCount < 2) return 1;
  // The first pass is cut before any other.
  const int first = SortedPosOfPass(0);
  if (first < 0) {
    Fail(DIVE_ERR_INTERNAL);
    return 0;
  }
  MarkSorted(first);
  for (int i = 1; i < PassCount; ++i) {
    const int s = SortedPosOfPass(i);
    if (s < 0) {
      Fail(DIVE_ERR_INTERNAL);
      return 0;
    }
    const TDivePass p = *GetPass(i);
    const int32_t prevRow = GetPass(i - 1)->Y;
    if (!p.Has(PASS_AFTER_RAPID) && p.Y != prevRow) {
      if (p.Y < prevRow) {
        if (FindNextRowPass(tp, s, -1, true) >= 0) {
          GetPass(i)->Flags |= PASS_FROM_ABOVE;
          ++HeldBack;
        }
      } else if (FindPrevRowPass(tp, s, -1, true) >= 0) {
        GetPass(i)->Flags |= PASS_FROM_BELOW;
        ++HeldBack;
      }
    }
    MarkSorted(s);
    if (i % CLASSIFY_CHECK_EVERY == 0 && StopNow(true)) return 0;
  }
  return 1;
}
