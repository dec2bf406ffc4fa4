// The relief's mask: the outside of an ellipse or of a mask picture, small islands taken out,
// the flood fill and the marking of rectangles.

#include <gtest/gtest.h>
#include <dirent.h>

#include <set>
#include <string>
#include <vector>

#include "common/files/data_folder.h"
#include "common/options/options_record.h"
#include "support/options_guard.h"
#include "support/picture_files.h"
#include "support/temp_home.h"
#include "surface/relief/relief.h"

namespace {

class ReliefMask : public ::testing::Test {
 protected:
  void TearDown() override { Relief.CloseFile(); }
  int Create(int32_t columns, int32_t rows) {
    Relief.Columns = columns;
    Relief.Rows = rows;
    return Relief.OpenFile(Home.File("new.kws"), true);
  }
  // The columns of a row with the outside bit.
  std::vector<int> OutsideOf(int32_t row) const {
    std::vector<int> out;
    for (int32_t c = 0; c < Relief.Columns; ++c)
      if (Relief.MaskAt(c, row) & RM_OUTSIDE) out.push_back(c);
    return out;
  }
  std::set<std::string> DataFolderFiles() const {
    std::set<std::string> names;
    if (DIR* d = opendir(GetDataPath("").c_str())) {
      while (dirent* e = readdir(d))
        if (e->d_name[0] != '.') names.insert(e->d_name);
      closedir(d);
    }
    return names;
  }
  TOptionsGuard Options;
  TTempHome Home;
  TRelief Relief;
};

TEST_F(ReliefMask, TheEllipseMasksEachRowOutsideItsChord) {
  ASSERT_EQ(Create(10, 8), 1);
  Relief.MaskEllipse();
  const std::vector<std::vector<int>> expected = {
      {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, {0, 1, 9}, {0}, {}, {}, {}, {0}, {0, 1, 9}};
  for (int32_t r = 0; r < 8; ++r) EXPECT_EQ(OutsideOf(r), expected[r]) << "row " << r;
}

TEST_F(ReliefMask, ANewReliefWithTheEllipseSwitchIsMaskedByIt) {
  XOptions.ScanOpt.SurfIsEllipse = 1;
  ASSERT_EQ(Create(40, 30), 1);
  EXPECT_EQ(OutsideOf(0).size(), 40u);
  EXPECT_TRUE(OutsideOf(15).empty());
  EXPECT_EQ(Relief.MaskAt(0, 1) & RM_OUTSIDE, RM_OUTSIDE);
}

TEST_F(ReliefMask, AMaskPicturesZeroPixelsAreOutsideAndIslandsUnder41CellsGoToo) {
  // 30 x 20, white (inside) over its left half, an island of 40 cells (8 x 5) and one of 41
  // (8 x 5 and one more) on the right, zeros elsewhere.
  auto inside = [](int c, int r) {
    if (c < 10) return true;
    if (c >= 12 && c < 20 && r >= 2 && r < 7) return true;                        // 40
    if ((c >= 12 && c < 20 && r >= 10 && r < 15) || (c == 20 && r == 10)) return true;  // 41
    return false;
  };
  const std::string picture = Home.File("mask.bmp");
  // Stored rows count from the bottom; the grid's rows from the top.
  ASSERT_TRUE(WritePicture(picture, 30, 20, [&](int c, int stored) {
    return inside(c, 19 - stored) ? uint8_t{200} : uint8_t{0};
  }));
  XOptions.ScanOpt.MaskImgName = picture;
  XOptions.ScanOpt.SurfIsEllipse = 1;  // the picture wins
  const std::set<std::string> before = DataFolderFiles();
  ASSERT_EQ(Create(30, 20), 1);
  for (int32_t r = 0; r < 20; ++r)
    for (int32_t c = 0; c < 30; ++c) {
      const bool kept = c < 10 || (c >= 12 && c <= 20 && r >= 10 && r < 15 && (c < 20 || r == 10));
      ASSERT_EQ(Relief.MaskAt(c, r), kept ? 0 : RM_OUTSIDE) << c << ", " << r;
    }
  // The picture resampled to the grid was a scratch file of its own, and it is gone.
  std::set<std::string> after = DataFolderFiles();
  after.erase("new.kws");
  EXPECT_EQ(after, before);
}

TEST_F(ReliefMask, AMaskPictureThatCannotBeReadFailsTheCreation) {
  const std::string notAPicture = Home.File("mask.bmp");
  ASSERT_TRUE(WriteText(notAPicture, "BM but no picture"));
  for (const std::string& name : {Home.File("missing.bmp"), notAPicture, Home.Path}) {
    SCOPED_TRACE(name);
    XOptions.ScanOpt.MaskImgName = name;
    EXPECT_EQ(Create(30, 20), 0);
    EXPECT_FALSE(Relief.IsOpen());
  }
}

TEST_F(ReliefMask, TheFloodFillMarksItsRegionDownwardsOrBothWays) {
  ASSERT_EQ(Create(8, 8), 1);  // 64 cells, nothing outside
  // A wall in column 4 from row 2 down; the seed's region is left of it.
  for (int32_t r = 2; r < 8; ++r) Relief.MaskAt(4, r) = RM_OUTSIDE;
  TReliefRect box;
  // Downwards from (1, 3): rows 3..7, columns 0..3.
  EXPECT_EQ(Relief.FillMaskRegion(1, 3, box, 0, false, nullptr), 20);
  EXPECT_EQ(box, (TReliefRect{0, 3, 4, 8}));
  EXPECT_EQ(Relief.MaskAt(0, 3), RM_WINDOW);
  EXPECT_EQ(Relief.MaskAt(0, 2), 0);
  // Both ways from (6, 5) takes the rest: around the wall's top and down its left side too.
  EXPECT_EQ(Relief.FillMaskRegion(6, 5, box, 0, true, nullptr), 64 - 6 - 20);
  EXPECT_EQ(box, (TReliefRect{0, 0, 8, 8}));
  // The planner's test passes over cells with the outside, finished or detail bits.
  Relief.MaskRect(RM_WINDOW, 0, nullptr);
  Relief.MaskAt(2, 0) = RM_DETAIL;
  Relief.MaskAt(3, 0) = RM_EXPORT;
  EXPECT_TRUE(ReliefPlannerTest(RM_EXPORT, 0));
  EXPECT_FALSE(ReliefPlannerTest(RM_DONE, 0));
  EXPECT_EQ(Relief.FillMaskRegion(0, 0, box, 0, true, ReliefPlannerTest), 64 - 6 - 1);
  EXPECT_EQ(Relief.MaskAt(3, 0), RM_EXPORT | RM_WINDOW);
}

TEST_F(ReliefMask, MaskRectChangesTheMatchingBytesOfItsRectangle) {
  ASSERT_EQ(Create(8, 8), 1);
  Relief.MaskAt(1, 1) = RM_EXPORT | RM_DETAIL;
  Relief.MaskAt(2, 1) = RM_DETAIL;
  Relief.MaskAt(6, 6) = RM_EXPORT;
  const TReliefRect rect{0, 0, 4, 4};
  EXPECT_EQ(Relief.MaskRect(RM_EXPORT, RM_DONE, &rect), 1);  // (6, 6) lies outside
  EXPECT_EQ(Relief.MaskAt(1, 1), RM_DETAIL | RM_DONE);
  EXPECT_EQ(Relief.MaskAt(6, 6), RM_EXPORT);
  // Clear bits 0: the bytes that are 0, here over the whole grid (an empty rectangle).
  const TReliefRect none{};
  EXPECT_EQ(Relief.MaskRect(0, RM_WINDOW, &none), 64 - 3);
  EXPECT_EQ(Relief.MaskAt(2, 1), RM_DETAIL);
  EXPECT_EQ(Relief.MaskAt(0, 0), RM_WINDOW);
  // A rectangle reaching past the grid is cut to it.
  const TReliefRect wide{6, 6, 100, 100};
  EXPECT_EQ(Relief.MaskRect(RM_WINDOW | RM_EXPORT, 0, &wide), 4);
}

}  // namespace
