// Where the next cell starts: the next dot in row order, or the dot nearest to the exit of the
// cell before by move time.

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <vector>

#include "common/motion/step_dividers.h"
#include "trace/raster/bmp_trace.h"
#include "trace/raster/cell_map_rows.h"

namespace {

bool IsOpenToSearch(uint8_t value) { return value > CM_TAKEN; }

}  // namespace

void TBmpTrace::StartSearch() {
  ScanCol = ScanRow = 0;
  const auto rows = static_cast<size_t>(std::max(Rows, 0));
  TopAt.assign(rows, 0);
  DirtyL.assign(rows, 0);
  DirtyR.assign(rows, Width);
  AxisTimeMemo[0].clear();
  AxisTimeMemo[1].clear();
  // Every row is to be scanned once.
  LiveRows.assign((rows + 63) / 64, ~uint64_t{0});
  if (rows % 64) LiveRows.back() = (uint64_t{1} << (rows % 64)) - 1;
  YTimesRise = true;
  int32_t before = 0;
  for (int i = 0; i < Rows && YTimesRise; ++i) {
    const int32_t t = AxisTime(AXIS_Y, i);
    YTimesRise = t >= before;
    before = t;
  }
}

void TBmpTrace::NoteLiveRow(int row) {
  const auto r = static_cast<size_t>(row);
  const uint64_t bit = uint64_t{1} << (r % 64);
  if (DirtyL[r] <= DirtyR[r] || TopAt[r] < Width)
    LiveRows[r / 64] |= bit;
  else
    LiveRows[r / 64] &= ~bit;
}

int TBmpTrace::PrevLiveRow(int row) const {
  if (row < 0) return -1;
  auto w = static_cast<size_t>(row) / 64;
  // The bits up to row's own.
  uint64_t bits = LiveRows[w] & (~uint64_t{0} >> (63 - row % 64));
  for (;;) {
    if (bits) return static_cast<int>(w * 64 + 63 - static_cast<size_t>(std::countl_zero(bits)));
    if (w == 0) return -1;
    bits = LiveRows[--w];
  }
}

int TBmpTrace::NextLiveRow(int row) const {
  if (row >= Rows) return Rows;
  auto w = static_cast<size_t>(row) / 64;
  // The bits from row's own on.
  uint64_t bits = LiveRows[w] & (~uint64_t{0} << (row % 64));
  for (;;) {
    if (bits) return static_cast<int>(w * 64 + static_cast<size_t>(std::countr_zero(bits)));
    if (++w == LiveRows.size()) return Rows;
    bits = LiveRows[w];
  }
}

bool TBmpTrace::NextStartScan(int& col, int& row) {
  for (; ScanRow < Rows; ++ScanRow, ScanCol = 0) {
    ScanCol = FindAbove(MapRow(ScanRow), ScanCol, Width, CM_TAKEN);
    if (ScanCol < Width) {
      col = ScanCol;
      row = ScanRow;
      return true;
    }
  }
  return false;
}

int TBmpTrace::FindAxisTime(int axis, int n) {
  std::vector<int32_t>& memo = AxisTimeMemo[axis == AXIS_Y ? 1 : 0];
  const int c = std::abs(n);
  if (static_cast<size_t>(c) >= memo.size()) memo.resize(static_cast<size_t>(c) + 1, -1);
  int32_t& t = memo[static_cast<size_t>(c)];
  if (t < 0) t = GetMoveTime(axis, c, false);
  return t;
}

void TBmpTrace::ReopenTopSearch(int row, int from, int to) {
  if (row < 0 || row >= Rows) return;
  const uint8_t* m = MapRow(row);
  from = std::clamp(from, 0, Width);
  // A run reaching into the changed columns may begin further left.
  while (from > 0 && IsOpenToSearch(m[from - 1])) --from;
  const auto r = static_cast<size_t>(row);
  DirtyL[r] = std::min(DirtyL[r], from);
  DirtyR[r] = std::max(DirtyR[r], std::min(to, Width));
  NoteLiveRow(row);
}

