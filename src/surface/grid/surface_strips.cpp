/*
 * Builds the triangle mesh that height lookups and move splitting rely on. For each pair of
 * neighbouring rows, BuildSurfStrips finds a run of full columns, where both rows have heights at
 * their regular X, and AddStripTriangles joins the points left and right of it. RowPairFirst and
 * RowPairLast then bracket the pairs that hold any surface, so the build must succeed before
 * heights are asked for.
 */
#include "common/math/rounding.h"
#include "common/units/step_units.h"
#include "surface/grid/scan_grid.h"

namespace {

// p lies at or before q along the strip's direction: rightwards for a left strip, leftwards
// for a right one.
bool AtOrBefore(bool left, const Tp3& p, const Tp3& q) { return left ? p.x <= q.x : p.x >= q.x; }

}  // namespace

int32_t TScanGrid::RowYMkm(int32_t row) const {
  return ClampToInt(int64_t{RowY[row]} * CellMkm);
}

// Takes points alternately from the two rows, so that from the third on each point forms a
// triangle with the two before it. Nothing is added when a row is empty or there are fewer than
// three points in total.
void TScanGrid::AddStripTriangles(bool left, TScanStrip& s, const std::vector<Tp3>& a,
                                  const std::vector<Tp3>& b) {
  const size_t na = a.size(), nb = b.size();
  if (na + nb < 3 || na == 0 || nb == 0) return;
  const std::vector<Tp3>* lists[2] = {&a, &b};
  size_t next[2] = {0, 0};
  int32_t& count = left ? s.LeftCount : s.RightCount;
  auto take = [&](int l) {
    StripPts.push_back((*lists[l])[next[l]++]);
    ++count;
    // The right strip's points follow the left's, so its start moves along.
    if (left) s.RightStart = static_cast<int32_t>(StripPts.size());
  };
  // The strip begins with the row that reaches farther out.
  int turn = AtOrBefore(left, a[0], b[0]) ? 0 : 1;
  take(turn);
  turn ^= 1;
  for (;;) {
    const std::vector<Tp3>& mine = *lists[turn];
    const std::vector<Tp3>& other = *lists[turn ^ 1];
    const Tp3& lastOther = StripPts.back();
    // Skips to the last point not beyond the opposite one: with points at 0, 100 and 200 against
    // 150, a left strip takes 100.
    while (next[turn] + 1 < mine.size() && AtOrBefore(left, mine[next[turn] + 1], lastOther))
      ++next[turn];
    if (next[turn] >= mine.size()) {
      // The last point taken came from the other row. Moving it to that row's end makes the strip
      // cover the points left there.
      if (other.size() - next[turn ^ 1] >= 2) StripPts.back() = other.back();
      return;
    }
    take(turn);
    turn ^= 1;
  }
}

int TScanGrid::BuildSurfStrips(int& err) {
  std::vector<TScanStrip>().swap(Strips);
  std::vector<Tp3>().swap(StripPts);
  // Reset before any check, so a failed build leaves no row pair and lookups find no height.
  RowPairFirst = RowPairLast = -1;
  if (ny <= 0 || !IsOpen()) {
    err = 693;
    return 0;
  }
  Strips.assign(static_cast<size_t>(ny), TScanStrip{});
  const int stepLenX = GetAxisStepLen(0);
  auto stripPoint = [&](const TScanPoint& p, int32_t y) {
    return Tp3{RoundToInt(static_cast<double>(p.X) * stepLenX / 16.0), y, LoadZ(p)};
  };
  std::vector<Tp3> a, b;
  // RowLast is INT_MAX when there are no scanned rows.
  for (int32_t i = RowFirst; RowLast != INT_MAX && i < RowLast; ++i) {
    TScanStrip& s = Strips[static_cast<size_t>(i)];
    s.Y = RowYMkm(i);
    const int32_t yNext = RowYMkm(i + 1);
    s.LeftStart = s.RightStart = static_cast<int32_t>(StripPts.size());
    // A row without points to scan inside the scanned rows (a damaged file) joins nothing.
    if (RowY[i] == SG_ROW_NONE || RowY[i + 1] == SG_ROW_NONE) continue;
    a.clear();
    b.clear();
    bool inRun = false;
    for (int32_t j = 0; j < nx; ++j) {
      const TScanPoint& pa = *Point(j, i);
      const TScanPoint& pb = *Point(j, i + 1);
      const bool ha = LoadZ(pa) != SG_NO_Z, hb = LoadZ(pb) != SG_NO_Z;
      // A point away from its regular X cannot be a corner of a regular cell, so its column is not
      // full.
      const int64_t expected = int64_t{j} * StepX;
      const bool onGrid = ha && hb && pa.X == expected && pb.X == expected;
      if (inRun) {
        // The run ends at the first column that is not full; full columns after it go into the
        // right strip.
        if (!onGrid) break;
        s.FullLast = j;
        continue;
      }
      // The first full column is added to the lists too, so the left strip ends on the run's edge
      // without a gap.
      if (ha) a.push_back(stripPoint(pa, s.Y));
      if (hb) b.push_back(stripPoint(pb, yNext));
      if (onGrid) {
        s.FullFirst = s.FullLast = j;
        AddStripTriangles(true, s, a, b);
        inRun = true;
      }
    }
    if (!inRun) {
      // Without a full column the whole pair becomes one left strip.
      AddStripTriangles(true, s, a, b);
      continue;
    }
    a.clear();
    b.clear();
    // Gathered from the right end inwards, down to and including the last full column.
    for (int32_t j = nx - 1; j >= s.FullLast; --j) {
      const TScanPoint& pa = *Point(j, i);
      const TScanPoint& pb = *Point(j, i + 1);
      if (LoadZ(pa) != SG_NO_Z) a.push_back(stripPoint(pa, s.Y));
      if (LoadZ(pb) != SG_NO_Z) b.push_back(stripPoint(pb, yNext));
    }
    s.RightStart = static_cast<int32_t>(StripPts.size());
    AddStripTriangles(false, s, a, b);
  }
  if (RowLast != INT_MAX) {
    TScanStrip& last = Strips[static_cast<size_t>(RowLast)];
    // The last scanned row starts no pair, but the cells above it need its Y as their lower edge.
    last.Y = RowYMkm(RowLast);
    last.LeftStart = last.RightStart = static_cast<int32_t>(StripPts.size());
  }
  for (int32_t i = 0; i < ny; ++i) {
    const TScanStrip& s = Strips[static_cast<size_t>(i)];
    // Two points or fewer make no triangle.
    if (s.FullFirst < 0 && s.LeftCount <= 2 && s.RightCount <= 2) continue;
    if (RowPairFirst < 0) RowPairFirst = i;
    RowPairLast = i;
  }
  if (RowPairFirst < 0) {
    err = 978;
    return 0;
  }
  return 1;
}
