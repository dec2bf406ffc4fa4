// Voids filled for an export and taken out again.

#include <gtest/gtest.h>

#include <random>

#include "plan_grid.h"
#include "support/options_guard.h"

// Random mask bytes with a fixed seed surround a block of voids and two lone ones. The fill may
// change heights and mask bits, and clearing must bring back both arrays exactly, so the copies
// are taken after the voids are placed and before the planner runs.
TEST(ExportFill, FillingAndClearingGivesBackEveryHeightAndMaskByte) {
  TOptionsGuard options;
  XOptions.ScanOpt.SurfStepS = 0.1;
  XOptions.ScanOpt.SurfStepS0 = 0.4;
  TPlanGrid grid(23, 17);
  std::mt19937 rng(3);
  for (int32_t r = 0; r < 17; ++r)
    for (int32_t c = 0; c < 23; ++c) {
      grid.Rel.Height(c, r) = int16_t(-300 - c - r);
      const uint8_t bits[] = {0, 0, 0, 0x08, 0x20, RM_DETAIL, RM_OUTSIDE};
      grid.Rel.MaskAt(c, r) = bits[rng() % 7];
    }
  // A cluster of voids and a few lone ones.
  for (int32_t r = 5; r < 9; ++r)
    for (int32_t c = 6; c < 12; ++c) grid.Rel.Height(c, r) = 0;
  grid.Rel.Height(1, 1) = grid.Rel.Height(20, 14) = 0;
  // The lone void and its four straight neighbours lose their random mask bits, so that this cell
  // can be filled whatever the generator gave.
  for (auto [c, r] : {std::pair{20, 14}, {20, 13}, {21, 14}, {19, 14}, {20, 15}})
    grid.Rel.MaskAt(c, r) = 0;
  const auto heights = grid.HeightCells;
  const auto mask = grid.MaskBytes;

  TReliefPlanner planner(grid.Rel);
  planner.FillVoidsForExport();
  EXPECT_EQ(grid.Rel.IsExportFill, 0);
  EXPECT_EQ(grid.Rel.CurCol, RELIEF_NO_CELL);
  // A lone void between measured cells is filled and marked; the measured cells keep their
  // heights.
  EXPECT_EQ(grid.Rel.Height(20, 14), 300 + 20 + 14);
  EXPECT_TRUE(grid.Rel.MaskAt(20, 14) & RM_EXPORT);
  for (int32_t r = 0; r < 17; ++r)
    for (int32_t c = 0; c < 23; ++c)
      if (heights[size_t(r) * 23 + c] != 0) {
        EXPECT_EQ(grid.Rel.Height(c, r), heights[size_t(r) * 23 + c]);
      }

  planner.ClearExportFill();
  EXPECT_EQ(grid.HeightCells, heights);
  EXPECT_EQ(grid.MaskBytes, mask);
}

// Equal steps give a window step of 1. All cells next to 3,3, straight or diagonal, are void, so
// there is nothing to average.
TEST(ExportFill, AVoidWithOnlyVoidNeighboursStaysVoid) {
  TOptionsGuard options;
  XOptions.ScanOpt.SurfStepS = XOptions.ScanOpt.SurfStepS0 = 0.1;
  TPlanGrid grid(7, 7);
  for (int16_t& h : grid.HeightCells) h = -10;
  for (int32_t r = 2; r < 5; ++r)
    for (int32_t c = 2; c < 5; ++c) grid.Rel.Height(c, r) = 0;
  TReliefPlanner planner(grid.Rel);
  planner.FillVoidsForExport();
  EXPECT_EQ(grid.Rel.Height(3, 3), 0);
  EXPECT_FALSE(grid.Rel.MaskAt(3, 3) & RM_EXPORT);
}
