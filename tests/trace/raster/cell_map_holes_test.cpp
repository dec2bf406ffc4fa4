#include <gtest/gtest.h>

#include <thread>

#include "support/temp_home.h"
#include "trace/frame_set.h"
#include "trace/raster/bmp_trace.h"
#include "trace/raster/cell_map_text.h"
#include "trace/raster/trace_key_guard.h"

namespace {

class CellMapHolesTest : public ::testing::Test {
 protected:
  TTempHome Home;
  TTraceKeyGuard Key;
  TBmpTrace Trace{"imgp.kwv"};
};

TEST_F(CellMapHolesTest, HolesUpToTheThresholdAreEngravedThrough) {
  // A closed hole of 5 cells in the middle of dots.
  const TMapText fiveCellHole = {"3#####3",  //
                                 "##...##",  //
                                 "###.###",  //
                                 "###.##3",  //
                                 "3#####3"};
  const struct {
    const char* Name;
    int Threshold;
    TMapText In, Out;
  } cases[] = {
      {"a 5-cell hole, threshold 5", 5, {"3#####3", "##.#.##", "##...##", "3#####3"},
       {"3#####3", "##H#H##", "##HHH##", "3#####3"}},
      {"a 5-cell hole, threshold 4", 4, {"3#####3", "##.#.##", "##...##", "3#####3"},
       {"3#####3", "##.#.##", "##...##", "3#####3"}},
      {"T-shaped hole, threshold 5", 5, fiveCellHole,
       {"3#####3", "##HHH##", "###H###", "###H##3", "3#####3"}},
      {"T-shaped hole, threshold 4", 4, fiveCellHole, fiveCellHole},
      {"a gap open to the outside is no hole", 5, {"3###3", "#...3", "3###3"},
       {"3###3", "#...3", "3###3"}},
      {"open to the outside only through a corner", 2, {"3##", "#.#", "###"},
       {"3##", "#H#", "###"}},
      {"two holes, each on its own", 2, {"#######", "#.#..##", "#######"},
       {"#######", "#H#HH##", "#######"}},
      {"values above empty stay", 9, {"#-HT#", "#BHT#", "3###3"}, {"#-HT#", "#BHT#", "3###3"}},
      {"a row of outside cells stays outside", 4, {"#.#", "333", "#.#"}, {"#.#", "333", "#.#"}},
      {"a small region through an outside row", 5, {"#.#", "333", "#.#"}, {"#H#", "333", "#H#"}},
      {"a map of dots only", 5, {"##", "##"}, {"##", "##"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    ASSERT_TRUE(MakeMap(Trace, c.In));
    gFrameSet.StagesDone = 0;
    Trace.FillHoles(c.Threshold);
    EXPECT_EQ(MapText(Trace), c.Out);
    EXPECT_EQ(gFrameSet.StagesDone.load(), 1);
  }
}

TEST_F(CellMapHolesTest, OutsideCellsJoinTheRegionsThatTouchThem) {
  // The outside cells of a row and the empty cells beside them are one region: with a
  // threshold above its size the whole region is engraved through, and the outside cells
  // become outside again afterwards.
  ASSERT_TRUE(MakeMap(Trace, {"33#3", "#.##", "####"}));
  Trace.FillHoles(5);
  EXPECT_EQ(MapText(Trace), (TMapText{"33#3", "#H##", "####"}));
}

// A map of single-cell holes, large enough that the search takes a while.
void MakeChequerMap(TBmpTrace& t, int size) {
  ASSERT_TRUE(t.CreateEmpty(size - 1, size - 1, 1, CM_DOT));
  for (int y = 1; y + 1 < size; y += 2)
    for (int x = 1; x + 1 < size; x += 2) t.MapRow(y)[x] = CM_EMPTY;
}

TEST_F(CellMapHolesTest, AStopFlagSetWhileHolesAreSearchedEndsTheSearch) {
  MakeChequerMap(Trace, 3000);
  gFrameSet.StagesDone = 0;
  gFrameSet.StagePercent = 0;
  std::thread stopper([this] {
    while (gFrameSet.StagePercent.load() < 1) std::this_thread::yield();
    Trace.OwnStop = true;
  });
  Trace.FillHoles(1);
  stopper.join();
  // The stage did not end, and the last rows were never searched: their holes are still
  // marked for the search, not filled.
  EXPECT_EQ(gFrameSet.StagesDone.load(), 0);
  EXPECT_EQ(Trace.MapRow(Trace.Rows - 3)[1], CM_SCRATCH);
}

TEST_F(CellMapHolesTest, AStopFlagSetBeforeChangesNothing) {
  const TMapText map = {"3###3", "#.#.#", "3###3"};
  ASSERT_TRUE(MakeMap(Trace, map));
  Trace.OwnStop = true;
  Trace.FillHoles(9);
  EXPECT_EQ(MapText(Trace), map);
}

}  // namespace
