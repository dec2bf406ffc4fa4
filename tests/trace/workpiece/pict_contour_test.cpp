#include "trace/workpiece/pict_contour.h"

#include <gtest/gtest.h>

#include <vector>

#include "common/options/options_record.h"
#include "document/vectors/vector_path.h"
#include "support/fake_main_frame.h"
#include "support/options_guard.h"
#include "support/temp_home.h"
#include "trace/raster/bmp_trace.h"
#include "trace/workpiece/pict_layer_env.h"

namespace {

// Impact engraving with margins of 2 cells left, 3 on top, 1 right and 4 below, and a run-up
// of 10 cells (1 mm).
class PictContourTest : public ::testing::Test {
 protected:
  void SetUp() override {
    XOptions.Mode = MD_ENGRAVE;
    XOptions.IsLaserEngrave = 0;
    XOptions.AccRampMkm = 1000;
    XOptions.StoneSafeLeft = 2 * kPictPixelMkm * 16;
    XOptions.StoneSafeTop = 3 * kPictPixelMkm * 16;
    XOptions.StoneSafeRight = 1 * kPictPixelMkm * 16;
    XOptions.StoneSafeBottom = 4 * kPictPixelMkm * 16;
  }

  TTempHome Home;
  TOptionsGuard Options;
  TFakeMainFrame Frame;
  TPictLayer Pict;
};

TEST_F(PictContourTest, ABlockGivesItsClosedBorderWithTheSidesOfThePictureAndTheMargins) {
  Pict.SetBlock(6, 4);
  TPictContour pc;
  ASSERT_TRUE(MakePictContour(-1, pc));
  EXPECT_EQ(pc.Contour, (std::vector<Txy>{{0, 0}, {5, 0}, {5, 3}, {0, 3}, {0, 1}, {0, 0}}));
  EXPECT_EQ(pc.Sides, (std::vector<int32_t>{SIDE_DOWN, SIDE_LEFT, SIDE_UP, SIDE_RIGHT, SIDE_RIGHT,
                                            SIDE_DOWN}));
  EXPECT_EQ(pc.Margin, (TRect{-1 - 2 - 10, -1 - 3, 1 + 1 + 10, 4 + 1}));
}

// The top-left corner moves by (left, top) of the margins, the others by theirs; the scale of a
// transform in progress applies before the margins.
TEST_F(PictContourTest, TheOutlineMovesEachCornerOutwardByTheMarginsAfterTheScale) {
  Pict.SetBlock(6, 4);
  TPictContour pc;
  ASSERT_TRUE(MakePictContour(-1, pc));
  const struct {
    double Scale;
    std::vector<Txy> Want;
  } cases[] = {
      {1.0, {{-1300, -400}, {1700, -400}, {1700, 800}, {-1300, 800}, {-1300, 100}, {-1300, -400}}},
      {2.0, {{-1300, -400}, {2200, -400}, {2200, 1100}, {-1300, 1100}, {-1300, 200}, {-1300, -400}}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(BuildPictOutline(pc, *Pict.Layer, c.Scale), c.Want) << c.Scale;
}

TEST_F(PictContourTest, InLaserEngravingTheOutlineRunsAlongTheContour) {
  XOptions.IsLaserEngrave = 1;
  Pict.SetBlock(6, 4);
  TPictContour pc;
  ASSERT_TRUE(MakePictContour(-1, pc));
  EXPECT_EQ(pc.Margin, TRect{});
  EXPECT_EQ(BuildPictOutline(pc, *Pict.Layer, 1.0),
            (std::vector<Txy>{{0, 0}, {500, 0}, {500, 300}, {0, 300}, {0, 100}, {0, 0}}));
}

// A picture open to the right: a gap down its right-hand columns of 3 mm is bridged either way,
// one of 5 mm only in impact engraving (up to 12 mm), not by the laser (up to 4 mm).
TEST_F(PictContourTest, TheRowsAreBridgedOver4MmByTheLaserAndOver12MmOtherwise) {
  const struct {
    int Laser;
    int GapRows;
    bool Bridged;
  } cases[] = {{1, 30, true}, {1, 50, false}, {0, 50, true}, {0, 110, true}};
  for (const auto& c : cases) {
    XOptions.IsLaserEngrave = c.Laser;
    Pict.SetOpenC(8, c.GapRows);
    TPictContour pc;
    ASSERT_TRUE(MakePictContour(-1, pc)) << c.Laser << " " << c.GapRows;
    const int bottom = 4 + c.GapRows - 1;
    const std::vector<Txy> block{{0, 0}, {7, 0}, {7, bottom}, {0, bottom}, {0, 1}, {0, 0}};
    EXPECT_EQ(pc.Contour == block, c.Bridged) << c.Laser << " " << c.GapRows;
  }
}

TEST_F(PictContourTest, ALayerOutOfUseAVectorLayerOfFewerThanTwoPointsOrNoPictureGiveNone) {
  TPictContour pc;
  EXPECT_FALSE(MakePictContour(-1, pc)) << "no picture";
  Pict.SetBlock(6, 4);
  Pict.Layer->Flags &= ~LF_USED;
  EXPECT_FALSE(MakePictContour(-1, pc)) << "unused";
  Pict.Layer->Flags = LF_USED | LF_VECTOR;
  Pict.Layer->VecPath = std::make_shared<TVecPath>();
  Pict.Layer->VecPath->points = {{0, 0}};
  Pict.Layer->VecPath->types = {kPathPointTypeStart};
  EXPECT_FALSE(MakePictContour(-1, pc)) << "one point";
  EXPECT_TRUE(pc.Contour.empty());
}

TEST_F(PictContourTest, AContourOfFewerThanThreePointsHasNoOutline) {
  TPictContour pc;
  pc.Contour = {{0, 0}, {0, 0}};
  pc.Sides = {0, 0};
  EXPECT_TRUE(BuildPictOutline(pc, *Pict.Layer, 1.0).empty());
}

}  // namespace
