/*
 * Runs the builder's whole-map services on small maps drawn as text and compares what they leave
 * with a second drawing. The services change the map in place and one builder serves a whole
 * table, so each case makes its map anew before the call. The last test raises the stop flag and
 * expects the cells to stay as drawn.
 */
#include <gtest/gtest.h>

#include "support/temp_home.h"
#include "trace/raster/bmp_trace.h"
#include "trace/raster/cell_map_text.h"

namespace {

class CellMapServicesTest : public ::testing::Test {
 protected:
  // Declared before the builder, so it is constructed first and destroyed last.
  TTempHome Home;
  TBmpTrace Trace{"imgc.kwv"};
};

TEST_F(CellMapServicesTest, FillColumnStaysInsideTheMap) {
  // Rows and columns off the map are clipped, not refused: first row -2 with a count of 3 names
  // rows -2 to 0, so just row 0 is written, and first row 2 with a count of 9 ends at row 3.
  const struct {
    const char* Name;
    int Column, FirstRow, Count;
    TMapText Out;
  } cases[] = {
      {"inside", 1, 1, 2, {"....", ".#..", ".#..", "...."}},
      {"from above the map", 2, -2, 3, {"..#.", "....", "....", "...."}},
      {"past the bottom", 3, 2, 9, {"....", "....", "...#", "...#"}},
      {"left of the map", -1, 0, 4, {"....", "....", "....", "...."}},
      {"right of the map", 4, 0, 4, {"....", "....", "....", "...."}},
      {"no rows", 0, 0, 0, {"....", "....", "....", "...."}},
      {"a negative count", 0, 0, -3, {"....", "....", "....", "...."}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    ASSERT_TRUE(MakeMap(Trace, {"....", "....", "....", "...."}));
    Trace.FillColumn(CM_DOT, c.Column, c.FirstRow, c.Count);
    EXPECT_EQ(MapText(Trace), c.Out);
  }
}

TEST_F(CellMapServicesTest, ValuesAreMarkedInvertedAndReplaced) {
  ASSERT_TRUE(MakeMap(Trace, {".1o#", "-3.T"}));
  Trace.MarkNonZero();
  EXPECT_EQ(MapText(Trace), (TMapText{".###", "##.#"}));

  ASSERT_TRUE(MakeMap(Trace, {".1o#", "-3.T"}));
  // Just 0 and 255 change places; 1, 3, 128, 250 and 254 keep their values.
  Trace.InvertMarks();
  EXPECT_EQ(MapText(Trace), (TMapText{"#1o.", "-3#T"}));

  const TRect inside{1, 0, 2, 1};  // bounds inclusive
  const TRect beyond{-5, 1, 99, 99};
  const struct {
    const char* Name;
    const TRect* Rect;
    TMapText Out;
  } cases[] = {
      {"the whole map", nullptr, {"####", "####", "####"}},
      {"inside a rectangle", &inside, {".##.", ".##.", "...."}},
      {"a rectangle beyond the map", &beyond, {"..#.", "####", "####"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    ASSERT_TRUE(MakeMap(Trace, {"..#.", "....", "...."}));
    Trace.ReplaceValue(CM_EMPTY, CM_DOT, c.Rect);
    EXPECT_EQ(MapText(Trace), c.Out);
  }
}

TEST_F(CellMapServicesTest, TheBorderGrowsFromTheEdgesAndTheValue) {
  // Cells beyond the map act as border, so a blank map loses its outer ring in the first pass. A
  // result of 0 goes with no pass run; with 99 passes asked the result is still 1, though nothing
  // is left to take after the first.
  const struct {
    const char* Name;
    int Passes;
    int Result;
    TMapText In, Out;
  } cases[] = {
      {"no pass", 0, 0, {".....", ".....", "....."}, {".....", ".....", "....."}},
      {"one pass", 1, 1, {".......", ".......", ".......", ".......", "......."},
       {"2222222", "2.....2", "2.....2", "2.....2", "2222222"}},
      {"two passes", 2, 1, {".......", ".......", ".......", ".......", "......."},
       {"2222222", "2222222", "22...22", "2222222", "2222222"}},
      {"the value grows, diagonally too", 1, 1,
       {"#########", "#########", "#########", "####o####", "#########", "#########"},
       {"222222222", "2#######2", "2##222##2", "2##2o2##2", "2##222##2", "222222222"}},
      {"passes end when nothing is left", 99, 1, {"#o#", "###"}, {"2o2", "222"}},
      {"a 5 outside the border becomes 2 as well", 1, 1,
       {"#######", "#######", "###5###", "#######", "#######"},
       {"2222222", "2#####2", "2##2##2", "2#####2", "2222222"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    ASSERT_TRUE(MakeMap(Trace, c.In));
    EXPECT_EQ(Trace.GrowBorder(c.Passes, CM_LOADED), c.Result);
    EXPECT_EQ(MapText(Trace), c.Out);
  }
}

TEST_F(CellMapServicesTest, TheMarkedRectangleBoundsEveryMarkedCell) {
  // Unlike the rectangle given to ReplaceValue, the one returned ends one past the last marked
  // cell: a single cell at column 3, row 1 gives 3, 1, 4, 2. Non-zero values below 128, such as 1
  // and 3, do not count as marked.
  const struct {
    const char* Name;
    TMapText In;
    TRect Rect;
    int Empty;
  } cases[] = {
      {"nothing marked", {"......", "3..1.."}, TRect{}, 1},
      {"one cell", {"......", "...o.."}, TRect{3, 1, 4, 2}, 0},
      {"cells far apart", {"..........H", "...........", "-.........."}, TRect{0, 0, 11, 3}, 0},
      {"a long row", {"...........................", "....#################......"},
       TRect{4, 1, 21, 2}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    ASSERT_TRUE(MakeMap(Trace, c.In));
    // Starts with other numbers so that the empty case shows the rectangle is reset, not left
    // alone.
    TRect r{7, 7, 7, 7};
    Trace.GetMarkedRect(r);
    EXPECT_EQ(r, c.Rect);
    EXPECT_EQ(Trace.IsEmpty(), c.Empty);
  }
}

TEST_F(CellMapServicesTest, AStopFlagEndsEveryService) {
  const TMapText map = {"..o.", ".#..", "1..."};
  ASSERT_TRUE(MakeMap(Trace, map));
  // Raised after the map is made, so that just the services meet it.
  Trace.OwnStop = true;
  Trace.FillColumn(CM_DOT, 0, 0, 3);
  Trace.MarkNonZero();
  Trace.InvertMarks();
  Trace.ReplaceValue(CM_EMPTY, CM_HOLE, nullptr);
  EXPECT_EQ(Trace.GrowBorder(3, CM_DOT), 0);
  EXPECT_EQ(MapText(Trace), map);
  // The map holds marked cells, yet a stopped search must hand back the empty rectangle, not the
  // old one.
  TRect r{1, 1, 2, 2};
  Trace.GetMarkedRect(r);
  EXPECT_EQ(r, TRect{});
}

}  // namespace
