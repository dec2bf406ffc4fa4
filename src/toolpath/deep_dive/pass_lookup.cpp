// Lookups over the pass index and its sorted list.

#include <algorithm>

#include "toolpath/deep_dive/deep_dive.h"
#include "toolpath/model/toolpath.h"

namespace {

// An entry of Sorted packs two things: the pass index in the low 31 bits and a mark in the top
// bit. Reading the index must mask the mark off, or a marked entry gives a huge number: 0x80000005
// is pass 5, marked.
constexpr uint32_t DIVE_SORTED_MARK = 0x80000000u;
constexpr uint32_t DIVE_SORTED_PASS = 0x7FFFFFFFu;

}  // namespace

TDivePass* TDeepDive::GetPass(int p) {
  if (!HasPassIndex() || p < 0 || p >= Passes.Count()) return nullptr;
  return Passes.GetItem(p);
}

TDivePoint* TDeepDive::GetDive(int i) {
  if (!HasDiveList() || i < 0 || i >= Dives.Count()) return nullptr;
  return Dives.GetItem(i);
}

int TDeepDive::SortedPass(int i) const {
  if (!Sorted || i < 0 || i >= PassCount) return -1;
  return static_cast<int>(Sorted[i] & DIVE_SORTED_PASS);
}

// An entry out of range comes back from SortedPass as -1, which GetPass turns into null, so
// callers need one null check for both cases.
TDivePass* TDeepDive::GetSortedPass(int i) { return GetPass(SortedPass(i)); }

bool TDeepDive::IsSortedMarked(int i) const {
  return Sorted && i >= 0 && i < PassCount && (Sorted[i] & DIVE_SORTED_MARK) != 0;
}

void TDeepDive::MarkSorted(int i) {
  if (Sorted && i >= 0 && i < PassCount) Sorted[i] |= DIVE_SORTED_MARK;
}

// Binary search for the first entry not ordered before pass p. The pass index is the last part of
// the key, so passes with equal row and X still have one definite place; the final comparison
// gives -1 when p is not found there.
int TDeepDive::SortedPosOfPass(int p) {
  const TDivePass* key = GetPass(p);
  if (!Sorted || !key || p >= PassCount) return -1;
  const TDivePass k = *key;
  // The list is ordered by row, smaller X end and pass index.
  int lo = 0, hi = PassCount;
  while (lo < hi) {
    const int mid = lo + (hi - lo) / 2;
    const int q = SortedPass(mid);
    const TDivePass* m = GetPass(q);
    if (!m) return -1;
    // This comparison must match the order the list was sorted by. With equal Y and XLo, pass 3
    // comes before pass 7.
    const bool before = m->Y != k.Y ? m->Y < k.Y : m->XLo() != k.XLo() ? m->XLo() < k.XLo() : q < p;
    if (before)
      lo = mid + 1;
    else
      hi = mid;
  }
  return lo < PassCount && SortedPass(lo) == p ? lo : -1;
}

int TDeepDive::FirstUnmarkedSorted() const {
  if (!Sorted) return -1;
  for (int i = 0; i < PassCount; ++i) {
    if (!(Sorted[i] & DIVE_SORTED_MARK)) return i;
  }
  return -1;
}

void TDeepDive::ClearSortedMarks() {
  if (!Sorted) return;
  // Masking drops the mark and keeps the pass index, so the sorted order survives.
  for (int i = 0; i < PassCount; ++i) Sorted[i] &= DIVE_SORTED_PASS;
}

// Clears marks in both places that hold them, the passes' Flags and the top bits of Sorted; the
// other bits of Flags stay.
void TDeepDive::ClearLineFlags() {
  for (int k = 0; k < PassCount; ++k) {
    if (TDivePass* p = GetPass(k)) p->Flags &= ~(PASS_FROM_BELOW | PASS_FROM_ABOVE);
  }
  ClearSortedMarks();
}

int16_t* TDeepDive::GridCell(int column, int row) {
  if (!Grid.Raw().IsReadMode() || column < 0 || row < 0 || column >= GridCols || row >= GridRows)
    return nullptr;
  // The product is taken in 64 bits so that a large grid cannot overflow it; the index is narrowed
  // to int after it has been checked against the count.
  const int64_t i = static_cast<int64_t>(row) * GridCols + column;
  if (i >= Grid.Count()) return nullptr;
  return Grid.GetItem(static_cast<int>(i));
}

