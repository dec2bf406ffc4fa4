/*
 * Checks how the tone graph converts levels and raw values to pixels and back, then the ticks,
 * labels and bands placed with those conversions. Most tests share the fixture's geometry G() and
 * state positions relative to its edges, while tests of other heights build their own from a
 * background rectangle. X and Y go from value to pixel; Level and Raw go back and clamp positions
 * outside the graph.
 */
#include "materials/graph/graph_geometry.h"

#include <gtest/gtest.h>

#include "materials/graph/graph_axes.h"
#include "materials/tone_graph_env.h"

namespace {

using GraphGeometry = TToneGraphTest;

TEST_F(GraphGeometry, GraphLiesInsideTheBackgroundPastTheLabels) {
  EXPECT_EQ(G().Graph, (TRect{kLeft, kTop, kRight, kBottom}));
  EXPECT_EQ(G().Indicator(), (TRect{kLeft + 2, kBottom + 3, kLeft + 14, kBottom + 7}));
}

TEST_F(GraphGeometry, LevelsOnAGraph272Wide) {
  // Level 0 has a place of its own at offset 8, apart from the run of one pixel per level that
  // starts with level 1 at offset 17. Offset 16 therefore still reads as level 0.
  EXPECT_EQ(G().X(0), kLeft + 8);
  for (const int v : {1, 2, 100, 254, 255}) {
    EXPECT_EQ(G().X(v), kLeft + 16 + v) << v;
    EXPECT_EQ(G().Level(G().X(v)), v) << v;
  }
  EXPECT_EQ(G().Level(kLeft + 16), 0);
  EXPECT_EQ(G().Level(kLeft + 8), 0);
  EXPECT_EQ(G().Level(kLeft - 30), 0);
}

TEST_F(GraphGeometry, RawValuesAndRows) {
  struct Case {
    int raw, y;
  } cases[] = {{1000, kBottom}, {11000, kTop}, {6000, kBottom - 100}, {0, kBottom}, {20000, kTop}};
  for (const Case& c : cases) EXPECT_EQ(G().Y(c.raw), c.y) << c.raw;

  EXPECT_EQ(G().Raw(kBottom - 100, false, false), 6000);
  EXPECT_EQ(G().Raw(kTop - 50, false, false), 11000);  // above the graph: its top
  // Snapping truncates to the step, 100 raw for this height.
  EXPECT_EQ(G().SnapStep, 100);
  // The 200 pixels span raw 1000 to 11000, so one pixel is 50 raw: 1000 + 43 * 50 = 3150, which
  // snaps down to 3100.
  EXPECT_EQ(G().Raw(kBottom - 43, false, false), 3150);
  EXPECT_EQ(G().Raw(kBottom - 43, true, false), 3100);
  // The raw minimum may stand for 0.
  EXPECT_EQ(G().Raw(kBottom + 5, false, false), 1000);
  // With the last argument set, only the minimum itself turns into 0; one pixel higher already
  // gives 1050.
  EXPECT_EQ(G().Raw(kBottom + 5, false, true), 0);
  EXPECT_EQ(G().Raw(kBottom - 1, false, true), 1050);
}

TEST_F(GraphGeometry, SnapStepFollowsTheRawValueOfOnePixel) {
  struct Case {
    // Over a range of 10000 raw, 60 pixels give about 167 raw each and take step 200; 40 pixels
    // give 250 and take 500. At 10 pixels one pixel is 1000 raw, yet the step stays at 500.
    int height, step;
  } cases[] = {{200, 100}, {60, 200}, {40, 500}, {21, 500}, {10, 500}};
  for (const Case& c : cases) {
    TGraphGeometry g = TGraphGeometry::FromBackground({0, 0, 305, c.height + 3 + 18}, 28, 12, 2);
    g.RecalcSnapStep();
    EXPECT_EQ(g.SnapStep, c.step) << c.height;
  }
}

TEST_F(GraphGeometry, LevelAxisTicksLabelsAndSwatches) {
  const TGraphAxes a = ComputeGraphAxes(G(), 12, false);
  ASSERT_EQ(a.Ticks.size(), 17u);
  EXPECT_EQ(a.Ticks[0].Level, 1);
  EXPECT_EQ(a.Ticks[1].Level, 15);
  EXPECT_EQ(a.Ticks[16].Level, 255);
  std::vector<std::string> labels;
  for (const TLevelTick& t : a.Ticks)
    if (t.Labelled) labels.push_back(t.Text);
  // A label is its tick's level plus one, on every second tick: level 1 reads "2", level 255 reads
  // "256".
  EXPECT_EQ(labels,
            (std::vector<std::string>{"2", "32", "64", "96", "128", "160", "192", "224", "256"}));
  ASSERT_EQ(a.Swatches.size(), 16u);
  EXPECT_EQ(a.Swatches[0].X0, G().X(1));
  EXPECT_EQ(a.Swatches[0].X1, G().X(15));
  // The grey is one below the level at the swatch's right edge: 15 gives 14, 255 gives 254.
  EXPECT_EQ(a.Swatches[0].Grey, 14);
  EXPECT_EQ(a.Swatches[15].Grey, 254);
}

TEST_F(GraphGeometry, ValueAxisLabelStepLeavesTwoTextHeights) {
  // 20 pixels per 1000 raw: 2000 is the first step of at least 24 pixels.
  TGraphAxes a = ComputeGraphAxes(G(), 12, false);
  EXPECT_EQ(a.LabelStep, 2000);
  EXPECT_EQ(a.GridStep, 1000);
  std::vector<std::string> labels;
  for (const TValueRow& r : a.Rows) {
    EXPECT_TRUE(r.Grid || r.Labelled);
    EXPECT_LT(r.Y, kBottom + 1);
    EXPECT_GT(r.Y, kTop);
    if (r.Labelled) labels.push_back(r.Text);
  }
  // 0 and 1.0 sit on the bottom edge, where a label does not fit; 11000 is the top.
  EXPECT_EQ(labels, (std::vector<std::string>{"2.0", "4.0", "6.0", "8.0", "10.0"}));

  // Too short for any step: grid lines every 50 raw and no labels.
  const TGraphGeometry low = TGraphGeometry::FromBackground({0, 0, 305, 20 + 3 + 18}, 28, 12, 2);
  // At 20 pixels the 24 needed between labels would be 12000 raw, more than the whole range.
  a = ComputeGraphAxes(low, 12, false);
  EXPECT_EQ(a.LabelStep, 0);
  EXPECT_EQ(a.GridStep, 50);
  for (const TValueRow& r : a.Rows) EXPECT_FALSE(r.Labelled);
}

TEST_F(GraphGeometry, ToneBandsOfTheSelectedGroups) {
  // Each mask bit selects a group of four levels, and the second mask continues at group 32. Bits
  // 0 and 2 give levels 1 to 4 and from 8; its top bit is group 63, from 252 to the graph's right
  // edge.
  const std::vector<TToneBand> bands = ComputeToneBands(G(), 0x1u | 0x4u, 0x80000000u);
  ASSERT_EQ(bands.size(), 3u);
  EXPECT_EQ(bands[0].X0, G().X(1));  // group 0 starts at level 1
  EXPECT_EQ(bands[0].X1, G().X(4));
  EXPECT_EQ(bands[1].X0, G().X(8));
  EXPECT_EQ(bands[2].X0, G().X(252));
  EXPECT_EQ(bands[2].X1, kRight);
}

}  // namespace
