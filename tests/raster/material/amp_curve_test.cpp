/*
 * Checks the amplitude curve of a material, which turns a few nodes into a table of 256 amplitudes
 * indexed by level. BuildTable(true) draws the table through the nodes and takes the bounds
 * SetP_A1 and SetP_Amax from entries 1 and 255; BuildTable(false) keeps the bounds and fits
 * entries 1 to 255 between them. Entry 0 stands apart and is not rescaled. The table must have
 * been made by MakeTable first, or building does nothing. The later tests cover the curve's check,
 * its lookups and the editing of its nodes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>

#include "common/units/units.h"
#include "raster/material/material.h"

namespace {

// Makes a curve from the given nodes, which must fit in AmpNodes because std::copy does not check.
// With table false the curve has no table for BuildTable to fill.
TAmpCurve Curve(std::initializer_list<TAmpNode> nodes, bool table = true) {
  TAmpCurve c;
  c.NAmpNodes = static_cast<int32_t>(nodes.size());
  std::copy(nodes.begin(), nodes.end(), c.AmpNodes.begin());
  if (table) c.MakeTable();
  return c;
}

// The valid curve that other tests start from or compare with; building with true leaves its
// bounds at 3000 and 6200.
TAmpCurve DefaultImpactCurve() {
  TAmpCurve c = Curve({{0, 1500, 0, 0}, {1, 3000, 0, 0}, {255, 6200, 0, 0}});
  c.BuildTable(true);
  return c;
}

// Starts at entry 1, because entry 0 is a separate value and takes no part in the rise.
bool NeverFalls(const TAmpTable& t) { return std::is_sorted(t.begin() + 1, t.end()); }

class AmpCurveTest : public ::testing::Test {
 protected:
  // The limits that Check applies depend on this global scale, so the cases that refuse 999 and
  // 11501 need it set before each test.
  void SetUp() override { SetAmpScale(false); }  // raw amplitudes 1000..11500
};

TEST_F(AmpCurveTest, ThreeNodesBuildAStraightTableAndItsBounds) {
  const TAmpCurve c = DefaultImpactCurve();
  const TAmpTable& t = *c.Table;
  EXPECT_EQ(t[0], 1500);
  EXPECT_EQ(t[1], 3000);
  EXPECT_EQ(t[255], 6200);
  // The division truncates: entry 2 is 3000 + 3200 / 254 = 3012, and entry 128 is 3000 + 1600 =
  // 4600.
  for (int k = 1; k <= 255; ++k) EXPECT_EQ(t[k], 3000 + 3200 * (k - 1) / 254) << k;
  EXPECT_EQ(c.SetP_A1, 3000);
  EXPECT_EQ(c.SetP_Amax, 6200);
}

TEST_F(AmpCurveTest, WithoutBoundsTheTableIsRescaledBetweenThem) {
  TAmpCurve c = DefaultImpactCurve();
  c.SetP_A1 = 2000;
  c.SetP_Amax = 4000;
  c.BuildTable(false);
  const TAmpTable& t = *c.Table;
  EXPECT_EQ(t[0], 1500);
  // Entry 128 was 4600, halfway from 3000 to 6200, so it moves to halfway between 2000 and 4000.
  // Entry 0 keeps 1500 although that is below the new lower bound.
  EXPECT_EQ(t[1], 2000);
  EXPECT_EQ(t[128], 3000);
  EXPECT_EQ(t[255], 4000);
  EXPECT_EQ(c.SetP_A1, 2000);  // the bounds stay

  // A curve that dips is rescaled, kept within the bounds, and made never to fall.
  TAmpCurve dip = Curve({{0, 0, 0, 0}, {1, 4000, 0, 0}, {128, 2000, 0, 0}, {255, 6000, 0, 0}});
  // The first build sets the bounds to 4000 and 6000, which the second then uses. The node at
  // level 128 has 2000, below the lower bound, so its stretch must be lifted.
  dip.BuildTable(true);
  dip.BuildTable(false);
  EXPECT_TRUE(NeverFalls(*dip.Table));
  EXPECT_EQ((*dip.Table)[1], 4000);
  EXPECT_EQ((*dip.Table)[255], 6000);
}

TEST_F(AmpCurveTest, BendPointsShapeTheirSegment) {
  // A bend level equal to the node's own level draws a straight segment.
  TAmpCurve straight = Curve({{0, 1500, 0, 0}, {1, 3000, 1, 9000}, {255, 6200, 0, 0}});
  // The bend value of 9000 lies far above both ends, so equality with the default table shows that
  // it is ignored.
  straight.BuildTable(true);
  EXPECT_EQ(*straight.Table, *DefaultImpactCurve().Table);

  TAmpCurve bent = Curve({{0, 0, 0, 0}, {1, 1000, 128, 4000}, {255, 5000, 0, 0}});
  bent.BuildTable(true);
  const TAmpTable& t = *bent.Table;
  EXPECT_EQ(t[1], 1000);
  EXPECT_EQ(t[128], 4000);
  EXPECT_EQ(t[255], 5000);
  // The chord from level 1 to 128 passes through 1000 + 3000 * 63 / 127 = 2488 at level 64.
  EXPECT_GT(t[64], 1000 + (4000 - 1000) * 63 / 127);  // above the chord: a bend, not a line
  EXPECT_TRUE(NeverFalls(t));

  // A bend that would overshoot is kept between the segment's end values.
  TAmpCurve over = Curve({{0, 0, 0, 0}, {1, 1000, 10, 4900}, {255, 5000, 0, 0}});
  // The bend reaches 4900 as early as level 10, so a smooth curve through it would rise past 5000
  // before the end.
  over.BuildTable(true);
  EXPECT_EQ(*std::max_element(over.Table->begin(), over.Table->end()), 5000);
  EXPECT_EQ((*over.Table)[255], 5000);
}

TEST_F(AmpCurveTest, BuildingNeverLeavesTheTable) {
  TAmpCurve none = Curve({{0, 1500, 0, 0}, {1, 3000, 0, 0}, {255, 6200, 0, 0}}, false);
  none.BuildTable(true);
  EXPECT_FALSE(none.HasTable());
  // The bounds keep their initial 0, since without a table there are no entries to take them from.
  EXPECT_EQ(none.SetP_A1, 0);

  // Node counts and levels the check would refuse: nothing outside the table is touched.
  TAmpCurve wild = Curve({{0, 7, 0, 0}, {-5, 100, 0, 0}, {300, 200, 0, 0}, {255, 300, 0, 0}});
  // The count is far beyond the nodes the curve can hold, so a build that trusted it would read
  // past AmpNodes.
  wild.NAmpNodes = 1000;
  // The -1 marks entries that were not written: entry 0 gets its node's 7, while entry 100 must
  // still hold the mark.
  wild.Table->fill(-1);
  wild.BuildTable(true);
  EXPECT_EQ((*wild.Table)[0], 7);
  EXPECT_EQ((*wild.Table)[100], -1);

  TAmpCurve one = Curve({{0, 1500, 0, 0}});
  // A single node gives entry 0 only. There is no segment to take a bound from, so the 11 must
  // survive.
  one.SetP_A1 = 11;
  one.BuildTable(true);
  EXPECT_EQ((*one.Table)[0], 1500);
  EXPECT_EQ(one.SetP_A1, 11);
  // A negative count must simply be survived; there is no result to compare.
  one.NAmpNodes = -4;
  one.BuildTable(false);

  // A curve whose own values are 0 gives the bounds' straight line.
  TAmpCurve flat = Curve({{0, 0, 0, 0}, {1, 0, 0, 0}, {255, 0, 0, 0}});
  flat.SetP_A1 = 1000;
  flat.SetP_Amax = 3540;
  flat.BuildTable(false);
  EXPECT_EQ((*flat.Table)[1], 1000);
  // The curve's own range is 0, so there is no proportion to rescale by. The line climbs 2540 over
  // 254 levels, 10 a level, and 1000 + 127 * 10 = 2270.
  EXPECT_EQ((*flat.Table)[128], 2270);
  EXPECT_EQ((*flat.Table)[255], 3540);
}

TEST_F(AmpCurveTest, CheckReportsTheFirstFailureInOrder) {
  using TEdit = void (*)(TAmpCurve&);
  struct TCase {
    const char* What;
    TEdit Edit;
    int Err;
  };
  // Each edit spoils a fresh valid curve. With both bounds bad the lower one is reported. A node
  // past the count is not looked at, and 0 is allowed in entry 0 but not in entry 1.
  const TCase cases[] = {
      {"valid", [](TAmpCurve&) {}, 0},
      {"A1 low", [](TAmpCurve& c) { c.SetP_A1 = 999; }, MT_ERR_SETP_A1},
      {"A1 and Amax bad", [](TAmpCurve& c) { c.SetP_A1 = c.SetP_Amax = 99999; }, MT_ERR_SETP_A1},
      {"Amax high", [](TAmpCurve& c) { c.SetP_Amax = 11501; }, MT_ERR_SETP_AMAX},
      {"17 nodes", [](TAmpCurve& c) { c.NAmpNodes = 17; }, MT_ERR_NAMPNODES},
      {"negative count", [](TAmpCurve& c) { c.NAmpNodes = -1; }, MT_ERR_NAMPNODES},
      {"level 256", [](TAmpCurve& c) { c.AmpNodes[2].Level = 256; }, MT_ERR_AMPNODES},
      {"value 50001", [](TAmpCurve& c) { c.AmpNodes[1].Value = 50001; }, MT_ERR_AMPNODES},
      {"bend level", [](TAmpCurve& c) { c.AmpNodes[0].BendLevel = -1; }, MT_ERR_AMPNODES},
      {"bend value", [](TAmpCurve& c) { c.AmpNodes[1].BendValue = -1; }, MT_ERR_AMPNODES},
      {"unused node", [](TAmpCurve& c) { c.AmpNodes[3].Level = -9; }, 0},
      {"entry 0 off", [](TAmpCurve& c) { (*c.Table)[0] = 0; }, 0},
      {"entry 0 low", [](TAmpCurve& c) { (*c.Table)[0] = 999; }, MT_ERR_CHECK_TABLE},
      {"entry 1 zero", [](TAmpCurve& c) { (*c.Table)[1] = 0; }, MT_ERR_CHECK_TABLE},
      {"entry 255 high", [](TAmpCurve& c) { (*c.Table)[255] = 11501; }, MT_ERR_CHECK_TABLE},
      {"no table", [](TAmpCurve& c) { c.DropTable(); }, 0},
  };
  for (const TCase& c : cases) {
    TAmpCurve curve = DefaultImpactCurve();
    c.Edit(curve);
    int err = 0;
    EXPECT_EQ(curve.Check(err), c.Err == 0) << c.What;
    EXPECT_EQ(err, c.Err) << c.What;
  }
  // A code already set is kept.
  TAmpCurve bad = DefaultImpactCurve();
  bad.SetP_A1 = 0;
  // When one err passes through several checks, the first failure is the one that stays; the
  // result is still false.
  int err = MT_ERR_CPSTEP;
  EXPECT_FALSE(bad.Check(err));
  EXPECT_EQ(err, MT_ERR_CPSTEP);
}

TEST_F(AmpCurveTest, FindingNodesAndSegments) {
  const TAmpCurve c = Curve({{0, 0, 0, 0}, {1, 10, 60, 20}, {100, 30, 0, 0}, {255, 40, 0, 0}});
  struct TCase {
    int Level, Node, IsBend;
  };
  for (const TCase& k : {TCase{0, 0, 0},
                         {1, 1, 0},
                         {60, 1, 1},
                         {100, 2, 0},
                         {255, 3, 0},
                         {50, -1, -7},
                         {256, -1, -7},
                         {-1, -1, -7}}) {
    // The -7 is a mark: it must still be there when no node is found, as FindNode writes isBend
    // only for a match.
    int isBend = -7;
    EXPECT_EQ(c.FindNode(k.Level, isBend), k.Node) << k.Level;
    EXPECT_EQ(isBend, k.IsBend) << k.Level;
  }
  // A segment bears the index of its left node and includes its right end but not its left: level
  // 100 belongs to segment 1 and 101 to segment 2. Levels 0 and 1 lie in none.
  for (auto [level, segment] :
       {std::pair{0, -1}, {1, -1}, {2, 1}, {99, 1}, {100, 1}, {101, 2}, {255, 2}, {256, -1}}) {
    EXPECT_EQ(c.FindSegment(level), segment) << level;
  }
}

TEST_F(AmpCurveTest, InsertingAndDeletingNodes) {
  TAmpCurve c = Curve({{0, 0, 0, 0}, {1, 10, 0, 0}, {255, 40, 0, 0}});
  // InsertNode returns the index where the node now stands; 128 goes before 255, which moves up to
  // index 3.
  EXPECT_EQ(c.InsertNode({128, 25, 0, 0}), 2);
  EXPECT_EQ(c.NAmpNodes, 4);
  EXPECT_EQ(c.AmpNodes[3].Level, 255);
  EXPECT_EQ(c.InsertNode({128, 26, 0, 0}), 2);  // the same level replaces
  EXPECT_EQ(c.NAmpNodes, 4);
  EXPECT_EQ(c.AmpNodes[2].Value, 26);
  // Each node breaks one limit, of level or of value, by one step.
  for (const TAmpNode& refused : {TAmpNode{256, 1, 0, 0}, TAmpNode{-1, 1, 0, 0},
                                  TAmpNode{50, 50001, 0, 0}, TAmpNode{50, -1, 0, 0}})
    EXPECT_EQ(c.InsertNode(refused), -1) << refused.Level << " " << refused.Value;
  TAmpCurve high = Curve({{0, 0, 0, 0}, {1, 10, 0, 0}, {200, 40, 0, 0}});
  EXPECT_EQ(high.InsertNode({201, 50, 0, 0}), -1);  // above every node
  EXPECT_EQ(high.NAmpNodes, 3);

  // Levels 2 to 13 fill the 12 free places. All lie below 128, so that node moves from index 2 to
  // 14.
  for (int level = 2; c.NAmpNodes < MAX_AMP_NODES; ++level)
    ASSERT_GE(c.InsertNode({level, 5, 0, 0}), 0);
  EXPECT_EQ(c.InsertNode({200, 5, 0, 0}), -1);       // full
  EXPECT_EQ(c.InsertNode({128, 27, 0, 0}), 2 + 12);  // replacing still works when full

  // The curve now has 16 nodes, so 16 is the first index past the end.
  EXPECT_FALSE(c.DeleteNode(16));
  EXPECT_FALSE(c.DeleteNode(-1));
  ASSERT_TRUE(c.DeleteNode(1));
  EXPECT_EQ(c.NAmpNodes, 15);
  EXPECT_EQ(c.AmpNodes[1].Level, 2);
  EXPECT_EQ(c.AmpNodes[14].Level, 255);
  // The nodes above the deleted one move down by one, and the place freed at the end goes back to
  // default values.
  EXPECT_EQ(c.AmpNodes[15], TAmpNode{});
}

}  // namespace
