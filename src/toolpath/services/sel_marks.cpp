/*
 * Sets, clears or restores a line range in place, keeping one earlier range that a restore uses
 * up.
 */
#include "toolpath/services/sel_marks.h"

#include <algorithm>

namespace {

void Save(TSelMarks& m) {
  // Without a range the saved one is kept, not overwritten by -1.
  if (m.First < 0) return;
  m.SavedFirst = m.First;
  m.SavedLast = m.Last;
}

void ClearSaved(TSelMarks& m) { m.SavedFirst = m.SavedLast = -1; }

}  // namespace

bool ApplySelMark(int code, int cur, int lastLine, TSelMarks& m) {
  const bool range = m.First >= 0;
  switch (code) {
    case SELMARK_TO_END:
      Save(m);
      m.First = cur;
      m.Last = lastLine;
      return true;
    case SELMARK_BEGIN:
      ClearSaved(m);
      // With 5..9 marked, a begin at 7 gives 7..9 and at 12 gives 12..12, so Last does not fall
      // below First.
      m.Last = std::max(m.Last, cur);
      m.First = cur;
      return true;
    case SELMARK_END:
      ClearSaved(m);
      m.Last = std::max(cur, m.First);
      return true;
    case SELMARK_DESELECT:
      if (!range) return false;
      Save(m);
      m.First = m.Last = -1;
      return true;
    case SELMARK_RESTORE:
      if (range) return false;
      m.First = m.SavedFirst;
      m.Last = m.SavedLast;
      ClearSaved(m);
      return true;
    case SELMARK_FROM_BEGIN:
      Save(m);
      m.First = 0;
      m.Last = cur;
      return true;
    default: return false;
  }
}
