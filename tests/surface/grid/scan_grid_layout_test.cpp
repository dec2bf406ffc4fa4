// What a layout keeps of the engraving scan grid: the size of its file, written with the
// workpiece record, and the grid opened again with the layout only when its file still has
// that size.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "common/options/options_record.h"
#include "document/doc/kwelt_doc.h"
#include "document/doc/stone_info.h"
#include "document/layouts/layout_writer.h"
#include "support/fake_main_frame.h"
#include "support/installed_seam.h"
#include "support/options_guard.h"
#include "support/scripted_ui.h"
#include "support/temp_home.h"
#include "support/test_scan_grid.h"
#include "surface/grid/scan_grid.h"
#include "surface/grid/scan_surface_services.h"

namespace {

class ScanGridLayoutTest : public ::testing::Test {
 protected:
  void SetUp() override {
    XOptions.Mode = MD_ENGRAVE;
    XOptions.IsLaserEngrave = 1;
    XOptions.StepX = XOptions.StepY = XOptions.StepZ = 1600;
    XOptions.HStep = 0;
    gDoc = &Doc;
  }
  void TearDown() override {
    gScanGrid.Close(false);
    gDoc = nullptr;
  }

  TOptionsGuard Options;
  TTempHome Home;
  TFakeMainFrame Frame;
  CKweltDoc Doc;
  TScanSurfaceServices Services;
  TInstalledSeam<IScanSurfaceServices> Installed{gScanSurfaceServices, &Services};
};

TEST_F(ScanGridLayoutTest, TheLayoutKeepsTheGridsSizeAndOpensItWhenItStillFits) {
  TTestScanGrid grid(10000, 10000, 6, 4, 2000);
  grid.Fill([](int col, int row) { return 10 * col + row; });
  const int32_t size = (6 * 16 + 4) * 4 + 428;
  TLayoutContext context;
  FillLayoutStone(Doc.Stone, context);
  EXPECT_EQ(context.ScanGridSize, size);
  EXPECT_EQ(MakeWorkpieceRecord(context).ScanGridSize, size);

  TScriptedUi ui;
  gScanGrid.Close(false);
  struct TCase {
    const char* Name;
    int32_t Size;
    bool Opens;
  };
  const TCase cases[] = {{"another size", size + 16, false}, {"none kept", 0, false},
                         {"its size", size, true}};
  for (const TCase& c : cases) {
    Services.OpenScanGridOfSize(c.Size);
    EXPECT_EQ(gScanGrid.IsOpen(), c.Opens) << c.Name;
    EXPECT_TRUE(std::filesystem::exists(gScanGrid.Path)) << c.Name;
  }
  EXPECT_TRUE(ui.Shown().empty());
  EXPECT_EQ(gScanGrid.NPointsScanned, 24);
  // Without a grid the layout keeps none.
  gScanGrid.Close(false);
  FillLayoutStone(Doc.Stone, context);
  EXPECT_EQ(context.ScanGridSize, 0);
}

}  // namespace
