#include "toolpath/model/toolpath.h"

namespace {
bool IsWorkingMotion(int32_t m) { return m == 1 || m == 2 || m == 3 || m == 5; }
}  // namespace

// A move is made only by a line with motion, and the reader leaves that line's motion, modal
// or given, in its words: so the words answer without replaying the block up to the line.
int TToolpath::FindWorkingCmd(bool fromStart) {
  const int n = CmdCount();
  const int step = fromStart ? 1 : -1;
  for (int i = fromStart ? 0 : n - 1; i >= 0 && i < n; i += step) {
    const TVecCmd* c = GetCmd(i);
    if (!c) return -1;
    if (c->IsSpecial() || c->IsRapid()) continue;
    const int line = c->LineIndex();
    FetchLineBlock(line);
    const TLineBlock& b = LineCache[0];
    const int at = line - b.Snapshot.Line;
    if (b.Block >= 0 && at >= 0 && at < b.LineCount &&
        IsWorkingMotion(b.Words[static_cast<size_t>(at)].W[GW_MOTION]))
      return i;
  }
  return -1;
}
