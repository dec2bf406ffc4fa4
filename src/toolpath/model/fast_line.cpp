// The runs of rapid-move lines the listing steps between.

#include "toolpath/model/toolpath.h"

int TToolpath::IsFastLine(int line) {
  int first = -1;
  const int n = GetLineCmds(line, first);
  if (n <= 0 || first < 0) return 0;
  for (int i = first; i < first + n; ++i) {
    const TVecCmd* c = GetCmd(i);
    if (!c || !(c->Line & VEC_RAPID_BIT)) return 0;
  }
  return 1;
}

int TToolpath::FindFastLine(int line, bool backward) {
  if (line < 0 || line >= LineCount) return line;
  const int last = LineCount - 1;
  if (!backward) {
    int i = line;
    if (IsFastLine(i)) {
      while (i <= last && IsFastLine(i)) ++i;
      if (i > last) return last;
    }
    for (++i; i <= last; ++i)
      if (IsFastLine(i)) return i;
    return last;
  }
  int i = line;
  if (!IsFastLine(i) || (i > 0 && !IsFastLine(i - 1))) {
    // Not inside a run (or at its first line): the nearest rapid line before.
    for (--i; i >= 0 && !IsFastLine(i); --i) {
    }
    if (i < 0) return 0;
  }
  while (i > 0 && IsFastLine(i - 1)) --i;
  return i;
}
