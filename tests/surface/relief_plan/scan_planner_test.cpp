// The scan planner: windows, serpentine passes at decreasing steps, cells filled from flat
// neighbours, and the order of targets checked against a plain cell-by-cell walk.

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <utility>
#include <vector>

#include "literal_planner.h"
#include "plan_grid.h"
#include "support/options_guard.h"

namespace {

using TCells = std::vector<std::pair<int32_t, int32_t>>;

// The steps go into the global XOptions, so a test that calls this declares a TOptionsGuard first.
// The ratio is the coarse step over the fine one: 4 gives a coarse step of 0.4 over a fine step of
// 0.1.
void SetCoarseRatio(double ratio) {
  XOptions.ScanOpt.SurfStepS = 0.1;
  XOptions.ScanOpt.SurfStepS0 = 0.1 * ratio;
  XOptions.ScanOpt.PhiInterpGrad = 12.0;
}

// The height must be negative: Scan() takes 0 for a void cell, and positive values mark
// interpolated cells.
int16_t FlatSurface(int32_t, int32_t) { return -100; }

}  // namespace

TEST(ScanPlanner, CoarseLatticeAndItsCentresAreMeasuredThenFlatCellsAreFilled) {
  TOptionsGuard options;
  SetCoarseRatio(4);
  TPlanGrid grid(9, 9);
  TReliefPlanner planner(grid.Rel);
  const TCells measured = grid.Scan(planner, FlatSurface);
  // The step-4 lattice, its square centres and the step-2 pass: every even cell, and the edge
  // cells, which lack a neighbour; each once.
  std::set<std::pair<int32_t, int32_t>> expected;
  // Of the 81 cells 25 are even in both directions and 32 lie on the edge, 16 of them counted in
  // both, so 41 are expected.
  for (int32_t r = 0; r < 9; ++r)
    for (int32_t c = 0; c < 9; ++c)
      if ((c % 2 == 0 && r % 2 == 0) || c == 0 || r == 0 || c == 8 || r == 8)
        expected.emplace(c, r);
  // The set drops repeats and order, so the size check below is what catches a cell measured
  // twice.
  EXPECT_EQ(std::set(measured.begin(), measured.end()), expected);
  EXPECT_EQ(measured.size(), expected.size());
  EXPECT_EQ(measured[0], std::pair(0, 0));
  // The first pass strides along the top row by the coarse step, from column 0 straight to column
  // 4.
  EXPECT_EQ(measured[1], std::pair(4, 0));
  // The rest is filled without measuring, as interpolated values.
  for (int32_t r = 0; r < 9; ++r)
    for (int32_t c = 0; c < 9; ++c)
      EXPECT_EQ(grid.Rel.Height(c, r), expected.count({c, r}) ? -100 : 100) << c << "," << r;
  // 81 cells less the 41 measured leaves 40 filled.
  EXPECT_EQ(grid.Rel.NInterp, 81 - int(expected.size()));
  EXPECT_EQ(grid.Rel.CurCol, RELIEF_NO_CELL);
}

TEST(ScanPlanner, ANewReliefIsOneSerpentinePassMeasuringEachUnmaskedCellOnce) {
  TOptionsGuard options;
  // With the coarse step equal to the fine one there is no finer pass left to fill cells, so even
  // a flat surface is measured throughout and NInterp stays 0.
  SetCoarseRatio(1);
  TPlanGrid grid(4, 3);
  grid.Rel.MaskAt(1, 1) = RM_OUTSIDE;
  TReliefPlanner planner(grid.Rel);
  const TCells measured = grid.Scan(planner, FlatSurface);
  // Row 1 runs from right to left and steps over the masked (1, 1), going from (2, 1) to (0, 1);
  // 11 of the 12 cells are measured.
  const TCells expected = {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {3, 1}, {2, 1},
                           {0, 1}, {0, 2}, {1, 2}, {2, 2}, {3, 2}};
  EXPECT_EQ(measured, expected);
  EXPECT_EQ(grid.Rel.Height(1, 1), 0);
  EXPECT_EQ(grid.Rel.NInterp, 0);
}

