// One cell of the depth grid lowered by the tool, and the test whether it went deeper than the
// cut beside it by more than the limit.

#include <algorithm>
#include <cstdlib>

#include "toolpath/deep_dive/deep_dive.h"

namespace {

// Z (1/16000 mm) in cells of 0.1 mm, halves away from zero, never above 0.
int DiveCellValue(int64_t z) {
  if (std::llabs(z % CELL_WIDTH) > CELL_WIDTH / 2 - 1) z -= CELL_WIDTH;
  const int64_t v = z / CELL_WIDTH;
  return static_cast<int>(std::clamp<int64_t>(v, -CELL_UNCUT, 0));
}

}  // namespace

void TDeepDive::CheckCell(TToolpath& tp, int64_t z, int column, int row, int lower, int upper,
                          int cmd, int& last, int pass) {
  int16_t* cell = GridCell(column, row);
  if (!cell) return;
  const int v = DiveCellValue(z);
  int old = *cell;
  if (old <= v) return;
  *cell = static_cast<int16_t>(v);
  if (old == CELL_UNCUT) old = 0;
  if (cmd == last) return;

  const auto at = [this, column](int r) -> int {
    if (r == PASS_NO_ROW) return CELL_UNCUT;
    const int16_t* c = GridCell(column, r);
    return c ? *c : CELL_UNCUT;
  };
  int a = at(lower), b = at(upper);
  TDivePass* p = GetPass(pass);
  if (!p) return;
  const uint32_t flags = p->Flags;
  if (a == CELL_UNCUT && b == CELL_UNCUT) {
    // Neither neighbour is cut yet: the line the tool came from lies one row further.
    if (flags & PASS_STEPS_DOWN) {
      if (upper != PASS_NO_ROW && upper + 1 < GridRows) b = at(upper + 1);
      a = 0;
    } else {
      if (lower != PASS_NO_ROW && lower - 1 >= 0) a = at(lower - 1);
      b = 0;
    }
  }
  if (a == CELL_UNCUT) a = 0;
  if (b == CELL_UNCUT) b = 0;
  const int d = std::max({v - b, v - a, v - old});
  if (d >= CellThreshold) return;

  int kind = DIVE_KIND_PASS;
  if (flags & (PASS_FROM_BELOW | PASS_FROM_ABOVE)) {
    const int s = SortedPosOfPass(pass);
    if (s >= 0) {
      const int found = (flags & PASS_FROM_BELOW) ? FindPrevRowPass(tp, s, cmd, true)
                                                  : FindNextRowPass(tp, s, cmd, true);
      if (found >= 0) kind = DIVE_KIND_SINGLE;
    }
  }
  if (kind == DIVE_KIND_SINGLE ? ShowSingle : ShowLinePass) {
    const int32_t depth = d * CELL_WIDTH;
    if (depth < DeepestCellDepth) {
      DeepestCellDepth = depth;
      DeepestCellDive = Dives.Count();
    }
    uint32_t word = (static_cast<uint32_t>(cmd) & DIVE_CMD_MASK) | DIVE_LINE_BIT;
    if (kind == DIVE_KIND_SINGLE) word |= DIVE_SINGLE_BIT;
    Dives.Append(TDivePoint{word, depth});
    if (TDivePass* again = GetPass(pass)) again->Flags |= PASS_HAS_DIVE;
  }
  last = cmd;
}
