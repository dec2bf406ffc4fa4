// The scanned rectangle the mill 3D view lays the scan grid's mesh on.

#include "work/prescan/prescan_rect.h"

#include <gtest/gtest.h>

#include <memory>

#include "common/options/options_record.h"
#include "document/layers/layer_table.h"
#include "support/fake_main_frame.h"
#include "support/options_guard.h"
#include "support/test_scan_grid.h"

namespace {

class PrescanRectTest : public ::testing::Test {
 protected:
  void TearDown() override { gLayers = SavedLayers; }
  // The current layer at (2, 3) mm on the workpiece, its drawing's origin 0.5 mm right and 1 mm
  // down of its corner.
  void PlaceLayer() {
    Layers = std::make_unique<TLayers>();
    gLayers = Layers.get();
    TLayer& l = Layers->GetLyr(2);
    l.Slot = 2;
    l.X = 2000 * 16;
    l.Y = 3000 * 16;
    l.VecX = 500;
    l.VecY = 1000;
    Layers->CurSlot = 2;
  }

  TOptionsGuard Options;
  TFakeMainFrame Frame;
  TLayers* SavedLayers = gLayers;
  std::unique_ptr<TLayers> Layers;
};

TEST_F(PrescanRectTest, WithoutAGridAllZero) {
  gScanGrid.Close(false);
  EXPECT_EQ(GetPrescanRect(), TRect{});
}

TEST_F(PrescanRectTest, MillingGridsKeepTheirRectangleEngravingGridsTurnY) {
  struct TCase {
    int Mode;
    bool Layer;
    TRect Expected;
  };
  // 11 x 6 points 1 mm apart from (1, 2) mm: the grid spans 10 x 5 mm.
  const TCase cases[] = {
      {MD_MILL, false, {1000, 2000, 11000, 7000}},
      {MD_MILL, true, {1000, 2000, 11000, 7000}},
      // Y upwards: the grid's bottom edge at 7 mm becomes -7 mm, its top 5 mm above.
      {MD_ENGRAVE, false, {1000, -7000, 11000, -2000}},
      // Moved by the layer's corner less its drawing's origin: (1.5, 2) mm.
      {MD_ENGRAVE, true, {-500, -5000, 9500, 0}},
  };
  for (const TCase& c : cases) {
    XOptions.Mode = c.Mode;
    gLayers = SavedLayers;
    if (c.Layer) PlaceLayer();
    TTestScanGrid grid(1000, 2000, 11, 6, 1000);
    EXPECT_EQ(GetPrescanRect(), c.Expected) << c.Mode << " " << c.Layer;
  }
}

}  // namespace
