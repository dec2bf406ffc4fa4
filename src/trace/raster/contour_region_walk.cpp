// The walk around a filled region: it keeps to the region's boundary cells, four-connected,
// and where it runs into a dead end (a spur one cell wide) it walks back along its own path,
// unless an earlier point of the path lies beside the dead end, to which it jumps. A walk back
// passes over a spur it walked out and back before in one step: walked again, each such spur
// would come back once more with every later walk back over it, and the frayed edges of a
// photo would run the walk into its limit.

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "common/frame/escape_key.h"
#include "common/frame/ui_services.h"
#include "common/log/log.h"
#include "common/log/log_sink.h"
#include "common/texts/append_format.h"
#include "common/texts/string_table.h"
#include "trace/raster/bmp_trace.h"

namespace {

constexpr int kContoursCreatedText = 732;  // "Contours created: %4d, points: %d"

// Right, below, left, above; then below-right, above-right, below-left, above-left.
constexpr int kRegionWalkDx[8] = {1, -1, 0, 0, 1, 1, -1, -1};
constexpr int kRegionWalkDy[8] = {0, 0, 1, -1, 1, -1, 1, -1};
// The order the walk tries its moves in: right, below, left, above.
constexpr int kRegionMoveDx[4] = {1, 0, -1, 0};
constexpr int kRegionMoveDy[4] = {0, 1, 0, -1};

void RegionWalkLog(const char* text) {
  if (!IsLogOn()) return;
  if (TLogSinkProc sink = gLogSink.load()) sink(text, true, false);
}

// Escape is polled and the status text shown every period steps; false when Escape cancels.
bool RegionWalkPoll(TContourProgress& p, int steps) {
  if (p.Period <= 0 || steps % p.Period != 0) return true;
  if (p.Cancel) {
    *p.Cancel = IsEscPressed() ? 1 : 0;
    if (*p.Cancel) return false;
  }
  if (p.Show) {
    std::string text = FormatF(LoadStr(kContoursCreatedText).c_str(), p.Contours, p.Points + steps);
    if (p.Cancel) AppendPressEscText(text);
    Ui().SetStatusText(text);
  }
  return true;
}

// The earliest index of the point at index back that a walk back reaches without walking a
// spur again: where an earlier walk back ended at back, the point it started from, and so on.
int64_t SkipWalkedBack(const std::vector<std::pair<int64_t, int64_t>>& walkedBack, int64_t back) {
  for (;;) {
    const auto it = std::lower_bound(walkedBack.begin(), walkedBack.end(),
                                     std::pair<int64_t, int64_t>{back, INT64_MIN});
    if (it == walkedBack.end() || it->first != back) return back;
    back = it->second;
  }
}

}  // namespace

bool TBmpTrace::IsWalkBlocked(int x, int y) const {
  if (!IsInMap(x, y)) return true;
  const uint8_t v = MapRow(y)[x];
  if (v < 128 || v == CM_WALKED) return true;
  if (x == 0 || y == 0 || x == Width - 1 || y == Rows - 1) return false;
  for (int k = 0; k < 8; ++k)
    if (MapRow(y + kRegionWalkDy[k])[x + kRegionWalkDx[k]] < 128) return false;
  return true;
}

int TBmpTrace::FindJoinIndex(const Txy& p, const Txy& q) const {
  for (int d = 0; d < 4; ++d) {
    const Txy c{p.x + kRegionMoveDx[d], p.y + kRegionMoveDy[d]};
    if (!IsInMap(c.x, c.y) || MapRow(c.y)[c.x] != CM_WALKED || c == q) continue;
    for (size_t i = Contour.size(); i-- > 0;)
      if (Contour[i] == c) return static_cast<int>(i);
    return -1;
  }
  return -1;
}

int TBmpTrace::MakeContour(Txy start, TContourProgress* progress, int limit) {
  if (start.y < 0) return 0;
  const auto fail = [this](const char* why) {
    if (why) RegionWalkLog(why);
    Contour.clear();
    Contour.shrink_to_fit();
    return 0;
  };
  Contour.clear();
  if (!IsInMap(start.x, start.y)) return fail(nullptr);
  Contour.reserve(1024);
  Txy cur = start;
  int64_t back = -1;  // the point the back-walk has reached, -1 while none is under way
  int64_t join = -1;  // the earlier point beside the dead end, -1 when none
  size_t deadEnd = 0;
  // Where a walk back ended and the walk went on: (index of that point, index of the point it
  // walked back to, the same cell), in the order made. A later walk back reaching the first
  // goes on from the second.
  std::vector<std::pair<int64_t, int64_t>> walkedBack;
  int steps = 0;
  for (;;) {
    if (progress && !RegionWalkPoll(*progress, steps)) return fail(nullptr);
    if (++steps > limit) return fail("MakeContour() error: too many points\n");
    Contour.push_back(cur);
    MapRow(cur.y)[cur.x] = CM_WALKED;
    bool moved = false;
    for (int d = 0; d < 4 && !moved; ++d) {
      const int nx = cur.x + kRegionMoveDx[d], ny = cur.y + kRegionMoveDy[d];
      if (IsWalkBlocked(nx, ny)) continue;
      if (back >= 0) walkedBack.emplace_back(static_cast<int64_t>(Contour.size()) - 1, back);
      cur = {nx, ny};
      back = join = -1;
      moved = true;
    }
    if (moved) continue;
    if (std::abs(cur.x - start.x) <= 1 && std::abs(cur.y - start.y) <= 1) {
      if (!(Contour.back() == start)) Contour.push_back(start);
      if (progress) {
        ++progress->Contours;
        progress->Points += steps;
      }
      return 1;
    }
    if (back < 0) {
      back = static_cast<int64_t>(Contour.size()) - 1;
      deadEnd = Contour.size() - 1;
      if (deadEnd >= 1) join = FindJoinIndex(Contour[deadEnd], Contour[deadEnd - 1]);
    }
    back = SkipWalkedBack(walkedBack, back);
    if (--back < 0) return fail("MakeContour() error: can't escape dead end\n");
    cur = Contour[static_cast<size_t>(back)];
    if (join >= 0 && cur == Contour[static_cast<size_t>(join)]) {
      // An earlier point lies beside the dead end: the path jumps there without walking back.
      Contour.resize(deadEnd + 1);
      while (!walkedBack.empty() && walkedBack.back().first > static_cast<int64_t>(deadEnd))
        walkedBack.pop_back();
      join = -1;
    }
  }
}
