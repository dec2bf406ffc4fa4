// The milling rows of the "Information" dialog: every row of a small program in mm and in
// inches, a selection's rows, a scan grid's rows, and no toolpath.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "common/options/options_record.h"
#include "support/options_guard.h"
#include "support/temp_home.h"
#include "support/test_data.h"
#include "surface/grid/scan_grid.h"
#include "surface/grid/scan_grid_file.h"
#include "surface/relief/toolpath_info_rows.h"
#include "toolpath/model/toolpath.h"

namespace {

// The toolpath is a global that outlives each test, so it is reset on both sides of a test: none
// sees another's program or selection, and a test that reads nothing has no toolpath. The grid is
// closed in TearDown, while the temporary folder that holds its file still exists.
class ToolpathInfo : public ::testing::Test {
 protected:
  void SetUp() override {
    gToolpath.Reset(true, false);
    XOptions.BoardIC = 0;  // the simple time model: the same figures on every board setting
  }
  void TearDown() override {
    Grid.Close(true);
    gToolpath.Reset(true, false);
  }
  // mixed_moves.tap: 14 lines, two arcs, Z from -1 to 5.
  void ReadProgram() {
    // The program is read from a copy in the temporary folder, and the copy's file name is what
    // the first row shows.
    const std::string path = Home.File("mixed_moves.tap");
    std::filesystem::copy_file(TestDataPath("gcode/mixed_moves.tap"), path);
    ASSERT_EQ(gToolpath.Read(std::fopen(path.c_str(), "rb"), path, false, false, 0, -1), 0);
  }
  // Picks one text member out of every row, so that a whole column is compared at once and a
  // failure prints all of it.
  static std::vector<std::string> Column(const std::vector<TInfoRow>& rows, std::string TInfoRow::*field) {
    std::vector<std::string> out;
    for (const TInfoRow& r : rows) out.push_back(r.*field);
    return out;
  }