int TDeepDive::FindPassByCmd(TToolpath& tp, int cmd, bool orNext) {
  if (!HasPassIndex() || PassCount <= 0 || cmd < 0) return -1;
  const int n = tp.CmdCount();
  int c = cmd;
  // Special commands are skipped forwards, so the pass is looked up for the first ordinary command
  // at or after cmd.
  for (; c < n; ++c) {
    const TVecCmd* v = tp.GetCmd(c);
    if (!v) return -1;
    if (!v->IsSpecial()) break;
  }
  if (c >= n) return -1;
  int lo = 0;
  // Coarse search with halving steps, relying on passes ordered by FirstCmd. It may stop short of
  // the right pass, never beyond it, and the scan below finishes the job. With 10 passes the steps
  // are 4, 2 and 1, so lo reaches 7 at most and passes 8 and 9 are left to the scan.
  for (int step = PassCount - 1; (step /= 2) > 0;) {
    if (GetPass(lo + step)->FirstCmd <= c) lo += step;
  }
  for (int k = lo; k < PassCount; ++k) {
    const TDivePass* p = GetPass(k);
    // The command lies in the gap before pass k, since the earlier passes scanned ended before it;
    // orNext takes the pass that follows.
    if (p->FirstCmd > c) return orNext ? k : -1;
    if (p->LastCmd >= c) return k;
  }
  return -1;
}

int TDeepDive::FindPassByLine(TToolpath& tp, int line) {
  const int c = tp.FirstCmdOfLine(line, false);
  return c < 0 ? -1 : FindPassByCmd(tp, c, false);
}

namespace {

// The X span of command cmd in the passes' frame, from its start to its end point.
bool CmdXSpan(TToolpath& tp, int cmd, int32_t minX, int64_t& lo, int64_t& hi) {
  const TVecCmd* a = tp.GetCmd(cmd);
  if (!a) return false;
  // Command X is scaled by 16 and shifted by minX to be comparable with XLo and XHi: X 100 with
  // minX 600 gives 1000. Widening comes first so that the scaling cannot overflow 32 bits.
  const int64_t xa = static_cast<int64_t>(a->X) * 16 - minX;
  const TVecCmd* b = tp.GetCmd(cmd + 1);
  const int64_t xb = b ? static_cast<int64_t>(b->X) * 16 - minX : xa;
  lo = std::min(xa, xb);
  hi = std::max(xa, xb);
  return true;
}

// Walks the sorted list from entry s by dir for a pass of the next row that way overlapping
// the start pass's X interval or, for cmd >= 0, the X span of command cmd.
int FindNeighbourRowPass(TDeepDive& dd, TToolpath& tp, int s, int cmd, bool unmarkedOnly, int dir) {
  const TDivePass* start = dd.GetSortedPass(s);
  if (!start) return -1;
  const int32_t row = start->Y;
  int64_t lo = start->XLo(), hi = start->XHi();
  if (cmd >= 0 && !CmdXSpan(tp, cmd, dd.MinX, lo, hi)) return -1;
  for (int i = s + dir; i >= 0 && i < dd.PassCount; i += dir) {
    if (unmarkedOnly && dd.IsSortedMarked(i)) continue;
    const TDivePass* p = dd.GetSortedPass(i);
    if (!p) return -1;
    // The list is ordered by row, so the rest of the start row is passed over, the adjacent row is
    // tested, and the first examined entry two rows away ends the search. From row 5 upwards, row
    // 6 is tested and row 7 gives -1.
    if (p->Y == row) continue;
    const int64_t gap = static_cast<int64_t>(p->Y) - row;
    if (gap > 1 || gap < -1) return -1;
    // Touching ends count as overlap: 0..10 and 10..20 match.
    if (p->XLo() <= hi && lo <= p->XHi()) return i;
  }
  return -1;
}

}  // namespace

int TDeepDive::FindNextRowPass(TToolpath& tp, int s, int cmd, bool unmarkedOnly) {
  return FindNeighbourRowPass(*this, tp, s, cmd, unmarkedOnly, 1);
}

int TDeepDive::FindPrevRowPass(TToolpath& tp, int s, int cmd, bool unmarkedOnly) {
  return FindNeighbourRowPass(*this, tp, s, cmd, unmarkedOnly, -1);
}

void TDivePass::CalcZRange(TToolpath& tp) {
  if (LastCmd < 1) {
    ZMin = ZMax = 0;
    return;
  }
  // Start values outside the expected heights, replaced by the first command that is not rapid. If
  // the pass has none they remain, leaving ZMin above ZMax.
  int32_t lo = 10000000, hi = -10000000;
  for (int i = FirstCmd; i <= LastCmd; ++i) {
    const TVecCmd* c = tp.GetCmd(i);
    if (!c || c->IsRapid()) continue;
    lo = std::min(lo, c->Z);
    hi = std::max(hi, c->Z);
  }
  ZMin = lo;
  ZMax = hi;
}
