// A relief refined to half its step: the doubled grid with the old cells at even places, and
// the new cells decided from their base cells.

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "common/config/relief_step_table.h"
#include "support/file_contents.h"
#include "support/options_guard.h"
#include "support/relief_files.h"
#include "support/temp_home.h"
#include "surface/relief/relief.h"
#include "surface/relief_plan/refine_grid.h"

namespace {

class RefineGrid : public ::testing::Test {
 protected:
  void TearDown() override {
    Old.CloseFile(false);
    New.CloseFile(false);
  }
  // A 3 x 2 relief: heights -(10 c + r + 1), mask bytes with every bit in turn.
  void OpenOld() {
    const TReliefHeader h = SoundReliefHeader(3, 2);
    std::vector<int16_t> heights(6);
    for (int r = 0; r < 2; ++r)
      for (int c = 0; c < 3; ++c) heights[r * 3 + c] = int16_t(-(10 * c + r + 1));
    std::vector<uint8_t> mask(2 * ReliefStride(3));
    const uint8_t bytes[6] = {0xFF, 0x02, 0x04, 0x40, 0x38, 0x80};
    for (int r = 0; r < 2; ++r)
      for (int c = 0; c < 3; ++c) mask[(1 - r) * ReliefStride(3) + c] = bytes[r * 3 + c];
    const std::string path = Home.File("old.kws");
    ASSERT_TRUE(WriteBytes(path, ReliefFileBytes(h, heights, mask)));
    ASSERT_EQ(Old.OpenFile(path, false), 1);
  }
  TOptionsGuard Options;
  TTempHome Home;
  TRelief Old, New;
};

}  // namespace

TEST_F(RefineGrid, OldCellsKeepTheirPlacesAtEvenColumnsAndRowsWithoutTheScanBits) {
  OpenOld();
  // Bits of a scan cut short, set after opening cleared them.
  Old.MaskAt(1, 0) = 0x46;
  const std::string path = Home.File("surf.tmp");
  ASSERT_TRUE(WriteRefinedRelief(Old, path, 0.1));
  ASSERT_EQ(New.OpenFile(path, false), 1);
  EXPECT_EQ(New.Columns, 5);
  EXPECT_EQ(New.Rows, 3);
  EXPECT_EQ(New.IsRefined, 1);
  EXPECT_DOUBLE_EQ(New.Hdr->StepS, 0.1);
  const uint8_t kept[6] = {0xB9, 0x00, 0x00, 0x00, 0x38, 0x80};
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 5; ++c) {
      const bool old = c % 2 == 0 && r % 2 == 0;
      EXPECT_EQ(New.Height(c, r), old ? -(10 * (c / 2) + r / 2 + 1) : 0) << c << "," << r;
      EXPECT_EQ(New.MaskAt(c, r), old ? kept[(r / 2) * 3 + c / 2] : 0) << c << "," << r;
    }
}

TEST_F(RefineGrid, AReliefTooLargeToDoubleIsNotWritten) {
  EXPECT_TRUE(CanRefineCounts(16380, 16384));
  EXPECT_FALSE(CanRefineCounts(16381, 2));
  EXPECT_FALSE(CanRefineCounts(2, 16385));
}

TEST_F(RefineGrid, NewCellsFollowTheirBaseCell) {
  TRelief& g = New;
  std::vector<int16_t> heights(5 * 5);
  std::vector<uint8_t> mask(5 * ReliefStride(5));
  g.Columns = g.Rows = 5;
  g.Stride = ReliefStride(5);
  g.Heights = heights.data();
  g.Mask = mask.data();
  // Old cells: (0,0) outside, (2,0) detail, the rest measured; (4, r) detail.
  for (int r = 0; r < 5; r += 2)
    for (int c = 0; c < 5; c += 2) g.Height(c, r) = int16_t(-20 - c - r);
  g.MaskAt(0, 0) = RM_OUTSIDE;
  g.MaskAt(2, 0) = RM_DETAIL;
  g.MaskAt(4, 2) = RM_DETAIL;
  FillRefinedGrid(g);
  // Base (0,0) outside: its centre, right and lower cells are outside.
  for (auto [c, r] : {std::pair{1, 1}, {1, 0}, {0, 1}}) {
    EXPECT_EQ(g.MaskAt(c, r), RM_OUTSIDE) << c << "," << r;
    EXPECT_EQ(g.Height(c, r), 0);
  }
  // Base (2,0) detail: its centre takes the corners' mean, the right cell its four cells' mean.
  EXPECT_EQ(g.MaskAt(3, 1), RM_DETAIL);
  EXPECT_EQ(g.Height(3, 1), (22 + 24 + 24 + 26) / 4);
  EXPECT_EQ(g.MaskAt(3, 0), RM_DETAIL);
  EXPECT_EQ(g.Height(3, 0), (22 + 24 + 24) / 3);  // (3,-1) is outside the grid, (3,1) is 24
  // Base (2,2) measured: its new cells wait to be scanned.
  EXPECT_EQ(g.Height(3, 3), 0);
  EXPECT_EQ(g.MaskAt(3, 3), 0);
  // The last column's cell below a detail base is decided too.
  EXPECT_EQ(g.MaskAt(4, 3), RM_DETAIL);
  EXPECT_NE(g.Height(4, 3), 0);
  g.Heights = nullptr;
  g.Mask = nullptr;
}

TEST_F(RefineGrid, HalfTheStepMustBeInTheTableOfSteps) {
  TReliefStepTable saved = gReliefStepTable;
  gReliefStepTable.Steps = {0.1, 0.2, 0.4};
  EXPECT_TRUE(IsHalfStepAllowed(0.2));
  EXPECT_TRUE(IsHalfStepAllowed(0.40005));
  EXPECT_FALSE(IsHalfStepAllowed(0.6));
  EXPECT_FALSE(IsHalfStepAllowed(0.1));
  gReliefStepTable.Steps.clear();
  EXPECT_FALSE(IsHalfStepAllowed(0.2));
  gReliefStepTable = saved;
}