TEST(ScanPlanner, AWindowWhoseCellsAllHoldHeightsFinishesWithoutATarget) {
  TOptionsGuard options;
  SetCoarseRatio(4);
  TPlanGrid grid(6, 5);
  // No cell is void, so a single call has to walk the whole window, close it and report that
  // nothing is left.
  for (int16_t& h : grid.HeightCells) h = -7;
  grid.Rel.MaskAt(0, 0) = RM_OUTSIDE;
  TReliefPlanner planner(grid.Rel);
  planner.FindNextScanTarget();
  EXPECT_EQ(grid.Rel.CurCol, RELIEF_NO_CELL);
  EXPECT_EQ(grid.Rel.MaskAt(0, 0), RM_OUTSIDE);
  // The comparison is for equality, so a window mark left beside RM_DONE would fail it too. The
  // masked corner is skipped here because it never joins the window and keeps its own byte.
  for (int32_t r = 0; r < 5; ++r)
    for (int32_t c = (r == 0 ? 1 : 0); c < 6; ++c) EXPECT_EQ(grid.Rel.MaskAt(c, r), RM_DONE);
}

TEST(ScanPlanner, ARefinedGridStartsWithTheDiagonalPassNextToTheCorner) {
  TOptionsGuard options;
  SetCoarseRatio(32);
  TPlanGrid grid(7, 7);
  // Heights at the even places only, as a relief refined to half its step has them before its new
  // cells are measured.
  for (int32_t r = 0; r < 7; r += 2)
    for (int32_t c = 0; c < 7; c += 2) grid.Rel.Height(c, r) = -40;
  grid.Rel.IsRefined = 1;
  TReliefPlanner planner(grid.Rel);
  // The centres are measured; the cells between two measured ones are filled.
  const TCells measured = grid.Scan(planner, [](int32_t, int32_t) { return int16_t(-40); });
  EXPECT_EQ(measured.front(), std::pair(1, 1));
  // The window step is 2, the spacing of the old cells, although the coarse ratio asks for 32.
  EXPECT_EQ(grid.Rel.WinStep, 2);
  for (auto [c, r] : measured)
    EXPECT_TRUE((c % 2 == 1 && r % 2 == 1) || c == 0 || r == 0 || c == 6 || r == 6)
        << c << "," << r;
  // (2, 1) lies between the old cells (2, 0) and (2, 2) and the measured centres (1, 1) and (3,
  // 1). All four are -40, so it gets their mean with the positive sign of an interpolated value.
  // (3, 4) is the same case turned by a quarter.
  EXPECT_EQ(grid.Rel.Height(2, 1), 40);
  EXPECT_EQ(grid.Rel.Height(3, 4), 40);
}

