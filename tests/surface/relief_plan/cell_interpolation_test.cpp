// The flatness test of a void cell: its neighbours, their average and the angle between the
// normals of the four triangles round it.

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "plan_grid.h"
#include "surface/relief_plan/cell_interpolation.h"

// The sum is divided by the number of non-zero values and the fraction dropped: -7 / 2 gives -3
// and -46 / 4 gives -11. Four voids give 0, with no division by a count of zero.
TEST(CellInterpolation, AverageTakesOnlyNonZeroValuesTowardZero) {
  EXPECT_EQ(AverageOfFour({-3, -4, 0, 0}), -3);
  EXPECT_EQ(AverageOfFour({-10, -11, -12, -13}), -11);
  EXPECT_EQ(AverageOfFour({0, 0, 0, 0}), 0);
}

// The straight neighbours come in the order top, right, bottom, left. The stored 6 reads as -6 and
// the masked -4 as 0, so the centre is (-8 - 6) / 2 = -7.
TEST(CellInterpolation, NeighboursAreReadAsTheirHeightsWithMaskedAndOutsideZero) {
  TPlanGrid grid(5, 5);
  TRelief& g = grid.Rel;
  g.Height(2, 0) = -8;  // top
  g.Height(4, 2) = 6;   // right, interpolated
  g.Height(0, 2) = -4;  // left, masked
  g.MaskAt(0, 2) = RM_OUTSIDE;
  const TNeighbours n = CollectNeighbours(g, 2, 2, 2, false);
  EXPECT_EQ(n.Points[0].Z, -8);
  EXPECT_EQ(n.Points[1].Z, -6);
  EXPECT_EQ(n.Points[2].Z, 0);
  EXPECT_EQ(n.Points[3].Z, 0);
  EXPECT_EQ(n.NonZero, 2);
  EXPECT_EQ(n.Interpolated, 1);
  EXPECT_EQ(n.Centre.Z, -7);
  // From a corner, three of the diagonal neighbours lie beyond the grid and count as zero; the
  // fourth is the void at 1,1.
  const TNeighbours corner = CollectNeighbours(g, 0, 0, 1, true);
  EXPECT_EQ(corner.NonZero, 0);
  EXPECT_EQ(corner.Points[3].Col, 1);
  EXPECT_EQ(corner.Points[3].Row, 1);
}

// An angle above 90 degrees is taken as 180 less the angle, and a normal's length plays no part.
// Fewer than two normals, a zero one or an opposite pair give no angle.
TEST(CellInterpolation, LargestAngleIsFoldedAndDegenerateNormalsFail) {
  struct TCase {
    std::vector<TNormal> Normals;
    bool Ok;
    double Angle;
  };
  const TCase cases[] = {
      {{{0, 0, 1}, {0, 0, 1}}, true, 0},
      {{{0, 0, 1}, {0, 1, 1}, {0, 0, 2}}, true, 45},
      {{{0, 0, 1}, {0, 1, -1}}, true, 45},  // 135 folds to 45
      {{{0, 0, 1}, {1, 0, 0}}, true, 90},
      {{{0, 0, 1}, {0, 0, -1}}, false, 0},  // opposite
      {{{0, 0, 1}, {0, 0, 0}}, false, 0},   // zero length
      {{{0, 0, 1}}, false, 0},              // one normal
  };
  for (const TCase& c : cases) {
    const auto angle = MaxNormalAngle(c.Normals);
    ASSERT_EQ(angle.has_value(), c.Ok);
    if (c.Ok) {
      EXPECT_NEAR(*angle, c.Angle, 1e-9);
    }
  }
}

// The centre takes the average, -50, so all four triangles are level. Their normals must also
// point the same way, up, or opposite pairs would fail the angle test.
TEST(CellInterpolation, FlatNeighboursGiveParallelNormalsRoundTheCell) {
  TPlanGrid grid(3, 3);
  TRelief& g = grid.Rel;
  for (auto [c, r] : {std::pair{1, 0}, {2, 1}, {0, 1}, {1, 2}}) g.Height(c, r) = -50;
  std::array<TNormal, 4> normals;
  const TNeighbours n = CollectNeighbours(g, 1, 1, 1, false);
  ASSERT_EQ(CollectNormals(n, normals), 4);
  for (const TNormal& v : normals) {
    EXPECT_EQ(v[0], 0);
    EXPECT_EQ(v[1], 0);
    EXPECT_GT(v[2], 0);
  }
}
