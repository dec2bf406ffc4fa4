/*
 * Checks two steps that prepare a loaded cell map. MarkRows turns dots into solid cells, marks
 * what lies outside the first and last dot of a row and bridges short gaps between dots;
 * DropLooseBridges then empties bridges that hold on to nothing. Both work on the map in place,
 * count finished stages in the global gFrameSet and do nothing once the stop flag is set.
 */
#include <gtest/gtest.h>

#include "support/temp_home.h"
#include "trace/frame_set.h"
#include "trace/raster/bmp_trace.h"
#include "trace/raster/cell_map_text.h"
#include "trace/raster/trace_key_guard.h"

namespace {

class CellMapMarksTest : public ::testing::Test {
 protected:
  TTempHome Home;
  TTraceKeyGuard Key;
  TBmpTrace Trace{"imgp.kwv"};
};

TEST_F(CellMapMarksTest, RowsAreMarkedAndShortGapsBridged) {
  // A gap is bridged only if it is shorter than BridgeCells: 4 empty cells need a value of 5. With
  // rows only, everything from the first to the last dot becomes solid whatever the bridge length,
  // and one stage ends instead of two.
  const struct {
    const char* Name;
    bool RowsOnly;
    int Bridge;
    TMapText In, Out;
  } cases[] = {
      // Dots at columns 10 and 15: a gap of 4 cells.
      {"gap of 4, bridge 5", false, 5, {"..........o....o...."}, {"3333333333#----#3333"}},
      {"gap of 4, bridge 4", false, 4, {"..........o....o...."}, {"3333333333#....#3333"}},
      {"rows only", true, 1, {"..........o....o...."}, {"3333333333######3333"}},
      {"rows only, gaps and values", true, 1, {".o.5..o.#."}, {"3########3"}},
      {"any nonzero is a dot", false, 1, {"1.5.o.#"}, {"#.#.#.#"}},
      {"a row without dots", false, 9, {"......"}, {"333333"}},
      {"a row without dots, rows only", true, 9, {"......"}, {"333333"}},
      {"neighbours need no bridge", false, 2, {".oo.o..o"}, {"3##-#..#"}},
      {"each gap on its own", false, 3, {"o..o...o.o"}, {"#--#...#-#"}},
      {"rows apart", false, 3, {"o.o...", "...o.o", "......"}, {"#-#333", "333#-#", "333333"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    ASSERT_TRUE(MakeMap(Trace, c.In));
    Trace.BridgeCells = c.Bridge;
    gFrameSet.StagesDone = 0;
    Trace.MarkRows(c.RowsOnly);
    EXPECT_EQ(MapText(Trace), c.Out);
    EXPECT_EQ(gFrameSet.StagesDone.load(), c.RowsOnly ? 1 : 2);
  }
}

TEST_F(CellMapMarksTest, AStopFlagLeavesTheMapAsItWas) {
  const TMapText map = {"..o..o..", "o......o"};
  ASSERT_TRUE(MakeMap(Trace, map));
  Trace.BridgeCells = 9;
  gFrameSet.StagesDone = 0;
  Trace.OwnStop = true;
  Trace.MarkRows(false);
  Trace.DropLooseBridges();
  EXPECT_EQ(MapText(Trace), map);
  EXPECT_EQ(gFrameSet.StagesDone.load(), 0);
}

TEST_F(CellMapMarksTest, LooseBridgesBesideSolidRowsAreDropped) {
  // A bridge is dropped if it is at least two cells long, lacks a dot at one end or both, and has
  // a row above or below that is solid along its whole length. Bridged cells count as solid there,
  // so the lower bridge in the last case goes while the upper one, held by dots at both ends,
  // stays.
  const struct {
    const char* Name;
    TMapText In, Out;
  } cases[] = {
      {"a bridge between dots stays", {"#--#", "####"}, {"#--#", "####"}},
      {"open at the right, under a solid row", {"####.", "#--.."}, {"####.", "#...."}},
      {"open at the left, over a solid row", {".--#", "#-##"}, {"...#", "#-##"}},
      {"open at both ends, at the map's edges", {"--", "##"}, {"..", "##"}},
      {"one cell long stays", {"##", "-3"}, {"##", "-3"}},
      {"no solid row beside it stays", {"#.##", ".--3", "#.##"}, {"#.##", ".--3", "#.##"}},
      {"a row solid only in part stays", {"##.#", "3---"}, {"##.#", "3---"}},
      {"bridged cells count as solid", {"#---#", "3---3"}, {"#---#", "3...3"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    ASSERT_TRUE(MakeMap(Trace, c.In));
    gFrameSet.StagesDone = 0;
    Trace.DropLooseBridges();
    EXPECT_EQ(MapText(Trace), c.Out);
    EXPECT_EQ(gFrameSet.StagesDone.load(), 1);
  }
}

}  // namespace
