// Whether a layer's picture lies wholly beside the scan grid: its rectangle at the current
// layer's pixel size against the grid's, edges that only touch counting as beside it.

#include "surface/build/layer_exceeds_grid.h"

#include <gtest/gtest.h>

#include "common/options/options_record.h"
#include "document/layer_test_env.h"
#include "document/layers/layer.h"
#include "support/fake_main_frame.h"
#include "support/test_scan_grid.h"

namespace {

constexpr int32_t kLayerMm = 16000;

class LayerExceedsGridTest : public TLayerTableTest {
 protected:
  void SetUp() override {
    TLayerTableTest::SetUp();
    XOptions.Mode = MD_ENGRAVE;
    XOptions.StepX = XOptions.StepY = XOptions.StepZ = 1600;
    XOptions.HStep = 0;
  }
  // The current layer: a picture of 100 x 50 pixels of 0.1 mm, its corner at x, y mm.
  TLayer& Picture(double x, double y) {
    TLayer& l = gLayers->GetLyr(gLayers->CurSlot);
    l.Flags |= LF_USED | LF_RASTER;
    l.Material.CpStep = 1600;
    l.Img.Width = 100;
    l.Img.Height = 50;
    l.X = static_cast<int32_t>(x * kLayerMm);
    l.Y = static_cast<int32_t>(y * kLayerMm);
    return l;
  }
  TFakeMainFrame Frame;
};

TEST_F(LayerExceedsGridTest, APictureBesideTheGridIsOutsideOneOverItIsNot) {
  // The grid: 10 .. 30 mm by 10 .. 20 mm.
  TTestScanGrid grid(10000, 10000, 11, 6, 2000);
  struct TCase {
    const char* Name;
    double X, Y;
    int Outside;
  };
  const TCase cases[] = {{"over it", 15, 12, 0},
                         {"across its left edge", 5, 12, 0},
                         {"ending on its left edge", 0, 12, 1},
                         {"starting on its right edge", 30, 12, 1},
                         {"ending on its top", 15, 5, 1},
                         {"starting on its bottom", 15, 20, 1},
                         {"across its bottom", 15, 19.9, 0}};
  for (const TCase& c : cases) EXPECT_EQ(LayerExceedsScanGrid(Picture(c.X, c.Y)), c.Outside) << c.Name;
  // A current layer that is no picture gives no size: a point on the grid is over it.
  TLayer& l = Picture(15, 12);
  l.Flags &= ~LF_RASTER;
  EXPECT_EQ(LayerExceedsScanGrid(l), 0);
  l.X = 40 * kLayerMm;
  EXPECT_EQ(LayerExceedsScanGrid(l), 1);
}

TEST_F(LayerExceedsGridTest, WithoutAGridNothingIsOutside) {
  EXPECT_EQ(LayerExceedsScanGrid(Picture(100, 100)), 0);
}

}  // namespace
