/*
 * Checks the walk around a region of set cells, which turns its boundary into a list of points. A
 * test builds a map from text and calls MakeContour with a start, an optional progress record and
 * a limit on the points. The walk marks the cells it passes in the map and fills Trace.Contour, so
 * a map serves for one walk and is built again before the next. The later tests cover starts off
 * the map, the limit, the status texts and cancelling.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/options/options_record.h"
#include "support/fake_main_frame.h"
#include "support/log_sink_recorder.h"
#include "support/options_guard.h"
#include "support/scripted_ui.h"
#include "support/temp_home.h"
#include "trace/raster/bmp_trace.h"
#include "trace/raster/cell_map_text.h"

namespace {

class RegionWalkTest : public ::testing::Test {
 protected:
  TTempHome Home;
  TBmpTrace Trace{"imgcw.kwv"};
};

// A contour of more than one point ends on its start again. In the dead end case the walk goes
// round the ring to (1, 3), finds nothing new there and steps straight to its earlier neighbour
// (1, 2), then back through (1, 1) to (1, 0), instead of retracing the ring. In the diagonal case
// (2, 2) touches the start (1, 1), so the way back skips (2, 1).
TEST_F(RegionWalkTest, WalksAroundRegions) {
  const struct {
    const char* What;
    TMapText Map;
    std::vector<Txy> Want;
  } cases[] = {
      {"a single set cell is a contour of one point", {"...", ".#.", "..."}, {{1, 1}}},
      {"a block is walked clockwise and closed",
       {"....", ".##.", ".##.", "...."},
       {{1, 1}, {2, 1}, {2, 2}, {1, 2}, {1, 1}}},
      {"a one-cell spur is walked out and back",
       {"......", ".##...", ".####.", ".##...", "......"},
       {{1, 1}, {2, 1}, {2, 2}, {3, 2}, {4, 2}, {3, 2}, {2, 2}, {2, 3}, {1, 3}, {1, 2}, {1, 1}}},
      {"a dead end beside an earlier point jumps to it without walking back",
       {".#......", ".#......", ".####...", ".#..#...", ".####...", "........"},
       {{1, 0},
        {1, 1},
        {1, 2},
        {2, 2},
        {3, 2},
        {4, 2},
        {4, 3},
        {4, 4},
        {3, 4},
        {2, 4},
        {1, 4},
        {1, 3},
        {1, 2},
        {1, 1},
        {1, 0}}},
      {"a walk back passes a spur walked out and back before without walking it again",
       {"..........", ".######...", "......#...", "......###.", "......#...", "......#...",
        "......#...", ".........."},
       {{1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}, {6, 1}, {6, 2}, {6, 3}, {7, 3},
        {8, 3}, {7, 3}, {6, 3}, {6, 4}, {6, 5}, {6, 6}, {6, 5}, {6, 4}, {6, 3},
        {6, 2}, {6, 1}, {5, 1}, {4, 1}, {3, 1}, {2, 1}, {1, 1}}},
      {"an end one cell diagonally from the start closes on the start",
       {".....", ".##..", "..##.", "....."},
       {{1, 1}, {2, 1}, {2, 2}, {3, 2}, {2, 2}, {1, 1}}},
      {"inner cells are never walked",
       {"#####", "#####", "#####"},
       {{0, 0},
        {1, 0},
        {2, 0},
        {3, 0},
        {4, 0},
        {4, 1},
        {4, 2},
        {3, 2},
        {2, 2},
        {1, 2},
        {0, 2},
        {0, 1},
        {0, 0}}},
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(MakeMap(Trace, c.Map));
    Txy start;
    // In these maps the start found is the upper left set cell, which is also the first point of
    // each Want.
    ASSERT_EQ(Trace.FindStartPixel(start), 1) << c.What;
    EXPECT_EQ(Trace.MakeContour(start, nullptr, 1000), 1) << c.What;
    EXPECT_EQ(Trace.Contour, c.Want) << c.What;
    for (const Txy& p : Trace.Contour) EXPECT_EQ(Trace.MapRow(p.y)[p.x], CM_WALKED) << c.What;
  }
}

// Each cell of a 2 by 2 block lies on its boundary, so after one walk nothing is left to step on:
// a cell is blocked either as background or as walked.
TEST_F(RegionWalkTest, AWalkedBoundaryIsNotWalkedAgain) {
  ASSERT_TRUE(MakeMap(Trace, {"....", ".##.", ".##.", "...."}));
  ASSERT_EQ(Trace.MakeContour({1, 1}, nullptr, 1000), 1);
  for (int y = 0; y < Trace.Rows; ++y)
    for (int x = 0; x < Trace.Width; ++x) EXPECT_TRUE(Trace.IsWalkBlocked(x, y)) << x << "," << y;
  // Positions off the map count as blocked too; Rows is one past the last row.
  EXPECT_TRUE(Trace.IsWalkBlocked(-1, 0));
  EXPECT_TRUE(Trace.IsWalkBlocked(0, Trace.Rows));
}

TEST_F(RegionWalkTest, FailuresLeaveNoContour) {
  TOptionsGuard options;
  TFakeMainFrame frame;
  TLogSinkRecorder log;
  XOptions.IsLogFile = 1;

  ASSERT_TRUE(MakeMap(Trace, {"......", ".####.", "......"}));
  // An old contour is put in place to show that a negative row is refused before the contour or
  // the map is touched.
  Trace.Contour = {{5, 5}};
  EXPECT_EQ(Trace.MakeContour({1, -1}, nullptr, 1000), 0) << "a negative row touches nothing";
  EXPECT_EQ(Trace.Contour, (std::vector<Txy>{{5, 5}}));
  EXPECT_EQ(Trace.MapRow(1)[1], CM_DOT);

  // The full walk along these four cells and back would take 7 points, so a limit of 3 stops it
  // midway, and the points gathered so far are dropped.
  EXPECT_EQ(Trace.MakeContour({1, 1}, nullptr, 3), 0) << "past the limit";
  EXPECT_TRUE(Trace.Contour.empty());
  EXPECT_EQ(log.UiTexts(), (std::vector<std::string>{"MakeContour() error: too many points\n"}));

  log.Clear();
  XOptions.IsLogFile = 0;
  // The map is built anew so that marks left by the stopped walk cannot change this one, and the
  // same failure is reached with logging off.
  ASSERT_TRUE(MakeMap(Trace, {"......", ".####.", "......"}));
  EXPECT_EQ(Trace.MakeContour({1, 1}, nullptr, 3), 0);
  EXPECT_TRUE(log.Texts().empty()) << "nothing is logged with logging off";

  ASSERT_TRUE(MakeMap(Trace, {"...", ".#.", "..."}));
  EXPECT_EQ(Trace.MakeContour({7, 1}, nullptr, 1000), 0) << "a start beside the map";
  EXPECT_TRUE(Trace.Contour.empty());
}

TEST_F(RegionWalkTest, ProgressShowsCountsAndEscapeCancels) {
  TScriptedUi ui;
  ASSERT_TRUE(MakeMap(Trace, {"....", ".##.", ".##.", "...."}));
  // A value other than 0 shows that the walk clears the flag itself at the start or on the way.
  int cancel = 7;
  TContourProgress progress;
  progress.Show = 1;
  progress.Cancel = &cancel;
  progress.Period = 2;
  progress.Contours = 3;
  progress.Points = 100;
  ASSERT_EQ(Trace.MakeContour({1, 1}, &progress, 1000), 1);
  EXPECT_EQ(cancel, 0);
  EXPECT_EQ(progress.Contours, 4);
  // The contour has 5 points but adds only 4, because the closing point repeats the start. With a
  // period of 2 the text is shown at 100 and 102, and it counts the contours finished before this
  // one.
  EXPECT_EQ(progress.Points, 104);
  EXPECT_EQ(ui.StatusTexts(),
            (std::vector<std::string>{"Contours created:    3, points: 100 Press ESC to cancel...",
                                      "Contours created:    3, points: 102 Press ESC to cancel..."}));

  // Without a cancel flag Escape is not asked for and the text does not offer it.
  ASSERT_TRUE(MakeMap(Trace, {"....", ".##.", ".##.", "...."}));
  progress.Cancel = nullptr;
  // This Escape stays pending: the walk below has no cancel flag, so it runs to its end and leaves
  // the key for the third walk.
  ui.PressEscape();
  ASSERT_EQ(Trace.MakeContour({1, 1}, &progress, 1000), 1);
  EXPECT_EQ(ui.StatusText(), "Contours created:    4, points: 106");

  ASSERT_TRUE(MakeMap(Trace, {"....", ".##.", ".##.", "...."}));
  progress = TContourProgress{};
  progress.Cancel = &cancel;
  progress.Period = 2;
  // The Escape pressed during the walk that did not ask is seen by the next one that does.
  EXPECT_EQ(Trace.MakeContour({1, 1}, &progress, 1000), 0);
  EXPECT_EQ(cancel, 1);
  EXPECT_TRUE(Trace.Contour.empty());
  // A cancelled walk does not count as a contour created.
  EXPECT_EQ(progress.Contours, 0);
}

}  // namespace
