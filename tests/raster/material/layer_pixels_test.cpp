/*
 * Checks conversions between millimetres, layer pixels and Y steps. The fixture's material has 0.1
 * mm pixels, and the tests alter its step or the global XOptions to reach the other rules: scan
 * steps in relief scanning, truncated Y steps, and rotary arcs on a cylinder. The options are read
 * when a conversion is called, so they have to be set before it.
 */
#include "raster/material/layer_pixels.h"

#include <gtest/gtest.h>

#include "common/options/options_record.h"
#include "raster/material/material.h"
#include "support/fake_main_frame.h"
#include "common/units_fixture.h"

namespace {

class LayerPixelsTest : public UnitsGlobalsTest {
 protected:
  LayerPixelsTest() { mat_.CpStep = 1600; }  // 0.1 mm pixels
  TMaterial mat_;
};

TEST_F(LayerPixelsTest, PixelsOfTheLayersStep) {
  struct Case {
    int kind;
    double mm;
    int pixels;
  };
  // Halves round away from zero: 0.05 mm over 0.1 mm is 0.5 and gives 1, and -0.05 mm gives -1.
  for (const Case& c :
       {Case{LYR_PIX_X, 1.0, 10}, Case{LYR_PIX_Y, 1.0, 10}, Case{LYR_PIX_X, 0.05, 1},
        Case{LYR_PIX_Y, -0.05, -1}, Case{LYR_PIX_X, 0.0499, 0}, Case{LYR_PIX_OTHER, 1.0, 0}}) {
    SCOPED_TRACE(testing::Message() << c.kind << " " << c.mm);
    EXPECT_EQ(MmToLayerPixels(c.kind, c.mm, mat_), c.pixels);
  }
  EXPECT_DOUBLE_EQ(LayerPixelsToMm(25, LYR_PIX_X, mat_), 2.5);
  EXPECT_DOUBLE_EQ(LayerPixelsToMm(25, LYR_PIX_OTHER, mat_), 0.0);
  // A layer without a step has no pixels to count.
  EXPECT_EQ(MmToLayerPixels(LYR_PIX_X, 1.0, TMaterial()), 0);
}

TEST_F(LayerPixelsTest, ReliefScanningCountsInScanSteps) {
  TFakeMainFrame frame;
  XOptions.Mode = MD_SURF;
  XOptions.ScanOpt.SurfStepS = 0.2;
  EXPECT_EQ(MmToLayerPixels(LYR_PIX_X, 1.0, mat_), 5);
  EXPECT_DOUBLE_EQ(LayerPixelsToMm(5, LYR_PIX_Y, mat_), 1.0);
  XOptions.Mode = MD_MILL;
  EXPECT_EQ(MmToLayerPixels(LYR_PIX_X, 1.0, mat_), 10);
}

TEST_F(LayerPixelsTest, RowsToYStepsTruncate) {
  mat_.CpStep = 1200;  // 1.5 Y steps of 800 a row
  // 3 × 1200 / 800 is 4.5, cut toward zero to 4; -4.5 likewise becomes -4.
  EXPECT_EQ(LayerPixelsToSteps(3, mat_), 4);
  EXPECT_EQ(LayerPixelsToSteps(-3, mat_), -4);
  EXPECT_EQ(LayerPixelsToSteps(4, mat_), 6);
  // 64-bit intermediate: 2000000 rows of 12800 units.
  mat_.CpStep = 12800;
  EXPECT_EQ(LayerPixelsToSteps(2000000, mat_), 32000000);
}

TEST_F(LayerPixelsTest, CylinderRowsCountInRotaryArcs) {
  TFakeMainFrame frame;
  XOptions.IsCylMode = 1;
  XOptions.YStepsRound = 30000;
  XOptions.CylDiam = 100.0;
  // A 0.1 mm row is 9.549 arcs of 0.01047 mm.
  EXPECT_EQ(LayerPixelsToSteps(10, mat_), 95);
  // The total is rounded, not the single row: one row of 9.549 arcs gives 10, yet ten rows give
  // 95.
  EXPECT_EQ(LayerPixelsToSteps(1, mat_), 10);
  EXPECT_EQ(MmToLayerPixels(LYR_PIX_Y, 1.0, mat_), 10);
  EXPECT_NEAR(LayerPixelsToMm(10, LYR_PIX_Y, mat_), 1.0, 1e-12);
  // Beyond 255 arcs a row counts as 255 of them.
  XOptions.YStepsRound = 40000;
  XOptions.CylDiam = 1.0;
  EXPECT_EQ(LayerPixelsToSteps(2, mat_), 510);
  // The capped row is 255 arcs of 0.0000785 mm, about 0.02 mm, so 1 mm takes 50 rows; X keeps its
  // 0.1 mm pixels.
  EXPECT_EQ(MmToLayerPixels(LYR_PIX_Y, 1.0, mat_), 50);
  EXPECT_EQ(MmToLayerPixels(LYR_PIX_X, 1.0, mat_), 10);
}

}  // namespace
