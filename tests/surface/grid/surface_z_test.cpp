// The scanned surface's heights: the triangles of the full cells, the edge strips, the range
// rules of the two work modes and the message of a point without a height.

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <memory>

#include "common/frame/ui_services.h"
#include "common/math/rounding.h"
#include "common/units/step_units.h"
#include "document/layers/layer_table.h"
#include "common/options/options_record.h"
#include "support/fake_main_frame.h"
#include "support/options_guard.h"
#include "support/scripted_ui.h"
#include "support/test_scan_grid.h"
#include "surface/grid/scan_grid.h"

namespace {

// A tilted plane: 2 µm up per mm along X, 1 µm down per mm along Y, 500 µm at the grid's corner.
int32_t TiltedZ(int c, int r) { return 500 + 2 * c - r; }

class SurfaceZTest : public ::testing::Test {
 protected:
  void SetUp() override { XOptions.Mode = MD_MILL; }
  TOptionsGuard Options;
  TFakeMainFrame Frame;
  TScriptedUi Ui;
};

TEST_F(SurfaceZTest, ThePlaneIsAnsweredEverywhereOnTheGrid) {
  // 1 mm apart over 10 x 5 mm from (1 mm, 2 mm).
  TTestScanGrid grid(1000, 2000, 11, 6, 1000);
  grid.Fill(TiltedZ);
  ASSERT_EQ(gScanGrid.RowPairFirst, 0);
  ASSERT_EQ(gScanGrid.RowPairLast, 4);
  const struct {
    const char* What;
    int32_t X, Y;
    int32_t Z;
  } cases[] = {
      {"the first point", 1000, 2000, 500},
      {"inside a cell, above its diagonal", 3700, 2200, 505},
      {"inside a cell, below its diagonal", 3200, 2800, 504},
      {"the right edge answers from the last cell", 11000, 4000, 518},
      {"the bottom right corner", 11000, 7000, 515},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.What);
    const double exact = 500 + 2 * (c.X - 1000) / 1000.0 - (c.Y - 2000) / 1000.0;
    EXPECT_EQ(gScanGrid.GetZ(-1, c.X, c.Y, 0), c.Z);
    EXPECT_NEAR(gScanGrid.GetZ(-1, c.X, c.Y, 0), exact, 0.5);
  }
}

TEST_F(SurfaceZTest, OutsideTheGridMillingRefusesUnlessTheRangeTestIsSkipped) {
  TTestScanGrid grid(1000, 2000, 11, 6, 1000);
  grid.Fill(TiltedZ);
  EXPECT_EQ(gScanGrid.GetZ(-1, 800, 3000, 0), SG_NO_Z);
  EXPECT_EQ(gScanGrid.GetZ(-1, 800, 3000, SGZ_NO_RANGE), 499) << "taken at the left edge";
  EXPECT_EQ(gScanGrid.GetZ(-1, 11001, 3000, SGZ_NO_RANGE), SG_NO_Z) << "right of the last cell";
  EXPECT_TRUE(Ui.Shown().empty());
}

TEST_F(SurfaceZTest, EngravingTakesHalfACellLeftOfTheGrid) {
  XOptions.Mode = MD_ENGRAVE;
  TTestScanGrid grid(1000, 2000, 11, 6, 1000);
  grid.Fill(TiltedZ);
  ASSERT_EQ(gScanGrid.CellMkm, 1000);
  EXPECT_EQ(gScanGrid.GetZ(-1, 500, 3000, 0), 499);
  EXPECT_EQ(gScanGrid.GetZ(-1, -1, 3000, 0), SG_NO_Z) << "beyond the cell's margin";
}

TEST_F(SurfaceZTest, APointWithoutAHeightIsToldWhenAsked) {
  TTestScanGrid grid(1000, 2000, 11, 6, 1000);
  grid.Fill(TiltedZ);
  Ui.Answer(IDOK);
  EXPECT_EQ(gScanGrid.GetZ(-1, 500, 2500, SGZ_MSG), SG_NO_Z);
  const auto shown = Ui.Shown();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].Text,
            "Can't find surface z (height). Point coordinates (x=0.500, y=2.500) are out of "
            "range.\n\nxmin .. xmax = 1.000 ..11.000 mm, ymin .. ymax = 2.000 .. 7.000 mm");
}

TEST_F(SurfaceZTest, ACellWithItsLowerLeftCornerLostAnswersOnlyAboveItsDiagonal) {
  TTestScanGrid grid(0, 0, 4, 3, 1000);
  grid.Fill([](int, int) { return 100; });
  // The strips were built over the whole scan; then the lower left corner of cell (1, 0) goes.
  TScanGrid::StoreZ(*gScanGrid.Point(1, 1), SG_NO_Z);
  EXPECT_EQ(gScanGrid.GetZ(-1, 1700, 200, 0), 100) << "above the diagonal: TL, TR, BR";
  EXPECT_EQ(gScanGrid.GetZ(-1, 1500, 500, 0), 100) << "on the diagonal, TR scanned";
  EXPECT_EQ(gScanGrid.GetZ(-1, 1200, 700, 0), SG_NO_Z) << "below it: TL, BL, BR";
}

