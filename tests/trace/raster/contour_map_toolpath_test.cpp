/*
 * Checks how a toolpath read from program text is drawn as a map of cells. A case reads a short
 * program into the shared gToolpath, calls DrawToolpath with a grid size, a choice of working
 * moves only and a flip, then looks at the answer, the map and the messages shown. In these cases
 * an answer of 1 comes with a map and an answer of 0 leaves Map null.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <string>

#include "common/options/options_record.h"
#include "support/fake_main_frame.h"
#include "support/scripted_ui.h"
#include "toolpath/model/tp_read_fixture.h"
#include "trace/raster/bmp_trace.h"
#include "trace/raster/cell_map_text.h"
#include "trace/raster/contour_step.h"

namespace {

// Motor steps of 0.1 mm on both axes: the contour step is 0.4 mm, four steps a cell.
class ContourMapToolpathTest : public TTpReadTest {
 protected:
  void SetUp() override {
    XOptions.StepX = XOptions.StepY = 1600;
    XOptions.HStep = 0;
    TTpReadTest::SetUp();
    Trace.TraceMode = 1;
  }
  TFakeMainFrame Frame;
  TScriptedUi Ui;
  TBmpTrace Trace{"imgc.kwv"};
};

// X2 lies 2 / 0.4 = 5 cells from the origin and Y1.2 lies 3, so each map has 6 columns and 4 rows.
// With working moves only, the rapid move still counts for the bounds: its upper three rows stay
// in the map, empty.
TEST_F(ContourMapToolpathTest, MovesBecomeLinesOfCells) {
  ASSERT_EQ(ContourStepMkm(), 400);
  const struct {
    const char* name;
    std::string program;
    bool workingOnly, flip;
    TMapText want;
  } cases[] = {
      {"an L", "G1 X2 Y0 F600\nX2 Y1.2\n", false, false,
       {"######", ".....#", ".....#", ".....#"}},
      {"the L flipped", "G1 X2 Y0 F600\nX2 Y1.2\n", false, true,
       {".....#", ".....#", ".....#", "######"}},
      // Every cell boundary the line crosses gets the cells on both sides: no diagonal gaps.
      {"a slope", "G1 X2 Y1.2 F600\n", false, false, {"##....", ".###..", "...##.", "....##"}},
      {"a rapid move drawn", "G0 X0 Y1.2\nG1 X2 Y1.2 F600\n", false, false,
       {"#.....", "#.....", "#.....", "######"}},
      {"working moves only", "G0 X0 Y1.2\nG1 X2 Y1.2 F600\n", true, false,
       {"......", "......", "......", "######"}},
  };
  for (const auto& c : cases) {
    // The toolpath is global, so it is emptied first and each case is drawn from its own program
    // alone.
    gToolpath.Reset(true, false);
    ASSERT_EQ(Read(c.program), 0) << c.name;
    EXPECT_EQ(Trace.DrawToolpath(0, c.workingOnly, c.flip), 1) << c.name;
    EXPECT_EQ(Trace.CellSize, 6400) << c.name;
    EXPECT_EQ(MapText(Trace), c.want) << c.name;
  }
  EXPECT_TRUE(Ui.Shown().empty());
}

TEST_F(ContourMapToolpathTest, AGridMakesTheSizesWholeMultiplesOfIt) {
  ASSERT_EQ(Read("G1 X2 Y1.2 F600\n"), 0);
  // 0.8 mm: two cells. Five columns grow to six plus one, two rows to four plus two.
  ASSERT_EQ(Trace.DrawToolpath(800, false, false), 1);
  EXPECT_EQ(Trace.Width, 7);
  EXPECT_EQ(Trace.Rows, 6);
}

TEST_F(ContourMapToolpathTest, SpecialsOnlyGiveAnEmptyMapOfTheBounds) {
  ASSERT_EQ(Read("M3 S1000\nM5\n"), 0);
  // Commands were stored, so the empty map below comes from commands that do not move and not from
  // an empty toolpath.
  ASSERT_GT(gToolpath.CmdCount(), 0);
  ASSERT_EQ(Trace.DrawToolpath(0, false, false), 1);
  EXPECT_EQ(Trace.Width, 1);
  EXPECT_EQ(Trace.Rows, 1);
  EXPECT_EQ(MapText(Trace), TMapText{"."});
  EXPECT_TRUE(Ui.Shown().empty());
}

// Specials that give a one-cell map when all moves are drawn are an error when only working moves
// are asked for.
TEST_F(ContourMapToolpathTest, NothingToDrawShowsTheMessage) {
  const struct {
    const char* name;
    std::string program;
    bool workingOnly;
  } cases[] = {
      {"no toolpath read", "", false},
      {"specials only, working moves asked", "M3 S1000\nM5\n", true},
      {"rapid moves only", "G0 X2 Y1\n", true},
  };
  for (const auto& c : cases) {
    gToolpath.Reset(true, false);
    if (!c.program.empty()) {
      ASSERT_EQ(Read(c.program), 0) << c.name;
    }
    // Ui keeps the messages of earlier cases, so each case expects one more than the count taken
    // here.
    const size_t before = Ui.Shown().size();
    Ui.Answer(IDOK);
    EXPECT_EQ(Trace.DrawToolpath(0, c.workingOnly, false), 0) << c.name;
    ASSERT_EQ(Ui.Shown().size(), before + 1) << c.name;
    EXPECT_EQ(Ui.Shown().back().Text, "There are no working movements in the toolpath") << c.name;
    EXPECT_EQ(Ui.Shown().back().Caption, "Error") << c.name;
    EXPECT_EQ(Trace.Map, nullptr) << c.name;
  }
}

TEST_F(ContourMapToolpathTest, AMapWithoutItsFileAnswers0AndLeavesNoFile) {
  ASSERT_EQ(Read("G1 X2 Y1.2 F600\n"), 0);
  // A regular file stands where the path needs a directory, so the map file cannot be created
  // whatever rights the user has.
  const std::string blocker = Home.File("blocker");
  std::ofstream(blocker) << "x";
  Trace.FileName = blocker + "/imgc.kwv";
  EXPECT_EQ(Trace.DrawToolpath(0, false, false), 0);
  EXPECT_EQ(Trace.Map, nullptr);
  struct stat st {};
  EXPECT_NE(stat(Trace.FileName.c_str(), &st), 0);
  EXPECT_TRUE(Ui.Shown().empty());  // the caller reports
}

}  // namespace
