/*
 * Checks the cleaning that removes thin lines and small regions from a map and closes thin gaps
 * and small holes. Maps are built by drawing rectangles on a blank one, cleaned in place and
 * compared as text. The cases pin the size limit from both sides, 20 cells against 21, and show
 * what an escape or a stop flag leaves behind.
 */
#include <gtest/gtest.h>

#include "support/scripted_ui.h"
#include "support/temp_home.h"
#include "trace/raster/bmp_trace.h"
#include "trace/raster/cell_map_text.h"

namespace {

TMapText Blank(int width, int height, char c = '.') {
  return TMapText(static_cast<size_t>(height), std::string(static_cast<size_t>(width), c));
}

// Works on its own copy, so calls nest and a shared base such as an empty map stays unchanged.
// Nothing is clipped: the rectangle must lie inside the map.
TMapText Draw(TMapText map, int x, int y, int w, int h, char c) {
  for (int j = y; j < y + h; ++j)
    for (int i = x; i < x + w; ++i) map[static_cast<size_t>(j)][static_cast<size_t>(i)] = c;
  return map;
}

class CellMapSpecksTest : public ::testing::Test {
 protected:
  TTempHome Home;
  TBmpTrace Trace{"imgc.kwv"};
};

TEST_F(CellMapSpecksTest, SmallSpecksAndHolesGoLargerOnesStay) {
  const TMapText empty = Blank(16, 14);
  // A solid block with walls three cells thick around its hole.
  const TMapText block = Draw(empty, 2, 1, 11, 13, '#');
  // The regions of 20 and 21 cells are at least three cells wide and high, so the thin rule leaves
  // them alone and their size alone decides.
  const struct {
    const char* Name;
    TMapText In, Out;
  } cases[] = {
      {"a 4 x 5 speck of 20 cells goes", Draw(empty, 5, 4, 4, 5, '#'), empty},
      {"a 3 x 7 speck of 21 cells stays", Draw(empty, 5, 4, 3, 7, '#'),
       Draw(empty, 5, 4, 3, 7, '#')},
      {"a 4 x 5 hole of 20 cells is filled", Draw(block, 5, 4, 4, 5, '.'), block},
      {"a 3 x 7 hole of 21 cells stays", Draw(block, 5, 4, 3, 7, '.'),
       Draw(block, 5, 4, 3, 7, '.')},
      {"a long line one cell high goes", Draw(empty, 0, 6, 16, 1, '#'), empty},
      {"a long line one cell wide goes", Draw(empty, 7, 0, 1, 14, '#'), empty},
      {"a gap one cell wide is closed", Draw(Draw(empty, 0, 0, 16, 14, '#'), 7, 0, 1, 14, '.'),
       Draw(empty, 0, 0, 16, 14, '#')},
      {"a gap one cell high is closed", Draw(Draw(empty, 0, 0, 16, 14, '#'), 0, 5, 16, 1, '.'),
       Draw(empty, 0, 0, 16, 14, '#')},
      {"other values become dots", Draw(Draw(empty, 3, 3, 6, 6, '3'), 4, 4, 4, 4, '1'),
       Draw(empty, 3, 3, 6, 6, '#')},
      // The ring around the marks is 24 cells and the space the marks leave 25.
      {"marks other than dots go", Draw(Draw(empty, 3, 3, 7, 7, '#'), 4, 4, 5, 5, '-'),
       Draw(Draw(empty, 3, 3, 7, 7, '#'), 4, 4, 5, 5, '.')},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    ASSERT_TRUE(MakeMap(Trace, c.In));
    // Must still be 0 afterwards: the word is set when the user breaks off, not on a normal end.
    int esc = 0;
    EXPECT_EQ(Trace.RemoveSpecks(&esc), 1);
    EXPECT_EQ(MapText(Trace), c.Out);
    EXPECT_EQ(esc, 0);
  }
}

TEST_F(CellMapSpecksTest, CellsOutsideTheMapCountAsUnmarked) {
  // A dot column at the map's left edge has no marked neighbour on its left: it is thin.
  const TMapText empty = Blank(10, 10);
  // The 5 x 6 block has 30 cells, above the limit of 20, and stays as the control.
  ASSERT_TRUE(MakeMap(Trace, Draw(Draw(empty, 0, 0, 1, 10, '#'), 4, 2, 5, 6, '#')));
  EXPECT_EQ(Trace.RemoveSpecks(nullptr), 1);
  EXPECT_EQ(MapText(Trace), Draw(empty, 4, 2, 5, 6, '#'));
}

TEST_F(CellMapSpecksTest, EscapeEndsTheCleaning) {
  const TMapText empty = Blank(16, 14);
  // One mark for each stage: the full-height column falls to the thin passes, the 20-cell block to
  // the region search. What is left tells how far the cleaning got.
  const TMapText speck = Draw(Draw(empty, 5, 4, 4, 5, '#'), 12, 0, 1, 14, '#');
  const struct {
    const char* Name;
    int EscPoll;
    TMapText Out;
  } cases[] = {
      // The thin passes are done; the small regions are not.
      {"at the first poll", 1, Draw(empty, 5, 4, 4, 5, '#')},
      {"at the last poll", 2, empty},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    TScriptedUi ui;
    ui.PressEscapeAtPoll(c.EscPoll);
    ASSERT_TRUE(MakeMap(Trace, speck));
    int esc = 0;
    // An escape gives 0 even at the last poll, when the map is already fully cleaned; finished
    // work is not undone.
    EXPECT_EQ(Trace.RemoveSpecks(&esc), 0);
    EXPECT_EQ(esc, 1);
    EXPECT_EQ(MapText(Trace), c.Out);
  }
}

TEST_F(CellMapSpecksTest, WithoutAnEscapeWordTheKeyIsNotPolled) {
  TScriptedUi ui;
  ASSERT_TRUE(MakeMap(Trace, Draw(Blank(8, 8), 2, 2, 1, 1, '#')));
  // A null escape word turns off the polling, not the cleaning: the lone cell still goes.
  EXPECT_EQ(Trace.RemoveSpecks(nullptr), 1);
  EXPECT_EQ(ui.Polls(), 0);
  EXPECT_EQ(MapText(Trace), Blank(8, 8));
}

TEST_F(CellMapSpecksTest, AStopFlagEndsTheCleaningWithTheMapUntouched) {
  // The same lone cell that a normal run removes, so finding it again shows that no pass ran.
  const TMapText map = Draw(Blank(8, 8), 2, 2, 1, 1, '#');
  ASSERT_TRUE(MakeMap(Trace, map));
  Trace.OwnStop = true;
  EXPECT_EQ(Trace.RemoveSpecks(nullptr), 0);
  EXPECT_EQ(MapText(Trace), map);
}

}  // namespace
