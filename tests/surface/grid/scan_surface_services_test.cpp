// The scanned surface shown on the toolpath or not (the scan grid's ShowScanSurface): the
// deep-dive results go, the switch follows, and only the toolpath the view shows is corrected,
// once, then switched; without a grid nothing changes.

#include "surface/grid/scan_surface_services.h"

#include <gtest/gtest.h>

#include <string>

#include "common/options/options_record.h"
#include "support/fake_main_frame.h"
#include "support/file_contents.h"
#include "support/options_guard.h"
#include "support/scripted_ui.h"
#include "support/temp_home.h"
#include "support/test_scan_grid.h"
#include "surface/grid/scan_grid.h"
#include "toolpath/deep_dive/deep_dive.h"
#include "toolpath/gcode/gcode_source.h"
#include "toolpath/model/toolpath.h"

namespace {

class ShowScanSurfaceTest : public ::testing::Test {
 protected:
  void SetUp() override { XOptions.Mode = MD_MILL; }
  // The grid, the toolpath and the dive results are globals that outlive the fixture, so each is
  // reset here to keep one test's state out of the next.
  void TearDown() override {
    gScanGrid.Close(false);
    gToolpath.Reset(true, false);
    gDeepDive.Reset();
  }
  // Cuts a 20 x 10 mm rectangle. The ASSERT macros return from this helper alone, so a test body
  // carries on after a failed read.
  void ReadProgram() {
    const std::string path = Home.File("part.tap");
    ASSERT_TRUE(WriteText(path, "G0 X0 Y0\nG1 Z-1 F600\nG1 X20\nY10\nX0\nY0\nG0 Z5\n"));
    ASSERT_EQ(gToolpath.Read(OpenGCodeSource(path), path, false, false, 0, -1), 0);
  }

  // Members are destroyed in reverse order, so the options guard, declared first, goes last.
  TOptionsGuard Options;
  TTempHome Home;
  TScriptedUi Ui;
  TFakeMainFrame Frame;
  TScanSurfaceServices Services;
};

TEST_F(ShowScanSurfaceTest, WithoutAGridNothingChanges) {
  ReadProgram();
  XOptions.IsMillScanGridOn = 0;
  gDeepDive.ShowDives = 1;
  Services.ShowScanSurface(1);
  EXPECT_EQ(XOptions.IsMillScanGridOn, 0);
  EXPECT_EQ(gDeepDive.ShowDives, 1);
  EXPECT_TRUE(gToolpath.IsPrimaryListActive());
  EXPECT_EQ(Frame.MainViewRedraws, 0);
}

// The 11 x 6 points, 2 mm apart, span exactly the 20 x 10 mm of the program, so every cut has
// surface under it. CmdCount follows the list in use, which is why it returns to the count as read
// when the surface is switched off.
TEST_F(ShowScanSurfaceTest, MillingCorrectsTheToolpathOnceThenSwitches) {
  ReadProgram();
  TTestScanGrid grid(0, 0, 11, 6, 2000);
  grid.Fill([](int c, int r) { return 100 * c + 50 * r; });
  const int read = gToolpath.CmdCount();
  gDeepDive.ShowDives = 1;
  Services.ShowScanSurface(1);
  EXPECT_EQ(gDeepDive.ShowDives, 0) << "the dives were found on the other Z";
  EXPECT_EQ(XOptions.IsMillScanGridOn, 1);
  EXPECT_FALSE(gToolpath.IsPrimaryListActive());
  const int corrected = gToolpath.SurfCmds.Count();
  EXPECT_GT(corrected, read) << "long moves split over the mesh";
  Services.ShowScanSurface(0);
  EXPECT_EQ(XOptions.IsMillScanGridOn, 0);
  EXPECT_TRUE(gToolpath.IsPrimaryListActive());
  EXPECT_EQ(gToolpath.CmdCount(), read);
  // The same count as after the first switch shows that the corrected moves were not split a
  // second time.
  Services.ShowScanSurface(1);
  EXPECT_FALSE(gToolpath.IsPrimaryListActive());
  EXPECT_EQ(gToolpath.CmdCount(), corrected);
  EXPECT_EQ(Frame.MainViewRedraws, 3);
}

// The switch still goes on in engraving mode, since it also stands for the grid's own display
// state; the toolpath stays on its primary list and no corrected list is filled.
TEST_F(ShowScanSurfaceTest, EngravingWithoutAVectorLayerLeavesTheToolpath) {
  ReadProgram();
  TTestScanGrid grid(0, 0, 11, 6, 2000);
  grid.Fill([](int c, int r) { return 100 * c + 50 * r; });
  XOptions.Mode = MD_ENGRAVE;
  Services.ShowScanSurface(1);
  EXPECT_EQ(XOptions.IsMillScanGridOn, 1);
  EXPECT_TRUE(gToolpath.IsPrimaryListActive());
  EXPECT_FALSE(gToolpath.SurfCmds.Raw().IsReadMode()) << "no corrected copy made";
}

}  // namespace
