// A milling scan's grid laid over the toolpath's working moves at the start, and the user told
// why when there is none.

#include "surface/build/work_scan_grid.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "common/config/config_file_names.h"
#include "common/files/data_folder.h"
#include "common/math/rounding.h"
#include "common/motion/step_dividers.h"
#include "common/options/options_record.h"
#include "common/units/step_units.h"
#include "support/fake_main_frame.h"
#include "support/file_contents.h"
#include "support/options_guard.h"
#include "support/scripted_ui.h"
#include "support/temp_home.h"
#include "surface/grid/scan_grid.h"
#include "toolpath/gcode/gcode_source.h"
#include "toolpath/model/toolpath.h"
#include "trace/frame_set.h"
#include "trace/trace_kinds.h"

namespace {

class WorkScanGridTest : public ::testing::Test {
 protected:
  void SetUp() override {
    XOptions.Mode = MD_MILL;
    XOptions.IsLaserScan = 0;
    gScanGrid.Path = GetDataPath("imgg.kwv");
    MakeCfgFileName(gScanGrid.Path);
  }
  void TearDown() override {
    gScanGrid.Close(true);
    gToolpath.Reset(true, false);
  }
  void Read(const std::string& program) {
    const std::string path = Home.File("part.tap");
    ASSERT_TRUE(WriteText(path, program));
    ASSERT_EQ(gToolpath.Read(OpenGCodeSource(path), path, false, false, 0, -1), 0);
  }
  int TraceFrames() {
    std::lock_guard lock(gFrameSet.Lock);
    return gFrameSet.Lists[TR_SGRID].GetCount();
  }

  TOptionsGuard Options;
  TTempHome Home;
  TFakeMainFrame Frame;
};

}  // namespace

TEST_F(WorkScanGridTest, AToolpathGetsItsGridFileAndScanTrace) {
  Read("G21 G90\r\nG0 X0 Y0 Z2\r\nG1 Z-1 F300\r\nG1 X20 F900\r\nG1 Y15\r\nG1 X0\r\nG1 Y0\r\n"
       "G0 Z2\r\nM30\r\n");
  TScriptedUi ui;
  ASSERT_EQ(MakeWorkScanGrid(), 1);
  EXPECT_TRUE(ui.Shown().empty());
  ASSERT_TRUE(gScanGrid.IsOpen());
  EXPECT_EQ(std::filesystem::file_size(gScanGrid.Path),
            static_cast<uintmax_t>((int64_t{gScanGrid.nx} * 16 + 4) * gScanGrid.ny + 428));
  EXPECT_GT(gScanGrid.NScanPoints, 0);
  EXPECT_EQ(gScanGrid.NPointsScanned, 0);
  EXPECT_GT(TraceFrames(), 4);
  // A third of the 15 mm side in whole contour cells.
  EXPECT_LE(gScanGrid.sg_mkm, 5000);
  EXPECT_EQ(gScanGrid.sg_mkm % gScanGrid.CellMkm, 0);
}

TEST_F(WorkScanGridTest, AnAreaUnderThreeMillimetresIsRefusedAndLeavesNoFile) {
  Read("G21 G90\r\nG0 X0 Y0 Z2\r\nG1 Z-1 F300\r\nG1 X2.5 F900\r\nG1 Y20\r\nG0 Z2\r\nM30\r\n");
  TScriptedUi ui;
  ui.Answer(IDOK);
  EXPECT_EQ(MakeWorkScanGrid(), 0);
  ASSERT_EQ(ui.Shown().size(), 1u);
  EXPECT_EQ(ui.Shown()[0].Text,
            "Surface scan error:\n\nImage or work region is too small for surface scan");
  EXPECT_EQ(ui.Shown()[0].Caption, "Error");
  EXPECT_FALSE(std::filesystem::exists(gScanGrid.Path));
  EXPECT_FALSE(gScanGrid.IsOpen());
  EXPECT_EQ(TraceFrames(), 0);
}

TEST_F(WorkScanGridTest, EveryRowOfANarrowZigZagIsScannedOverTheWholeWidth) {
  // 48 x 12 mm: the 15 mm step shrinks to a third of 12 mm, 4 mm, so the grid has rows at 0, 4,
  // 8 and 12 mm and 13 columns from 0 to 48 mm. The passes lie 3 mm apart, further than half
  // the step, so the rows between them cross a single connector only; the bottom row still
  // runs the whole width of the last pass.
  XOptions.MillScanStepMkm = 15000;
  Read("G21 G90\r\nG0 X0 Y0 Z2\r\nG1 Z-1 F300\r\nG1 X48 F900\r\nG1 Y3\r\nG1 X0\r\nG1 Y6\r\n"
       "G1 X48\r\nG1 Y9\r\nG1 X0\r\nG1 Y12\r\nG1 X48\r\nG0 Z2\r\nM30\r\n");
  TScriptedUi ui;
  ASSERT_EQ(MakeWorkScanGrid(), 1);
  EXPECT_TRUE(ui.Shown().empty());
  EXPECT_EQ(gScanGrid.sg_mkm, 4000);
  EXPECT_EQ(gScanGrid.NScanPoints, 4 * 13);
  const int32_t lastX = RoundToInt(48000.0 * 16 / GetAxisStepLen(AXIS_X));
  for (int32_t row = gScanGrid.RowFirst; row <= gScanGrid.RowLast; ++row) {
    EXPECT_EQ(gScanGrid.Point(0, row)->State, SGP_SCAN_END) << row;
    EXPECT_EQ(gScanGrid.Point(0, row)->X, 0) << row;
    EXPECT_EQ(gScanGrid.Point(12, row)->State, SGP_SCAN_END) << row;
    EXPECT_EQ(gScanGrid.Point(12, row)->X, lastX) << row;
  }
}
