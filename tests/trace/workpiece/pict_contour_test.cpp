#include "trace/workpiece/pict_contour.h"

#include <gtest/gtest.h>

#include <vector>

#include "common/options/options_record.h"
#include "document/seams/null/window/null_view_services.h"
#include "document/vectors/vector_path.h"
#include "support/fake_main_frame.h"
#include "support/installed_seam.h"
#include "support/options_guard.h"
#include "support/temp_home.h"
#include "trace/raster/bmp_trace.h"
#include "trace/workpiece/pict_layer_env.h"

namespace {

// A view that draws a vector layer's preview as a block of W x H pixels inside a margin of 3
// pixels, Scale micrometres a pixel.
class TBlockPreviewView final : public TNullViewServices {
 public:
  int W = 0, H = 0;
  double Scale = 1.0;
  void MakeVecPreview(TLayer& l) override {
    if (l.Preview) return;
    auto p = std::make_shared<TLyrPreview>();
    p->Width = W + 6;
    p->Height = H + 6;
    const int stride = (p->Width + 3) / 4 * 4;
    p->Pixels.assign(static_cast<size_t>(stride * p->Height), 0);
    for (int y = 3; y < 3 + H; ++y)
      for (int x = 3; x < 3 + W; ++x) p->Pixels[static_cast<size_t>(y * stride + x)] = 131;
    l.Preview = std::move(p);
    l.PreviewScale = Scale;
  }

 private:
  TInstalledSeam<IViewServices> Installed{gViewServices, this};
};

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
  for (const auto& c : cases) EXPECT_EQ(BuildPictOutline(pc, c.Scale), c.Want) << c.Scale;
}

TEST_F(PictContourTest, InLaserEngravingTheOutlineRunsAlongTheContour) {
  XOptions.IsLaserEngrave = 1;
  Pict.SetBlock(6, 4);
  TPictContour pc;
  ASSERT_TRUE(MakePictContour(-1, pc));
  EXPECT_EQ(pc.Margin, TRect{});
  EXPECT_EQ(BuildPictOutline(pc, 1.0),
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
  EXPECT_TRUE(BuildPictOutline(pc, 1.0).empty());
}

// A vector layer's contour is walked on its preview: its cells are the preview's pixels at their
// own size (to the fine unit, so that a fine preview keeps an outline of its size), and that size
// stays with the contour, so that a preview drawn again at another scale (a zoom, a resized
// view) does not move the outline.
TEST_F(PictContourTest, AVectorLayersOutlineTakesThePreviewsPixelSizeKeptWithTheContour) {
  XOptions.IsLaserEngrave = 1;  // no margins: the outline runs along the contour
  TBlockPreviewView view;
  view.W = 6;
  view.H = 4;
  TLayer& l = *Pict.Layer;
  l.Flags = LF_USED | LF_VECTOR;
  l.VecPath = std::make_shared<TVecPath>();
  l.VecPath->points = {{0, 0}, {10, 0}};
  l.VecPath->types = {kPathPointTypeStart, kPathPointTypeLine};
  const struct {
    double Scale;
    double CellMkm;
    std::vector<Txy> Want;
  } cases[] = {
      {2.5, 2.5, {{8, 8}, {23, 8}, {23, 18}, {8, 18}, {8, 10}, {8, 8}}},
      {0.4, 0.375, {{1, 1}, {3, 1}, {3, 3}, {1, 3}, {1, 2}, {1, 1}}},
  };
  for (const auto& c : cases) {
    view.Scale = c.Scale;
    l.Preview.reset();
    TPictContour pc;
    ASSERT_TRUE(MakePictContour(-1, pc)) << c.Scale;
    EXPECT_EQ(pc.Contour, (std::vector<Txy>{{3, 3}, {9, 3}, {9, 7}, {3, 7}, {3, 4}, {3, 3}}))
        << c.Scale;
    EXPECT_DOUBLE_EQ(pc.CellMkm, c.CellMkm);
    EXPECT_EQ(BuildPictOutline(pc, 1.0), c.Want) << c.Scale;
    l.Preview.reset();
    view.Scale = 40;
    view.MakeVecPreview(l);
    EXPECT_EQ(BuildPictOutline(pc, 1.0), c.Want) << c.Scale << " drawn again";
  }
}

}  // namespace
