// Closing the scan grid: deleting it outside milling marks a named layout changed, as its
// layers were laid over the surface that is gone.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "document/layer_test_env.h"
#include "support/fake_main_frame.h"
#include "support/test_scan_grid.h"
#include "surface/grid/scan_grid.h"

namespace {

// Closes a scan grid under different modes and layout names and checks two results: the layers
// marked as modified and whether the grid's file is still there. SetUp makes a named layout of two
// layers with nothing modified, and the case table then varies the mode, the delete flag and the
// name. The state lies in globals, so the loop sets it again before each grid is made.
class ScanGridCloseTest : public TLayerTableTest {
 protected:
  void SetUp() override {
    TLayerTableTest::SetUp();
    XOptions.Mode = MD_ENGRAVE;
    AddLayers(2);
    gLayers->IsLayout = 1;
    gLayers->LayoutPath = Home.File("plate.kwl");
    gLayers->ModifiedMask = 0;
  }

  TFakeMainFrame Frame;
};

TEST_F(ScanGridCloseTest, DeletingOutsideMillingMarksANamedLayoutChanged) {
  struct TCase {
    const char* Name;
    int Mode;
    bool Delete, Named;
    uint32_t Expected;
  };
  const TCase cases[] = {
      {"engraving, deleted", MD_ENGRAVE, true, true, ALL_LAYERS_MASK},
      {"engraving, closed only", MD_ENGRAVE, false, true, 0},
      {"milling, deleted", MD_MILL, true, true, 0},
      {"a layout without a name", MD_ENGRAVE, true, false, 0},
  };
  for (const TCase& c : cases) {
    XOptions.Mode = c.Mode;
    gLayers->LayoutPath = c.Named ? Home.File("plate.kwl") : std::string();
    gLayers->ModifiedMask = 0;
    TTestScanGrid grid(0, 0, 3, 2, 2000);
    // Copied before Close, so that the file check does not depend on what closing leaves in
    // gScanGrid.Path.
    const std::string path = gScanGrid.Path;
    gScanGrid.Close(c.Delete);
    EXPECT_EQ(gLayers->ModifiedMask, c.Expected) << c.Name;
    EXPECT_EQ(std::filesystem::exists(path), !c.Delete) << c.Name;
  }
}

TEST_F(ScanGridCloseTest, NoGridOpenMarksNothing) {
  gScanGrid.Close(true);
  EXPECT_EQ(gLayers->ModifiedMask, 0u);
}

}  // namespace