TEST(ScanPlanner, CellsAreFilledOnlyBetweenFourFlatMeasuredNeighbours) {
  TOptionsGuard options;
  SetCoarseRatio(4);
  // The step-1 pass of a window of step 4; the cell (2, 2) with its neighbours at 1.
  struct TCase {
    const char* Name;
    int16_t Top, Right, Left, Bottom;
    bool Exporting;
    bool Filled;
    int16_t Value;
  };
  // A void neighbour refuses the fill in either mode. An export lifts the two other limits, on
  // steepness and on having at least one measured neighbour. The value is the mean of the absolute
  // heights: the steep export gives (20 + 2000 + 20 + 20) / 4 = 515.
  const TCase cases[] = {
      {"flat", -20, -20, -20, -20, false, true, 20},
      {"a void neighbour", -20, 0, -20, -20, false, false, 0},
      {"a void neighbour for an export", -20, 0, -20, -20, true, false, 0},
      {"steep", -20, -2000, -20, -20, false, false, 0},
      {"steep for an export", -20, -2000, -20, -20, true, true, 515},
      {"all four interpolated", 20, 20, 20, 20, false, false, 0},
      {"all four interpolated for an export", 20, 20, 20, 20, true, true, 20},
      {"three interpolated", 20, 20, 20, -20, false, true, 20},
  };
  for (const TCase& k : cases) {
    TPlanGrid grid(5, 5);
    TRelief& g = grid.Rel;
    g.WinStep = 4;
    // The sign of StepX is only the direction of the pass; the neighbours are still one cell away,
    // where the heights are put below.
    g.StepX = -1;
    g.IsDiagPass = 0;
    g.IsExportFill = k.Exporting;
    g.MaskAt(2, 2) = RM_WINDOW;
    g.Height(2, 1) = k.Top;
    g.Height(3, 2) = k.Right;
    g.Height(1, 2) = k.Left;
    g.Height(2, 3) = k.Bottom;
    TReliefPlanner planner(g);
    EXPECT_EQ(planner.TryInterpolateCell(2, 2), k.Filled) << k.Name;
    EXPECT_EQ(g.Height(2, 2), k.Value) << k.Name;
    // An export fill is marked in the mask so that it can be told from the others; an ordinary
    // fill leaves the mask byte as it was.
    EXPECT_EQ(g.MaskAt(2, 2), k.Filled && k.Exporting ? RM_WINDOW | RM_EXPORT : RM_WINDOW)
        << k.Name;
    // An ordinary fill queues one run in ListA, while an export fill or a refusal queues nothing.
    EXPECT_EQ(g.ListA.size(), k.Filled && !k.Exporting ? 1u : 0u) << k.Name;
  }
}

TEST(ScanPlanner, TheFirstPassesAreMeasuredWhateverTheNeighbours) {
  TOptionsGuard options;
  SetCoarseRatio(8);
  // Window step 8: passes at step 8 and the orthogonal pass at 4 never fill; the diagonal pass
  // at 4 and the orthogonal pass at 1 may.
  struct TCase {
    int32_t Step;
    int32_t Diagonal;
    bool MayFill;
  };
  for (const TCase k : {TCase{8, 0, false}, {8, 1, false}, {4, 0, false}, {4, 1, true},
                        {1, 0, true}}) {
    // With 17 cells a side, neighbours up to 8 cells from (8, 8) are inside the grid, and all hold
    // -30. A refusal can then come only from the kind of pass, not from a missing or steep
    // neighbour.
    TPlanGrid grid(17, 17);
    TRelief& g = grid.Rel;
    for (int16_t& h : grid.HeightCells) h = -30;
    g.Height(8, 8) = 0;
    g.MaskAt(8, 8) = RM_WINDOW;
    g.WinStep = 8;
    g.StepX = k.Step;
    g.IsDiagPass = k.Diagonal;
    TReliefPlanner planner(g);
    EXPECT_EQ(planner.TryInterpolateCell(8, 8), k.MayFill) << k.Step << " " << k.Diagonal;
  }
}

