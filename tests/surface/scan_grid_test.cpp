// The workpiece scan grid the Z prescan reads: heights between the scanned points, unknown
// points, points outside, and points given in motor steps or relative to a layer.

#include "surface/scan_grid.h"

#include <gtest/gtest.h>

#include "document/layers/layer_table.h"

namespace {

class ScanGridTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SavedLayers = gLayers;
    gLayers = nullptr;
    // Three columns 1 mm apart from x = 1 mm, two rows 2 mm apart from y = 0.
    Grid.Open(1000, 0, 3, 2, 1000, 2000);
    Grid.SetZ(0, 0, 100);
    Grid.SetZ(1, 0, 200);
    Grid.SetZ(2, 0, 400);
    Grid.SetZ(0, 1, 300);
    Grid.SetZ(1, 1, 400);
  }
  void TearDown() override { gLayers = SavedLayers; }

  TLayers* SavedLayers = nullptr;
  TScanGrid Grid;
};

TEST_F(ScanGridTest, HeaderAndRectangle) {
  EXPECT_TRUE(Grid.IsOpen);
  EXPECT_EQ(Grid.Header.NScanPoints, 6);
  EXPECT_EQ(Grid.Header.NPointsScanned, 5);
  EXPECT_EQ(Grid.Rect, (TRect{16000, 0, 48000, 32000}));
  Grid.SetZ(2, 1, 500);
  EXPECT_EQ(Grid.Header.NPointsScanned, 6);
  Grid.SetZ(2, 1, 600);
  EXPECT_EQ(Grid.Header.NPointsScanned, 6) << "a point scanned again counts once";
  Grid.Close();
  EXPECT_FALSE(Grid.IsOpen);
  EXPECT_EQ(Grid.GetZ(-1, 1000, 0, 0), SCAN_Z_UNKNOWN);
}

TEST_F(ScanGridTest, HeightsAtPoints) {
  const struct {
    const char* What;
    int32_t X, Y;
    int Flags;
    int32_t Z;
  } cases[] = {
      {"a scanned point", 2000, 0, 0, 200},
      {"between two points", 1500, 0, 0, 150},
      {"between four points", 1500, 1000, 0, 250},
      {"near an unknown point", 2500, 1000, 0, SCAN_Z_UNKNOWN},
      {"on the known edge beside it", 2000, 2000, 0, 400},
      {"left of the grid", 500, 0, 0, SCAN_Z_UNKNOWN},
      {"left of the grid, clamped", 500, 0, SGZ_CLAMP, 100},
      {"below the grid, clamped", 1000, 9000, SGZ_CLAMP, 300},
      // Without a main frame an X step is 100 µm and a Y step 50 µm.
      {"in motor steps", 15, 20, SGZ_STEPS, 250},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.What);
    EXPECT_EQ(Grid.GetZ(-1, c.X, c.Y, c.Flags), c.Z);
  }
}

TEST_F(ScanGridTest, PointsRelativeToALayer) {
  gLayers = new TLayers;
  gLayers->GetLyr(2).X = 16000;  // 1 mm
  gLayers->GetLyr(2).Y = 16000;
  EXPECT_EQ(Grid.GetZ(2, 500, 0, SGZ_LAYER), 250);
  EXPECT_EQ(Grid.GetZ(2, 500, 0, 0), SCAN_Z_UNKNOWN);
  delete gLayers;
  gLayers = nullptr;
}

}  // namespace