TEST_F(SurfaceZTest, LeftOfTheFirstFullColumnWithATwoPointStrip) {
  TTestScanGrid grid(0, 0, 6, 3, 1000);
  // Columns 0 and 1 unscanned: the left strip gathers only the two points of the first full
  // column, too few for a triangle, so the first full cell answers at its left edge.
  grid.Fill([](int c, int) { return c < 2 ? SG_NO_Z : 300 + 10 * c; });
  const TScanStrip& s = gScanGrid.Strips[0];
  ASSERT_EQ(s.FullFirst, 2);
  ASSERT_EQ(s.LeftCount, 0) << "two points make no strip";
  EXPECT_EQ(gScanGrid.GetZ(-1, 500, 500, 0), 320) << "the first full cell's left edge";
}

TEST_F(SurfaceZTest, StripsJoinPointsOffTheGridLines) {
  TTestScanGrid grid(0, 0, 6, 2, 1000);
  // The row ends lie at the material's edge, off the grid: 0.4 mm in on the left, 0.3 mm short
  // on the right; every point on the plane z = 100 + x / 100.
  const int32_t stepX = gScanGrid.StepX;
  const int32_t left = RoundToInt(400.0 * 16 / GetAxisStepLen(0));
  for (int r = 0; r < 2; ++r) {
    gScanGrid.Point(0, r)->X = left;
    gScanGrid.Point(5, r)->X = 5 * stepX - RoundToInt(300.0 * 16 / GetAxisStepLen(0));
  }
  grid.Fill([](int c, int) { return 100 + (c == 0 ? 4 : c == 5 ? 47 : 10 * c); });
  const TScanStrip& s = gScanGrid.Strips[0];
  EXPECT_EQ(s.FullFirst, 1);
  EXPECT_EQ(s.FullLast, 4);
  EXPECT_EQ(s.LeftCount, 4);
  EXPECT_EQ(s.RightCount, 4);
  EXPECT_EQ(gScanGrid.GetZ(-1, 700, 500, 0), 107) << "in the left strip";
  EXPECT_EQ(gScanGrid.GetZ(-1, 4500, 500, 0), 145) << "in the right strip";
  EXPECT_EQ(gScanGrid.GetZ(-1, 4900, 500, 0), 147) << "past the strip's end: its last X";
  EXPECT_EQ(gScanGrid.GetZ(-1, 100, 500, SGZ_NO_EXTEND), SG_NO_Z) << "before its first segment";
  EXPECT_EQ(gScanGrid.GetZ(-1, 100, 500, 0), 104) << "extended from its start";
}

TEST_F(SurfaceZTest, ATriangleStandingOnEdgeAnswersZero) {
  TTestScanGrid grid(0, 0, 3, 2, 1000);
  // Both points of the middle column lie at the first column's X: the strip right of the
  // single full column has no extent along X.
  for (int r = 0; r < 2; ++r) gScanGrid.Point(1, r)->X = 0;
  grid.Fill([](int c, int r) { return c == 2 ? SG_NO_Z : 100 + r; });
  ASSERT_EQ(gScanGrid.Strips[0].RightCount, 3);
  EXPECT_EQ(gScanGrid.GetZ(-1, 0, 500, 0), 0);
}

TEST_F(SurfaceZTest, PointsOfALayerAreTakenWhereTheLayerLies) {
  TLayers* saved = gLayers;
  auto owned = std::make_unique<TLayers>();
  TLayers& layers = *owned;
  gLayers = &layers;
  TLayer& l = layers.GetLyr(2);
  l.Slot = 2;
  l.X = 2000 * 16;  // the layer's top left at (2 mm, 3 mm)
  l.Y = 3000 * 16;
  l.VecX = 500;  // its drawing's origin, 0.5 mm right and 1 mm down of its top left
  l.VecY = 1000;
  layers.CurSlot = 2;
  TTestScanGrid grid(1000, 2000, 11, 6, 1000);
  grid.Fill(TiltedZ);
  // (1 mm, 1 mm) of the layer is (3 mm, 4 mm) of the workpiece.
  EXPECT_EQ(gScanGrid.GetZ(2, 1000, 1000, SGZ_LAYER), 502);
  EXPECT_EQ(gScanGrid.GetZ(-1, 1000, 1000, SGZ_LAYER), 502) << "the current layer";
  // (1 mm, -0.5 mm) from the drawing's origin, Y upwards: (2 - 0.5 + 1, 3 - 1 + 0.5) mm.
  EXPECT_EQ(gScanGrid.GetZ(2, 1000, -500, SGZ_VEC_ORIGIN), 503);
  gLayers = saved;
}

TEST_F(SurfaceZTest, NoGridOrNoTrianglesAnswerNothing) {
  EXPECT_EQ(gScanGrid.GetZ(-1, 0, 0, SGZ_NO_RANGE), SG_NO_Z) << "closed";
  TTestScanGrid grid(0, 0, 3, 3, 1000);
  EXPECT_EQ(gScanGrid.RowPairFirst, -1) << "nothing scanned";
  int err = 0;
  EXPECT_EQ(gScanGrid.BuildSurfStrips(err), 0);
  EXPECT_EQ(err, 978);
  EXPECT_EQ(gScanGrid.GetZ(-1, 500, 500, 0), SG_NO_Z);
}

}  // namespace
