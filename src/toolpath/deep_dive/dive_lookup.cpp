// Lookups over the dive list and the step to the next or previous deep dive.

#include "toolpath/deep_dive/deep_dive.h"
#include "toolpath/model/toolpath.h"

namespace {

int DiveCmdLine(TToolpath& tp, int cmd) {
  const TVecCmd* c = tp.GetCmd(cmd);
  return c ? c->LineIndex() : -1;
}

// The halving bisection over the dive points by key (the line or the command of a point), then
// forward while the point's key is before the asked one; -1 without points.
template <class TKey>
int FindDivePoint(TDeepDive& dd, int value, TKey key) {
  const int n = dd.DiveCount();
  if (n <= 0) return -1;
  int lo = 0;
  for (int step = n - 1; (step /= 2) > 0;) {
    if (key(lo + step) <= value) lo += step;
  }
  while (lo < n - 1 && key(lo) < value) ++lo;
  return lo;
}

}  // namespace

int GetVecCmdLine(const TDivePoint& point) { return DiveCmdLine(gToolpath, point.CmdIndex()); }

int TDeepDive::DiveLine(TToolpath& tp, int i) {
  const TDivePoint* p = GetDive(i);
  return p ? DiveCmdLine(tp, p->CmdIndex()) : -1;
}

int TDeepDive::FindDiveByLine(TToolpath& tp, int line) {
  return FindDivePoint(*this, line, [&](int i) { return DiveLine(tp, i); });
}

int TDeepDive::FindDiveByCmd(int cmd) {
  return FindDivePoint(*this, cmd, [&](int i) {
    const TDivePoint* p = GetDive(i);
    return p ? p->CmdIndex() : -1;
  });
}

int TDeepDive::StepDive(TToolpath& tp, int line, bool back) {
  const int lineCount = tp.LineCount;
  if (line < 0 || line >= lineCount) return line;
  const int f = FindDiveByLine(tp, line);
  if (f < 0) return line;
  const int n = DiveCount();
  if (!back) {
    const int found = DiveLine(tp, f);
    if (found > line) return found;
    if (found < line) return lineCount - 1;
    // Past the run of dive lines that holds the current line.
    int expected = line, prev = found;
    for (int i = f + 1; i < n; ++i) {
      const int l = DiveLine(tp, i);
      if (l == prev) continue;
      prev = l;
      if (++expected >= lineCount) return lineCount - 1;
      if (l != expected) return l;
    }
    return lineCount - 1;
  }
  int i = f;
  while (i >= 0 && DiveLine(tp, i) >= line) --i;
  if (i < 0) return 0;
  // Back to the first line of the run that ends before the current line.
  int first = DiveLine(tp, i);
  for (--i; i >= 0; --i) {
    const int l = DiveLine(tp, i);
    if (l == first) continue;
    if (l != first - 1) break;
    first = l;
  }
  return first < 0 ? 0 : first;
}