  TOptionsGuard Options;
  TTempHome Home;
  TScanGrid Grid;
};

TEST_F(ToolpathInfo, EveryRowOfASmallProgramInMmAndInches) {
  ReadProgram();
  struct TCase {
    bool Inches;
    std::vector<std::string> Values, Units;
  };
  const std::string tm = "h : m : s";
  // Lengths have three decimals in mm and four in inches: 20 / 25.4 = 0.7874 and 53.777 / 25.4 =
  // 2.1172. The speed has one and two: 10 / 25.4 = 0.39. Sizes in bytes, counts and times are the
  // same in both units.
  const std::vector<TCase> cases = {
      {false,
       {"mixed_moves.tap", "0 (131)", "20.000 x 10.000", "6.000", "5.000", "10.0", "53.777", "14 (143)", "2", "0",
        "00 : 00 : 05.402", "", "", "", ""},
       {"", "KB (bytes)", "mm", "mm", "mm", "mm/s", "mm", "", "", "", tm, "", "", "", ""}},
      {true,
       {"mixed_moves.tap", "0 (131)", "0.7874 x 0.3937", "0.2362", "0.1969", "0.39", "2.1172", "14 (143)", "2", "0", "00 : 00 : 05.402", "", "", "", ""},
       {"", "KB (bytes)", "inch", "inch", "inch", "inch/s", "inch", "", "", "", tm, "", "", "", ""}},
  };
  // Eleven rows for the program, then a blank row before each of the other two sections. Without a
  // selection or a grid, sections 2 and 3 are a heading only, which makes 15 rows.
  const std::vector<std::string> nums = {"1.",    "1.1.", "1.2.", "1.3.", "1.4.", "1.5.", "1.6.", "1.7.",
                                         "1.8.",  "1.9.", "1.10.", "",    "2.",   "",     "3."};
  for (const TCase& t : cases) {
    const std::vector<TInfoRow> rows = ToolpathInfoRows(gToolpath, Grid, t.Inches);
    EXPECT_EQ(Column(rows, &TInfoRow::Num), nums);
    EXPECT_EQ(Column(rows, &TInfoRow::Value), t.Values) << t.Inches;
    EXPECT_EQ(Column(rows, &TInfoRow::Unit), t.Units) << t.Inches;
    // Stops the test here if rows are lacking, before they are read by index.
    ASSERT_EQ(rows.size(), nums.size());
    EXPECT_EQ(rows[0].Name, "");
    // The expected name goes through the same padding function, so the test does not depend on the
    // padded width.
    EXPECT_EQ(rows[6].Name, PadInfoName("Path length"));
    EXPECT_EQ(rows[11], TInfoRow{});
    EXPECT_EQ(rows[12].Name, "Selection: no");
    EXPECT_EQ(rows[14].Name, "Surface scan: no");
  }
}

TEST_F(ToolpathInfo, ASelectionAndAScanGridAddTheirRows) {
  ReadProgram();
  // Lines 6 to 8: the feed move and the two arcs.
  ASSERT_EQ(gToolpath.SetSelRange(5, 7, true, false, false), 1);
  int err = 0;
  Grid.Path = Home.File("grid.kwv");
  ASSERT_EQ(Grid.CreateFile(3, 2, err), 1) << err;
  // Values in micrometres are shown in mm: 2500 becomes 2.500, or 0.0984 inch.
  Grid.CellMkm = 2500;
  Grid.NGridPoints = 6;
  Grid.NScanPoints = 6;
  Grid.NPointsScanned = 4;
  Grid.TraceLenMm = 12.5;
  // 1 h + 2 min + 3 s + 4 ms = 3600000 + 120000 + 3000 + 4, shown as 01 : 02 : 03.004.
  Grid.TraceTimeMs = 3723004;
  Grid.ZDeltaMkm = 120;
  // With no base Z error to show, the last row still holds a zero in the chosen unit.
  Grid.ZScanBaseDeltaMkm = SG_NO_Z;
  struct TCase {
    bool Inches;
    std::vector<std::string> Values;
  };
  const std::vector<TCase> cases = {
      {false, {"", "", "26.889", "3 (6..8)", "67 (7..73)", "00 : 00 : 02.676", "", "", "2.500", "6 (4)", "12.500", "01 : 02 : 03.004", "0.120", "0.000"}},
      {true, {"", "", "1.0586", "3 (6..8)", "67 (7..73)", "00 : 00 : 02.676", "", "", "0.0984", "6 (4)", "0.4921", "01 : 02 : 03.004", "0.0047", "0.0000"}},
  };
  for (const TCase& t : cases) {
    const std::vector<TInfoRow> rows = ToolpathInfoRows(gToolpath, Grid, t.Inches);
    // The 15 rows of a bare program, plus 4 for the selection and 6 for the grid. The tail starts
    // at the blank row 11, after the program's own rows.
    ASSERT_EQ(rows.size(), 25u);
    const std::vector<TInfoRow> tail(rows.begin() + 11, rows.end());
    EXPECT_EQ(Column(tail, &TInfoRow::Value), t.Values) << t.Inches;
    EXPECT_EQ(Column(tail, &TInfoRow::Num),
              (std::vector<std::string>{"", "2.", "2.1.", "2.2.", "2.3.", "2.4.", "", "3.", "3.1.", "3.2.", "3.3.",
                                        "3.4.", "3.5.", "3.6."}));
    EXPECT_EQ(tail[1].Name, "Selection: yes");
    EXPECT_EQ(tail[3].Name, PadInfoName("Lines"));
    EXPECT_EQ(tail[4].Name, PadInfoName("Vectors"));
    EXPECT_EQ(tail[7].Name, "Surface scan: yes");
    EXPECT_EQ(tail[8].Name, PadInfoName("Step"));
    EXPECT_EQ(tail[13].Name, PadInfoName("Z error"));
    EXPECT_EQ(tail[13].Unit, t.Inches ? "inch" : "mm");
  }
}

// Without a program there are not even headings: the list is empty.
TEST_F(ToolpathInfo, NoToolpathNoRows) { EXPECT_TRUE(ToolpathInfoRows(gToolpath, Grid, false).empty()); }

}  // namespace
