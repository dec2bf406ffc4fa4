// Pieces of one relief line joined into one pass, and every pass's average Y.

#include <cstdlib>

#include "toolpath/deep_dive/deep_dive.h"
#include "toolpath/model/toolpath.h"

namespace {

// Passes between two asks whether to stop.
constexpr int MERGE_CANCEL_EVERY = 4096;

bool PassForward(const TDivePass& p) { return p.XStart <= p.XEnd; }

int64_t PassLength(const TDivePass& p) { return std::llabs(static_cast<int64_t>(p.XEnd) - p.XStart); }

// Whether a rapid move lies among commands first..last.
bool RunHasRapid(TToolpath& tp, int first, int last) {
  for (int i = first; i <= last; ++i) {
    const TVecCmd* c = tp.GetCmd(i);
    if (c && !c->IsSpecial() && c->IsRapid()) return true;
  }
  return false;
}

// The run first..end-1 of passes collapsed into one record: joined, last command and X end of
// its last pass.
TDivePass CollapseRun(TDeepDive& dd, int first, int end, int32_t y) {
  TDivePass run = *dd.GetPass(first);
  const TDivePass last = *dd.GetPass(end - 1);
  run.Flags |= PASS_JOINED;
  run.Y = y;
  run.LastCmd = last.LastCmd;
  run.XEnd = last.XEnd;
  return run;
}

// The integer mean of the start Y of the pass's feed moves: those along X alone when they make
// at least half the X travel.
int32_t PassAverageY(TToolpath& tp, const TDivePass& p) {
  int64_t a = 0, b = 0, sumAll = 0, nAll = 0, sumX = 0, nX = 0;
  for (int i = p.FirstCmd; i <= p.LastCmd; ++i) {
    const TVecCmd* c = tp.GetCmd(i);
    if (!c || c->IsSpecial() || c->IsRapid()) continue;
    const int64_t dx = std::abs(c->Dx);
    a += dx;
    sumAll += c->Y;
    ++nAll;
    if (c->Dy == 0) {
      b += dx;
      sumX += c->Y;
      ++nX;
    }
  }
  if (a > 0 && 2 * b >= a && nX > 0) return static_cast<int32_t>(sumX / nX);
  return nAll > 0 ? static_cast<int32_t>(sumAll / nAll) : 0;
}

}  // namespace

int TDeepDive::MergePasses(TToolpath& tp) {
  if (Error || !HasPassIndex()) return 0;
  // Pieces of one line: passes running the same way with no rapid move before them.
  int w = 0;
  for (int k = 0; k < PassCount;) {
    int end = k + 1;
    int32_t longestY = GetPass(k)->Y;
    int64_t longest = PassLength(*GetPass(k));
    bool forward = PassForward(*GetPass(k));
    for (; end < PassCount; ++end) {
      const TDivePass q = *GetPass(end);
      if (PassForward(q) != forward || q.Has(PASS_AFTER_RAPID)) break;
      if (PassLength(q) > longest) {
        longest = PassLength(q);
        longestY = q.Y;
      }
    }
    const TDivePass run = end - k >= 2 ? CollapseRun(*this, k, end, longestY) : *GetPass(k);
    *GetPass(w++) = run;
    k = end;
  }
  PassCount = w;

  // Pieces on one Y that stay within the run's own ends and are joined by feed moves only.
  w = 0;
  for (int k = 0; k < PassCount;) {
    const int32_t y = GetPass(k)->Y;
    int end = k + 1;
    while (end < PassCount && GetPass(end)->Y == y) ++end;
    if (end - k >= 2) {
      const int32_t a = GetPass(k)->XStart, b = GetPass(end - 1)->XEnd;
      const int32_t lo = std::min(a, b), hi = std::max(a, b);
      bool inside = true;
      for (int j = k; j < end && inside; ++j) {
        const TDivePass* q = GetPass(j);
        inside = q->XLo() >= lo && q->XHi() <= hi;
      }
      if (inside && !RunHasRapid(tp, GetPass(k)->FirstCmd, GetPass(end - 1)->LastCmd)) {
        *GetPass(w++) = CollapseRun(*this, k, end, y);
        k = end;
        continue;
      }
    }
    for (; k < end; ++k) {
      const TDivePass q = *GetPass(k);
      *GetPass(w++) = q;
    }
  }
  PassCount = w;
  for (int k = PassCount; k < StoredPasses; ++k) {
    if (TDivePass* q = GetPass(k)) q->Y = PASS_NO_ROW;
  }

  for (int k = 0; k < PassCount; ++k) {
    if (k % MERGE_CANCEL_EVERY == MERGE_CANCEL_EVERY - 1 && StopNow(false)) return 0;
    TDivePass* q = GetPass(k);
    const int32_t avg = PassAverageY(tp, *q);
    GetPass(k)->AvgY = avg;
    if (k == 0 || avg < MinAvgY) MinAvgY = avg;
  }
  return 1;
}
