// The start of the loaded program, walked through the line caches from the first line to the
// first working line, and the last working line found from the end.

#include <algorithm>

#include "toolpath/gcode/drive_slots.h"
#include "toolpath/model/toolpath.h"
#include "toolpath/transform/start_info.h"

namespace {

bool IsWorkingMotion(int motion) { return motion == 1 || motion == 2 || motion == 3 || motion == 5; }

// The words of the line, null when its block cannot be read.
const TGWords* StartLineWords(TToolpath& tp, int line) {
  tp.FetchLineBlock(line);
  const TLineBlock& b = tp.LineCache[0];
  if (b.Block != line / G_BLOCK_LINES) return nullptr;
  return &b.Words[static_cast<size_t>(line - b.Snapshot.Line)];
}

// The first command whose line is at or after the line.
int FirstCmdFrom(TToolpath& tp, int line) {
  int lo = 0, hi = tp.CmdCount();
  while (lo < hi) {
    const int mid = lo + (hi - lo) / 2;
    const TVecCmd* c = tp.GetCmd(mid);
    if (c && c->LineIndex() < line)
      lo = mid + 1;
    else
      hi = mid;
  }
  return lo;
}

}  // namespace

int TToolpath::AnalyzeStart(TGStartInfo& info) {
  info = TGStartInfo{};
  if (CmdCount() <= 0) return 0;
  const TDriveSlots slots = GetDriveSlots();
  for (int line = 0; line < LineCount; ++line) {
    const TGWords* words = StartLineWords(*this, line);
    if (!words) return 0;
    const int32_t* w = words->W;
    const int32_t x = w[GW_X + slots.OfAxis[0]], y = w[GW_X + slots.OfAxis[1]];
    const int32_t z = w[GW_X + slots.OfAxis[2]];
    const bool xy = x != G_NONE || y != G_NONE;
    if (IsWorkingMotion(w[GW_MOTION])) {
      info.FirstWorkLine = line;
      info.FirstWorkIsZOnlyG1 = w[GW_MOTION] == 1 && z != G_NONE && !xy;
      break;
    }
    if (w[GW_MOTION] != 0) continue;
    if (!xy) {
      if (info.FirstZRapidLine < 0 && z != G_NONE && z > 0) info.FirstZRapidLine = line;
      continue;
    }
    if (info.FirstRapidXYLine < 0) info.FirstRapidXYLine = line;
    if (info.FirstNonZeroRapidXYLine < 0 && (x != 0 || y != 0)) info.FirstNonZeroRapidXYLine = line;
  }
  if (info.FirstWorkLine < 0) return 1;
  for (int line = LineCount - 1; line >= info.FirstWorkLine; --line) {
    const TGWords* words = StartLineWords(*this, line);
    if (!words) return 0;
    if (IsWorkingMotion(words->W[GW_MOTION])) {
      info.LineAfterLastWork = line + 1;
      break;
    }
  }
  const int first = FirstCmdFrom(*this, info.FirstWorkLine);
  const int end = FirstCmdFrom(*this, info.LineAfterLastWork);
  bool any = false;
  // Commands hold where they start: the first move from the line after the last working one
  // starts where the work ends, past any feed or spindle command between.
  for (int i = first; i < CmdCount(); ++i) {
    const TVecCmd* c = GetCmd(i);
    if (!c || c->IsSpecial()) continue;
    const int32_t pos[3] = {c->X, c->Y, c->Z};
    const int32_t x = pos[slots.OfAxis[0]], y = pos[slots.OfAxis[1]];
    if (!any) {
      info.XMin = info.XMax = x;
      info.YMin = info.YMax = y;
      any = true;
    }
    info.XMin = std::min(info.XMin, x);
    info.XMax = std::max(info.XMax, x);
    info.YMin = std::min(info.YMin, y);
    info.YMax = std::max(info.YMax, y);
    if (i >= end) break;
  }
  return 1;
}
