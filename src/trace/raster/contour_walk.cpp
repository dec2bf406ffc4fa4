// Lines drawn on the map and the walk along a thin drawn boundary. The walk takes the cells of
// the boundary one by one, always the neighbour that touches the background most, so that a
// boundary drawn through a crossing is followed on its outer side.

#include <cstdlib>

#include "common/log/log.h"
#include "common/log/log_sink.h"
#include "trace/raster/bmp_trace.h"

namespace {

constexpr int kWalkStepLimit = 4000000;

// Right, below, left, above; then the four diagonals.
constexpr int kWalkDx[8] = {1, 0, -1, 0, 1, 1, -1, -1};
constexpr int kWalkDy[8] = {0, 1, 0, -1, 1, -1, 1, -1};

void WalkLog(const char* text) {
  if (!IsLogOn()) return;
  if (TLogSinkProc sink = gLogSink.load()) sink(text, true, false);
}

bool IsWalkable(uint8_t v) { return v >= 128 && v != CM_WALKED && v != CM_DEAD_END; }

bool WalkNear(const Txy& a, const Txy& b) { return std::abs(a.x - b.x) <= 1 && std::abs(a.y - b.y) <= 1; }

}  // namespace

void TBmpTrace::DrawLine(uint8_t value, int x0, int y0, int x1, int y1) {
  // A line wholly beside the map sets nothing.
  if ((x0 < 0 && x1 < 0) || (y0 < 0 && y1 < 0) || (x0 >= Width && x1 >= Width) ||
      (y0 >= Rows && y1 >= Rows))
    return;
  const int64_t dx = std::llabs(static_cast<int64_t>(x1) - x0);
  const int64_t dy = -std::llabs(static_cast<int64_t>(y1) - y0);
  const int sx = x0 < x1 ? 1 : -1;
  const int sy = y0 < y1 ? 1 : -1;
  int64_t err = dx + dy;
  int64_t x = x0, y = y0;
  for (;;) {
    if (x >= 0 && y >= 0 && x < Width && y < Rows) MapRow(static_cast<int>(y))[x] = value;
    if (x == x1 && y == y1) break;
    const int64_t e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      x += sx;
    }
    if (e2 <= dx) {
      err += dx;
      y += sy;
    }
  }
}

int TBmpTrace::FindStartPixel(Txy& p) const {
  for (int y = 0; y < Rows; ++y) {
    const uint8_t* row = MapRow(y);
    for (int x = 0; x < Width; ++x)
      if (row[x] >= 128) {
        p = {x, y};
        return 1;
      }
  }
  p = {-1, -1};
  return 0;
}

namespace {

// The neighbour of p (right, below, left, above) to walk to: the one with the most background
// around it, a walked edge neighbour counting against it; false when none may be taken.
bool PickNextW(const TBmpTrace& t, Txy& p) {
  int best = -10000;
  int bestDir = -1;
  for (int d = 0; d < 4; ++d) {
    const int cx = p.x + kWalkDx[d], cy = p.y + kWalkDy[d];
    if (!t.IsInMap(cx, cy) || !IsWalkable(t.MapRow(cy)[cx])) continue;
    int score = 0, background = 0;
    for (int k = 0; k < 8; ++k) {
      const int nx = cx + kWalkDx[k], ny = cy + kWalkDy[k];
      if (nx == p.x && ny == p.y) continue;
      if (!t.IsInMap(nx, ny) || t.MapRow(ny)[nx] < 128) {
        ++score;
        ++background;
      } else if (k < 4 && t.MapRow(ny)[nx] == CM_WALKED) {
        --score;
      }
    }
    if (background > 0 && score > best) {
      best = score;
      bestDir = d;
    }
  }
  if (bestDir < 0) return false;
  p = {p.x + kWalkDx[bestDir], p.y + kWalkDy[bestDir]};
  return true;
}

bool HasWalkableNeighbour(const TBmpTrace& t, const Txy& p) {
  for (int k = 0; k < 8; ++k) {
    const int nx = p.x + kWalkDx[k], ny = p.y + kWalkDy[k];
    if (t.IsInMap(nx, ny) && IsWalkable(t.MapRow(ny)[nx])) return true;
  }
  return false;
}

}  // namespace

int TBmpTrace::MakeContourW(Txy start) {
  Contour.clear();
  if (!IsInMap(start.x, start.y)) return 0;
  const auto fail = [this](const char* why) {
    WalkLog(why);
    Contour.clear();
    return 0;
  };
  Txy cur = start;
  Txy ref = start;
  size_t refIndex = 0;
  int steps = 0;
  for (;;) {
    if (++steps > kWalkStepLimit) return fail("MakeContourW() error: too many points\n");
    Contour.push_back(cur);
    MapRow(cur.y)[cur.x] = CM_WALKED;
    if (PickNextW(*this, cur)) continue;
    // Stuck: closed when back beside the reference point.
    for (;;) {
      if (WalkNear(cur, ref)) {
        if (!(Contour.back() == ref)) Contour.push_back(ref);
        return 1;
      }
      if (HasWalkableNeighbour(*this, ref)) break;
      if (++refIndex >= Contour.size()) return fail("MakeContourW() error: p_start isolated\n");
      ref = Contour[refIndex];
    }
    // A dead end: walk back until a point has a way on.
    bool found = false;
    while (!Contour.empty()) {
      Txy next = Contour.back();
      if (PickNextW(*this, next)) {
        cur = next;
        found = true;
        break;
      }
      const Txy dead = Contour.back();
      Contour.pop_back();
      MapRow(dead.y)[dead.x] = CM_DEAD_END;
    }
    if (!found) return fail("MakeContourW() error: can't escape dead end\n");
  }
}