TEST(ScanPlanner, RunsGiveTheTargetsOfACellByCellWalk) {
  TOptionsGuard options;
  // The fixed seed makes each round repeatable, so the round number in a failure message is enough
  // to find its grid again.
  std::mt19937 rng(59);
  for (int round = 0; round < 120; ++round) {
    const int32_t columns = 1 + int32_t(rng() % 37), rows = 1 + int32_t(rng() % 29);
    // Ratios of 1, 2, 4, 8 or 16, on grids from a single cell up to 37 x 29, so the coarse step is
    // often larger than the grid.
    SetCoarseRatio(double(1 << (rng() % 5)));
    const int refined = rng() % 4 == 0;
    const int exporting = rng() % 5 == 0;
    TPlanGrid fast(columns, rows), plain(columns, rows);
    // Masked blobs, detail rings and some heights already there.
    const int32_t cx = int32_t(rng() % columns), cy = int32_t(rng() % rows);
    for (int32_t r = 0; r < rows; ++r)
      for (int32_t c = 0; c < columns; ++c) {
        const int32_t d = std::max(std::abs(c - cx), std::abs(r - cy));
        uint8_t m = 0;
        if (rng() % 23 == 0) m = RM_OUTSIDE;
        // Detail rings at distances 3, 9, 15 and so on from a random centre; they replace
        // RM_OUTSIDE where both fall on a cell.
        if (d % 6 == 3) m = RM_DETAIL;
        int16_t h = rng() % 3 == 0 ? int16_t(-1 - int(rng() % 50)) : 0;
        // Some cells start as interpolated, with positive heights, so the rule about measured
        // neighbours is exercised as well.
        if (rng() % 11 == 0) h = int16_t(1 + rng() % 50);
        fast.Rel.MaskAt(c, r) = plain.Rel.MaskAt(c, r) = m;
        fast.Rel.Height(c, r) = plain.Rel.Height(c, r) = h;
      }
    for (TPlanGrid* g : {&fast, &plain}) {
      g->Rel.IsRefined = refined;
      g->Rel.IsExportFill = exporting;
    }
    // A surface gentle in places and rough in others, so that some cells fill and some not.
    auto surface = [](int32_t c, int32_t r) {
      // Within these grid sizes the value stays between -404 and -200, so a measured cell can
      // never read as void or interpolated.
      return int16_t(-200 - 3 * c - (r * r) % 7 - ((c * 7 + r * 3) % 11 == 0 ? 90 : 0));
    };
    TReliefPlanner planner(fast.Rel);
    // A budget from 1 to 25 cuts searches at many different places; the targets must not depend on
    // where.
    planner.SetWorkBudget(1 + int64_t(rng() % 4) * int64_t(rng() % 9));
    const TCells fastCells = fast.Scan(planner, surface);
    TLiteralPlanner literal(plain.Rel);
    TCells plainCells;
    // The same steps as TPlanGrid::Scan(), without the busy case. The limit only stops a walk that
    // would not end; Scan() marks its own limit with a (-1, -1) entry, which fails the comparison.
    for (int i = 0; i < 200000; ++i) {
      literal.FindNextScanTarget();
      TRelief& g = plain.Rel;
      if (g.CurCol == RELIEF_NO_CELL) break;
      if (g.Height(g.CurCol, g.CurRow) == 0) {
        g.Height(g.CurCol, g.CurRow) = surface(g.CurCol, g.CurRow);
        plainCells.emplace_back(g.CurCol, g.CurRow);
      }
      g.PrevCol = g.CurCol;
      g.PrevRow = g.CurRow;
    }
    ASSERT_EQ(fastCells, plainCells) << "round " << round << " " << columns << "x" << rows
                                     << " ratio " << XOptions.ScanOpt.SurfStepS0 / 0.1
                                     << " refined " << refined << " export " << exporting;
    // Equal targets do not prove equal fills, so the heights and the mask marks left at the end
    // are compared too.
    ASSERT_EQ(fast.HeightCells, plain.HeightCells) << "round " << round;
    ASSERT_EQ(fast.MaskBytes, plain.MaskBytes) << "round " << round;
  }
}

TEST(ScanPlanner, ABudgetSpreadsALongStretchOverCallsWithoutChangingTheTargets) {
  TOptionsGuard options;
  SetCoarseRatio(8);
  TPlanGrid whole(40, 40), spread(40, 40);
  TReliefPlanner wholePlanner(whole.Rel), spreadPlanner(spread.Rel);
  spreadPlanner.SetWorkBudget(3);
  const TCells a = whole.Scan(wholePlanner, FlatSurface);
  int busy = 0;
  TCells b;
  for (int i = 0; i < 100000; ++i) {
    spreadPlanner.FindNextScanTarget();
    TRelief& g = spread.Rel;
    // A busy call has no target yet, so nothing is measured and the previous cell stays as it was
    // until the search is finished.
    if (spreadPlanner.IsBusy()) {
      ++busy;
      continue;
    }
    if (g.CurCol == RELIEF_NO_CELL) break;
    if (g.Height(g.CurCol, g.CurRow) == 0) {
      g.Height(g.CurCol, g.CurRow) = FlatSurface(g.CurCol, g.CurRow);
      b.emplace_back(g.CurCol, g.CurRow);
    }
    g.PrevCol = g.CurCol;
    g.PrevRow = g.CurRow;
  }
  EXPECT_EQ(a, b);
  EXPECT_EQ(whole.HeightCells, spread.HeightCells);
  // Without a busy answer the budget would never have cut a search, and the equal results above
  // would show nothing.
  EXPECT_GT(busy, 0);
}

