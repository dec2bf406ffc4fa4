// The toolpath replayed over the depth grid: the deepest Z reached in every cell, the line
// dives found on the way and the feed links that end too low.

#include <algorithm>

#include "toolpath/deep_dive/deep_dive.h"
#include "toolpath/commands/step_grid.h"
#include "toolpath/deep_dive/dive_errors.h"
#include "toolpath/model/toolpath.h"

namespace {

// Passes between two looks at the clock.
constexpr int GRID_CHECK_EVERY = 4096;

}  // namespace

// pos comes in as the position before command from and leaves as the one before to, so ModelGrid
// can call this between passes and keep one running position. Rapid moves advance it too, though
// they record nothing. A missing command ends the walk early.
void TDeepDive::CheckLinkMoves(TToolpath& tp, int from, int to, int64_t pos[3]) {
  for (int c = from; c < to; ++c) {
    const TVecCmd* v = tp.GetCmd(c);
    if (!v) return;
    if (v->IsSpecial()) continue;
    const TVecCmd cmd = *v;
    pos[0] += static_cast<int64_t>(cmd.Dx) * tp.Step[0];
    pos[1] += static_cast<int64_t>(cmd.Dy) * tp.Step[1];
    pos[2] += static_cast<int64_t>(cmd.Dz) * tp.Step[2];
    if (!ShowLink || cmd.IsRapid() || pos[2] >= -static_cast<int64_t>(ZLim)) continue;
    const int32_t z = static_cast<int32_t>(std::max<int64_t>(pos[2], INT32_MIN));
    if (z < DeepestLinkZ) {
      DeepestLinkZ = z;
      // Taken before the append, so it is the index the new dive is about to get.
      DeepestLinkDive = Dives.Count();
    }
    Dives.Append(TDivePoint{static_cast<uint32_t>(c) & DIVE_CMD_MASK, z});
  }
}

