#include "views/readouts/pointer_readout.h"

#include <gtest/gtest.h>

#include "document/layer_pictures_test_env.h"
#include "support/test_scan_grid.h"
#include "surface/grid/scan_grid.h"

namespace {

TEST(PointerReadOut, FormatsPixelsMillimetresOrInches) {
  const TPointerReadOut r{12, 34, 2.54, 25.4, 100, std::nullopt};
  EXPECT_EQ(FormatPointerReadOut(r, true, false), "12 : 34 : 101");
  // Picture pixels win over inches.
  EXPECT_EQ(FormatPointerReadOut(r, true, true), "12 : 34 : 101");
  EXPECT_EQ(FormatPointerReadOut(r, false, false), "2.5 : 25.4 : 101");
  EXPECT_EQ(FormatPointerReadOut(r, false, true), "0.100 : 1.000 : 101");
  EXPECT_EQ(FormatPointerReadOut(TPointerReadOut{}, false, false), "0.0 : 0.0 : 1");
}

TEST(PointerReadOut, TheSurfaceHeightFollowsThePlace) {
  struct TCase {
    int32_t Z;
    bool Pixels, Inches;
    const char* Expected;
  };
  const TCase cases[] = {
      {1125, false, false, "2.5 : 25.4 : 1.125 : 101"},
      {-254, false, true, "0.100 : 1.000 : -0.0100 : 101"},
      {1125, true, true, "12 : 34 : 0.0443 : 101"},
      {SG_NO_Z, false, false, "2.5 : 25.4 : z_null : 101"},
      {SG_NO_Z, true, false, "12 : 34 : z_null : 101"},
  };
  for (const TCase& c : cases) {
    const TPointerReadOut r{12, 34, 2.54, 25.4, 100, c.Z};
    EXPECT_EQ(FormatPointerReadOut(r, c.Pixels, c.Inches), c.Expected) << c.Expected;
  }
}

class PointerReadOutOnLayers : public TLayerPictureTest {
 protected:
  void TearDown() override {
    XOptions.IsPixCoords = 0;
    XOptions.IsInches = 0;
    XOptions.IsMillScanGridOn = 0;
    TLayerPictureTest::TearDown();
  }
};

TEST_F(PointerReadOutOnLayers, TellsThePlaceAndValueOnThePicture) {
  EXPECT_EQ(MakePointerReadOut({1, 1}), "");  // no layer
  // The value is the column number, the same on every row.
  TLayer& l = MakeRasterLayer(60, 40, [](int c, int) { return static_cast<uint8_t>(c); });
  l.Material.CpStep = 1600;
  EXPECT_EQ(MakePointerReadOut({25, 10}), "2.5 : 1.0 : 26");
  XOptions.IsPixCoords = 1;
  EXPECT_EQ(MakePointerReadOut({25, 10}), "25 : 10 : 26");
  XOptions.IsPixCoords = 0;
  XOptions.IsInches = 1;
  EXPECT_EQ(MakePointerReadOut({0, 0}), "0.000 : 0.000 : 1");
  // Off the picture the read-out is empty.
  for (TViewPoint p : {TViewPoint{60, 0}, TViewPoint{0, 40}, TViewPoint{-1, 5}})
    EXPECT_EQ(MakePointerReadOut(p), "") << p.x << "," << p.y;
  XOptions.Mode = MD_SURF;
  EXPECT_EQ(MakePointerReadOut({25, 10}), "");
}

TEST_F(PointerReadOutOnLayers, TheScannedSurfaceShowsItsHeightWhileItCorrectsTheWork) {
  TLayer& l = MakeRasterLayer(60, 40, [](int c, int) { return static_cast<uint8_t>(c); });
  l.Material.CpStep = 1600;
  l.X = 10 * 16000;
  l.Y = 5 * 16000;
  // 3 x 2 points 2 mm apart from (10, 5) mm on the workpiece, rising 50 micrometres a mm along X.
  TTestScanGrid grid(10000, 5000, 3, 2, 2000);
  XOptions.IsMillScanGridOn = 1;
  // Laid but not scanned yet: no height anywhere.
  EXPECT_EQ(MakePointerReadOut({25, 10}), "2.5 : 1.0 : z_null : 26");
  grid.Fill([](int col, int) { return 1000 + 100 * col; });
  // 2.5 mm right of the layer's corner lies 2.5 mm into the grid.
  EXPECT_EQ(MakePointerReadOut({25, 10}), "2.5 : 1.0 : 1.125 : 26");
  XOptions.IsPixCoords = 1;
  EXPECT_EQ(MakePointerReadOut({25, 10}), "25 : 10 : 1.125 : 26");
  XOptions.IsPixCoords = 0;
  // Beyond the grid's right edge an engraving grid answers with its edge.
  EXPECT_EQ(MakePointerReadOut({55, 10}), "5.5 : 1.0 : 1.200 : 56");
  // Without the correction the read-out has no height part.
  XOptions.IsMillScanGridOn = 0;
  EXPECT_EQ(MakePointerReadOut({25, 10}), "2.5 : 1.0 : 26");
}

TEST_F(PointerReadOutOnLayers, ACombinedLayerCountsThePixelsOfItsCells) {
  TLayer& l = MakeRasterLayer(60, 40, [](int c, int) { return static_cast<uint8_t>(c); });
  l.Material.MtMode = MT_COMBINED;
  l.Material.CombM = 2;
  l.Material.CpStep = 800;
  // The value is the largest of the cell's square: columns 25 and 26.
  XOptions.IsPixCoords = 1;
  EXPECT_EQ(MakePointerReadOut({25, 10}), "50 : 20 : 27");
  XOptions.IsPixCoords = 0;
  EXPECT_EQ(MakePointerReadOut({25, 10}), "2.5 : 1.0 : 27");
}

}  // namespace
