// The profile of a stretch: points of equal X merged, heights and depths filled in between,
// the pass count, and points too close in X thinned out.

#include "toolpath/deep_dive/pass_correction_profile.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// UpperZ is left 0 here, and Reference leaves Y and FinalZ 0. Those zeros are blanks for the merge
// and the fill to replace, not heights.
TXZ01 Vertex(int32_t x, int32_t finalZ, int32_t y = 0) { return TXZ01{x, y, 0, finalZ, 1}; }
TXZ01 Reference(int32_t x, int32_t upperZ) { return TXZ01{x, 0, upperZ, 0, 0}; }

// Compares all five fields, so a blank left unfilled counts as a difference. The bool does not
// tell which point differs; the trace names the case.
bool SamePoints(const std::vector<TXZ01>& a, const std::vector<TXZ01>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (a[i].X != b[i].X || a[i].Y != b[i].Y || a[i].UpperZ != b[i].UpperZ ||
        a[i].FinalZ != b[i].FinalZ || a[i].Vertex != b[i].Vertex)
      return false;
  }
  return true;
}

TEST(PassCorrectionProfile, PointsOfEqualXBecomeOne) {
  struct TCase {
    const char* Name;
    std::vector<TXZ01> In, Out;
  };
  // Where a vertex and a reference point meet, the result takes Y, FinalZ and the vertex mark from
  // the one and UpperZ from the other, whichever comes first. Of two alike, the lower Z stays.
  const TCase cases[] = {
      {"a vertex and a reference point",
       {Vertex(100, -900, 7), Reference(100, -400)},
       {TXZ01{100, 7, -400, -900, 1}}},
      {"a reference point and a vertex",
       {Reference(100, -400), Vertex(100, -900, 7)},
       {TXZ01{100, 7, -400, -900, 1}}},
      {"two vertices: the deeper", {Vertex(100, -900), Vertex(100, -950)}, {Vertex(100, -950)}},
      {"two reference points: the lower",
       {Reference(100, -300), Reference(100, -400)},
       {Reference(100, -400)}},
      {"sorted by X first",
       {Vertex(300, -1), Reference(100, -2), Vertex(200, -3)},
       {Reference(100, -2), Vertex(200, -3), Vertex(300, -1)}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    std::vector<TXZ01> points = c.In;
    MergeProfile(points);
    EXPECT_TRUE(SamePoints(c.Out, points));
  }
}

TEST(PassCorrectionProfile, HeightsAndDepthsAreFilledBetweenTheirNeighbours) {
  std::vector<TXZ01> points = {Vertex(0, -500, 0), Reference(5000, -300), Vertex(10000, -2000, 100),
                               Reference(15000, -300), Vertex(20000, -500, 200)};
  // The point at 5000 lies halfway between the vertices at 0 and 10000, so its Y is 50 and its
  // depth (-500 - 2000) / 2 = -1250. The vertex at 10000 takes -300 from the reference points on
  // both sides. The end vertices have a reference point on one side only, and their height is
  // their own depth.
  ASSERT_TRUE(FillProfile(points));
  const std::vector<TXZ01> expected = {TXZ01{0, 0, -500, -500, 1}, TXZ01{5000, 50, -300, -1250, 0},
                                       TXZ01{10000, 100, -300, -2000, 1},
                                       TXZ01{15000, 150, -300, -1250, 0},
                                       TXZ01{20000, 200, -500, -500, 1}};
  EXPECT_TRUE(SamePoints(expected, points));
  // A neighbour line below the final depth: the height is the final depth.
  std::vector<TXZ01> low = {Vertex(0, -500), Reference(5000, -900), Vertex(10000, -600)};
  ASSERT_TRUE(FillProfile(low));
  EXPECT_EQ(-550, low[1].FinalZ);
  EXPECT_EQ(-550, low[1].UpperZ);
}

TEST(PassCorrectionProfile, PassCountKeepsEachStepWithinTheLimit) {
  struct TCase {
    int32_t Below;
    int Step;
    int Passes;
  };
  // The counts fit whole steps plus one, raised to an odd number and at least 3: 2600 / 900 gives
  // 2 + 1 = 3, while 2700 / 900 gives 3 + 1 = 4, hence 5. 170000 still gives 189 passes; 189500
  // would need 211 and is refused with -1.
  const TCase cases[] = {{0, 900, 3},    {1950, 900, 3},    {3500, 900, 5},    {2600, 900, 3},
                         {2700, 900, 5}, {189500, 900, -1}, {170000, 900, 189}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Below);
    // Only the middle point has material between UpperZ and FinalZ, so the largest gap decides the
    // count.
    const std::vector<TXZ01> points = {TXZ01{0, 0, -500, -500, 1},
                                       TXZ01{10, 0, -500, -500 - c.Below, 1},
                                       TXZ01{20, 0, -500, -500, 1}};
    EXPECT_EQ(c.Passes, ProfilePassCount(points, c.Step));
  }
}

TEST(PassCorrectionProfile, PointsCloserThan25MicrometresGo) {
  struct TCase {
    const char* Name;
    std::vector<TXZ01> In, Out;
  };
  // Both ends of the profile stay, even when a vertex must go for it: 124 - 100 = 24 drops the
  // vertex at 100. Inside, the reference point gives way to the vertex on either side. The limit
  // itself, 25, is far enough.
  const TCase cases[] = {
      {"the second of the first two",
       {Vertex(0, -1), Vertex(20, -2), Vertex(100, -3)},
       {Vertex(0, -1), Vertex(100, -3)}},
      {"a reference point after a vertex",
       {Vertex(0, -1), Vertex(100, -2), Reference(110, -5), Vertex(200, -3)},
       {Vertex(0, -1), Vertex(100, -2), Vertex(200, -3)}},
      {"a reference point before a vertex",
       {Vertex(0, -1), Reference(100, -5), Vertex(110, -2), Vertex(200, -3)},
       {Vertex(0, -1), Vertex(110, -2), Vertex(200, -3)}},
      {"the one before the last",
       {Vertex(0, -1), Vertex(100, -2), Vertex(124, -3)},
       {Vertex(0, -1), Vertex(124, -3)}},
      {"25 apart stay", {Vertex(0, -1), Vertex(25, -2)}, {Vertex(0, -1), Vertex(25, -2)}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    std::vector<TXZ01> points = c.In;
    ThinProfile(points);
    EXPECT_TRUE(SamePoints(c.Out, points));
  }
}

}  // namespace