int TDeepDive::ModelGrid(TToolpath& tp) {
  if (Error || LineStep == 0) return 0;
  ClearSortedMarks();
  Grid.Close(true);
  Dives.Close(true);
  const int64_t columns = (static_cast<int64_t>(MaxX) - MinX) / CELL_WIDTH + 2;
  const int64_t rows = (static_cast<int64_t>(MaxY) - MinY) / LineStep + 4;
  DeepestLinkZ = DeepestCellDepth = 0;
  DeepestLinkDive = DeepestCellDive = 0;
  if (DiveFileName.empty()) NameFiles();
  if (!CreateGrid(columns, rows) || !Dives.BeginWrite(DiveFileName)) {
    Fail(DIVE_ERR_TEMP_FILE);
    return 0;
  }
  // X and Y from the grid's origin, Z the toolpath's own, from where the toolpath starts.
  int64_t pos[3] = {-static_cast<int64_t>(MinX), -static_cast<int64_t>(MinY), 0};
  if (const TVecCmd* c0 = tp.GetCmd(0)) {
    pos[0] += static_cast<int64_t>(c0->X) * 16;
    pos[1] += static_cast<int64_t>(c0->Y) * 16;
    pos[2] = static_cast<int64_t>(c0->Z) * 16;
  }
  int next = 0;
  for (int p = 0; p < PassCount; ++p) {
    const TDivePass pass = *GetPass(p);
    // next stays where it is, so the commands of a pass without a row are replayed as link moves
    // by the following CheckLinkMoves call and pos does not lose them.
    if (pass.Y == PASS_NO_ROW) continue;
    CheckLinkMoves(tp, next, pass.FirstCmd, pos);
    const int r = pass.Y;
    const int lower = r - 1 < 0 ? PASS_NO_ROW : r - 1;
    const int upper = r + 1 >= GridRows ? PASS_NO_ROW : r + 1;
    // cursor and lastX outlive the single command, so a move goes on from the column where the one
    // before stopped. With cells W wide, moving from 0 to 2.5W checks columns 0, 1 and 2 and
    // leaves cursor at 3; turning back to 1.5W skips column 3, which lies beyond lastX, checks 2
    // and stops at 1.
    int64_t cursor = pass.XStart / CELL_WIDTH;
    int64_t lastX = pass.XStart;
    int last = -1;
    for (int c = pass.FirstCmd; c <= pass.LastCmd; ++c) {
      const TVecCmd* v = tp.GetCmd(c);
      if (!v) break;
      if (v->IsSpecial()) continue;
      const TVecCmd cmd = *v;
      const int64_t dX = static_cast<int64_t>(cmd.Dx) * tp.Step[0];
      const int64_t dY = static_cast<int64_t>(cmd.Dy) * tp.Step[1];
      const int64_t dZ = static_cast<int64_t>(cmd.Dz) * tp.Step[2];
      if (!cmd.IsRapid()) {
        if (dX == 0) {
          const int64_t column = pos[0] / CELL_WIDTH;
          // Division truncates towards zero, so an X just below 0 would also give column 0; hence
          // the test of pos[0] itself.
          if (pos[0] >= 0 && column < GridCols)
            CheckCell(tp, std::min(pos[2], pos[2] + dZ), static_cast<int>(column), r, lower,
                      upper, c, last, p);
        } else {
          const int d = dX > 0 ? 1 : -1;
          const int64_t newX = pos[0] + dX;
          for (; cursor >= 0 && cursor < GridCols; cursor += d) {
            const int64_t cellX = cursor * CELL_WIDTH;
            if (d > 0 ? cellX > newX : cellX < newX) break;
            if (d > 0 ? cellX >= lastX : cellX <= lastX) {
              // d keeps the divisor positive in both directions. With dX = -100, dZ = -50 and a
              // cell 40 to the left, (-40 * -50 * -1) / 100 = -20: the cell is checked 20 below
              // the move's start.
              CheckCell(tp, pos[2] + DivRoundHalfAway((cellX - pos[0]) * dZ * d, dX * d),
                        static_cast<int>(cursor), r, lower, upper, c, last, p);
            }
          }
          lastX = newX;
        }
      }
      pos[0] += dX;
      pos[1] += dY;
      pos[2] += dZ;
    }
    next = pass.LastCmd + 1;
    if (ShowSingle) MarkSorted(SortedPosOfPass(p));
    if ((p + 1) % GRID_CHECK_EVERY == 0 && StopNow(true)) break;
  }
  if (!Error) CheckLinkMoves(tp, next, tp.CmdCount(), pos);

  const int written = Dives.Count();
  if (!Dives.Close(false) && !Error) Fail(DIVE_ERR_TEMP_FILE);
  if (!Error && written > 0) {
    if (!Dives.OpenRead(DiveFileName, TMapOpen::Read))
      Fail(DIVE_ERR_TEMP_FILE);
    else
      CountDives();
  }
  return Error ? 0 : 1;
}

// Neighbouring entries of one kind on consecutive commands count as one dive: commands 10, 11, 12
// and 14 make two. prev moves on for skipped entries as well, which keeps a long run together.
void TDeepDive::CountDives() {
  TotalDives = SingleDives = LinePassDives = LinkDives = 0;
  TDivePoint prev{};
  for (int i = 0; i < Dives.Count(); ++i) {
    const TDivePoint pt = *GetDive(i);
    const bool same = i > 0 && pt.CmdIndex() == prev.CmdIndex() + 1 &&
                      (pt.Cmd & DIVE_KIND_MASK) == (prev.Cmd & DIVE_KIND_MASK);
    prev = pt;
    if (same) continue;
    ++TotalDives;
    switch (pt.Kind()) {
      case DIVE_KIND_SINGLE: ++SingleDives; break;
      case DIVE_KIND_PASS: ++LinePassDives; break;
      default: ++LinkDives; break;
    }
  }
  // The smaller value is the deeper one, and a tie goes to the cell: cell -3200 against link -1600
  // gives MaxDepth 3200.
  if (DeepestCellDepth <= DeepestLinkZ) {
    MaxDepth = -DeepestCellDepth;
    MaxDepthDive = DeepestCellDive;
  } else {
    MaxDepth = -DeepestLinkZ;
    MaxDepthDive = DeepestLinkDive;
  }
}