int TBmpTrace::ScanTopRuns(int row, int from, int last, int& next) const {
  const uint8_t* m = MapRow(row);
  const uint8_t* above = row > 0 ? MapRow(row - 1) : nullptr;
  int col = from;
  // Open cells at from belong to a run begun before it, which was looked at already.
  while (col < Width && col > 0 && IsOpenToSearch(m[col]) && IsOpenToSearch(m[col - 1])) ++col;
  while (col < Width && col <= last) {
    if (!IsOpenToSearch(m[col])) {
      ++col;
      continue;
    }
    int end = col + 1;
    while (end < Width && IsOpenToSearch(m[end])) ++end;
    // A run with something to be crossed above it is reached from above: the cell that grows
    // down through it takes it.
    bool top = true;
    if (above) {
      const int stop = std::min(end, Width - 1);
      for (int c = col + 1; c <= stop && top; ++c) top = !IsOpenToSearch(above[c]);
    }
    if (top) {
      next = end;
      return col;
    }
    col = end;
  }
  next = col;
  return -1;
}

int TBmpTrace::FirstTopRun(int row) {
  const auto r = static_cast<size_t>(row);
  int32_t& at = TopAt[r];
  if (DirtyL[r] > DirtyR[r]) return at < Width ? at : -1;
  if (at >= DirtyL[r]) {
    int next = 0;
    const int found = ScanTopRuns(row, DirtyL[r], DirtyR[r], next);
    if (found >= 0)
      at = found;
    else if (at <= DirtyR[r]) {
      // The top run found before was taken: look on past the changed columns.
      const int after = ScanTopRuns(row, next, Width, next);
      at = after >= 0 ? after : Width;
    }
  }
  DirtyL[r] = Width + 1;
  DirtyR[r] = -1;
  NoteLiveRow(row);
  return at < Width ? at : -1;
}

bool TBmpTrace::NearestStart(int ref, int& col, int& row) {
  if (Rows <= 0 || Width <= 0) return false;
  if (TopAt.size() != static_cast<size_t>(Rows)) StartSearch();
  const TCellExit exit = GetCellExit(ref);
  const int ec = std::clamp(exit.col, 0, Width - 1);
  const int er = std::clamp(exit.row, 0, Rows - 1);
  const int64_t delay = int64_t{MoveDelay} + 1;
  int64_t best = std::numeric_limits<int64_t>::max();
  bool found = false;
  auto tryRow = [&](int r, int dist, int64_t yTime) {
    const int c = FirstTopRun(r);
    if (c < 0) return;
    const int k = (dist == 0 || c == ec) ? 1 : 2;
    const int64_t cost = yTime + AxisTime(AXIS_X, c - ec) + k * delay;
    if (cost < best) {
      best = cost;
      col = c;
      row = r;
      found = true;
    }
  };
  // A row that is not live has no top run and nothing to rescan: trying it changes nothing.
  auto isLive = [this](int r) {
    return (LiveRows[static_cast<size_t>(r) / 64] >> (r % 64)) & 1;
  };
  if (!YTimesRise) {
    for (int i = 0;; ++i) {
      const int64_t yTime = AxisTime(AXIS_Y, i);
      if (found && yTime + delay >= best) break;
      const bool up = er - i >= 0, down = er + i < Rows;
      if (!up && !down) break;
      if (up && isLive(er - i)) tryRow(er - i, i, yTime);
      if (down && i > 0 && isLive(er + i)) tryRow(er + i, i, yTime);
    }
    return found;
  }
  // From live row to live row, the nearer first and the one above on a tie.
  int up = PrevLiveRow(er), down = NextLiveRow(er + 1);
  constexpr int kNone = std::numeric_limits<int>::max();
  for (;;) {
    const int du = up >= 0 ? er - up : kNone, dd = down < Rows ? down - er : kNone;
    const int i = std::min(du, dd);
    if (i == kNone) break;
    const int64_t yTime = AxisTime(AXIS_Y, i);
    if (found && yTime + delay >= best) break;
    if (du == i) {
      tryRow(up, i, yTime);
      up = PrevLiveRow(up - 1);
    }
    if (dd == i) {
      tryRow(down, i, yTime);
      down = NextLiveRow(down + 1);
    }
  }
  return found;
}
