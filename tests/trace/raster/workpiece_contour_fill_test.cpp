#include <gtest/gtest.h>

#include <vector>

#include "common/math/geometry.h"
#include "support/temp_home.h"
#include "trace/raster/bmp_trace.h"
#include "trace/raster/cell_map_text.h"

namespace {

// Maps of 10 x 6 cells of 16 units (1/16000 mm): a contour point of n micrometres lies n cells
// from the map's origin, so the contours below read in cells.
class WorkpieceContourFillTest : public ::testing::Test {
 protected:
  TMapText Fill(const std::vector<Txy>& contour, Txy origin = {}) {
    EXPECT_EQ(Trace.CreateEmpty(9 * 16, 5 * 16, 16, CM_DOT), 1);
    Trace.FillWorkpieceContour(CM_EMPTY, origin, contour);
    return MapText(Trace);
  }
  TTempHome Home;
  TBmpTrace Trace{"imgcw.kwv"};
};

TEST_F(WorkpieceContourFillTest, CellsWhoseCentresLieOutsideTakeTheValue) {
  const struct {
    const char* name;
    std::vector<Txy> contour;
    Txy origin;
    TMapText want;
  } cases[] = {
      // The hypotenuse passes through the centres of cells with x + y = 5: they are outside.
      {"triangle",
       {{0, 0}, {6, 0}, {0, 6}},
       {},
       {"#####.....", "####......", "###.......", "##........", "#.........", ".........."}},
      {"rectangle off the origin",
       {{3, 2}, {7, 2}, {7, 4}, {3, 4}},
       {16, 16},
       {"..........", "..####....", "..####....", "..........", "..........", ".........."}},
      {"reaching beyond the map",
       {{-5, -5}, {20, -5}, {20, 3}, {-5, 3}},
       {},
       {"##########", "##########", "##########", "..........", "..........", ".........."}},
      // Walked around twice, every inside point is crossed twice: even-odd leaves it outside.
      {"square walked twice",
       {{1, 1}, {4, 1}, {4, 4}, {1, 4}, {1, 1}, {4, 1}, {4, 4}, {1, 4}},
       {},
       {"..........", "..........", "..........", "..........", "..........", ".........."}},
      {"U, two runs in a row",
       {{0, 0}, {2, 0}, {2, 3}, {5, 3}, {5, 0}, {7, 0}, {7, 5}, {0, 5}},
       {},
       {"##...##...", "##...##...", "##...##...", "#######...", "#######...", ".........."}},
  };
  for (const auto& c : cases) EXPECT_EQ(Fill(c.contour, c.origin), c.want) << c.name;
}

TEST_F(WorkpieceContourFillTest, TwoPointsOrFewerLeaveTheMap) {
  const TMapText all(6, "##########");
  for (const auto& contour :
       {std::vector<Txy>{}, std::vector<Txy>{{1, 1}}, std::vector<Txy>{{1, 1}, {8, 4}}})
    EXPECT_EQ(Fill(contour), all) << contour.size();
}

}  // namespace