TEST(ScanPlanner, NestedWindowsCostABoundedWorkPerCell) {
  TOptionsGuard options;
  SetCoarseRatio(8);
  // Twenty nested square rings of the detail mask: every window's rectangle holds the windows
  // inside it.
  constexpr int32_t kSide = 240;
  TPlanGrid grid(kSide, kSide);
  for (int32_t r = 0; r < kSide; ++r)
    for (int32_t c = 0; c < kSide; ++c) {
      const int32_t d = std::max(std::abs(c - kSide / 2), std::abs(r - kSide / 2));
      // The distance from the centre runs to 120, and 5, 11, ... 119 make the twenty rings.
      if (d % 6 == 5) grid.Rel.MaskAt(c, r) = RM_DETAIL;
    }
  TReliefPlanner planner(grid.Rel);
  int64_t work = 0;
  for (int i = 0; i < 1000000; ++i) {
    planner.FindNextScanTarget();
    work += planner.CallWork();
    TRelief& g = grid.Rel;
    // No current cell ends the walk only when the planner is not busy. The next line tests for
    // busy first for the same reason, so that Height() is not called for a cell that is not there.
    if (g.CurCol == RELIEF_NO_CELL && !planner.IsBusy()) break;
    if (!planner.IsBusy() && g.Height(g.CurCol, g.CurRow) == 0) g.Height(g.CurCol, g.CurRow) = -9;
    g.PrevCol = g.CurCol;
    g.PrevRow = g.CurRow;
  }
  EXPECT_EQ(grid.Rel.CurCol, RELIEF_NO_CELL);
  // A walk over each window's rectangle would cost some ten times the cells here.
  EXPECT_LT(work, 4 * kSide * kSide);
}

TEST(ScanPlanner, PreparingAScanClearsTheMarksAndThePlannersPlace) {
  TPlanGrid grid(6, 2);
  TRelief& g = grid.Rel;
  const uint8_t bytes[] = {0xFF, RM_WINDOW, RM_EXPORT, RM_DONE, RM_DETAIL, 0x38};
  for (int c = 0; c < 6; ++c) g.MaskAt(c, 1) = bytes[c];
  // Every field gets a value other than its reset one, so that one left untouched shows up below.
  g.CurCol = g.CurRow = g.PrevCol = g.PrevRow = g.SearchCol = g.SearchRow = 3;
  g.IsActive = 0;
  g.Win = {1, 1, 4, 2};
  TReliefPlanner planner(g);
  planner.PrepareScanPlan();
  // 0xFF loses the bits 0x46 and becomes 0xB9; the three scan marks go to 0, while RM_DETAIL and
  // 0x38 come through whole.
  const uint8_t kept[] = {0xB9, 0, 0, 0, RM_DETAIL, 0x38};
  for (int c = 0; c < 6; ++c) EXPECT_EQ(g.MaskAt(c, 1), kept[c]) << c;
  EXPECT_EQ(g.CurCol, RELIEF_NO_CELL);
  EXPECT_EQ(g.CurRow + g.PrevCol + g.PrevRow + g.SearchCol + g.SearchRow, 0);
  EXPECT_EQ(g.IsActive, 1);
  EXPECT_TRUE(g.Win.IsEmpty());
}
