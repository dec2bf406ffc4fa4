#include "work/frames/frame_stepping.h"

#include <algorithm>

int FrameTarget(const TFramePanelState& s, int n) {
  return n >= 1 && n <= s.NFrames - 1 ? n : -1;
}

int CellTarget(const TFramePanelState& s, const TFrameList& list, int c) {
  if (c < 0 || c > s.NCells - 1) return -1;
  int target = list.LineToFrame(c);
  if (c < s.CurCell) {
    // Stepping back goes to the start of the cell the operator is in before leaving it.
    const int first = list.LineToFrame(s.CurCell);
    if (first != s.CurFrame) target = first;
  }
  return std::max(target, 1);
}
