/*
 * Checks the arithmetic behind one click of an arrow on the tones panel: the jump of the tone
 * level, the next amplitude of a curve, and the coarse feed step. Each test runs a table of inputs
 * with the expected result through one function, and the row's text or inputs name a failing case.
 * The amplitude test first sets the global amplitude scale, because its rows are written against
 * that scale's limits.
 */
#include "materials/tones/tones_spin.h"

#include <gtest/gtest.h>

#include "common/units/units.h"
#include "materials/tones/tone_level_jump.h"
#include "raster/material/material.h"

namespace {

// Nodes at 0, 1, 80 (bend at 120) and 255.
TAmpCurve NodeCurve() {
  TAmpCurve c;
  c.NAmpNodes = 4;
  c.AmpNodes[0] = {0, 0, 0, 0};
  c.AmpNodes[1] = {1, 1500, 0, 0};
  // The last two numbers put a bend at level 120, a stop of its own: up from 80 gives 120, not
  // 255. Zeros there add no stop, so up from 1 goes straight to 80.
  c.AmpNodes[2] = {80, 4000, 120, 6000};
  c.AmpNodes[3] = {255, 11000, 0, 0};
  return c;
}

TEST(ToneLevelJump, StepsAndCtrlJumps) {
  const TAmpCurve c = NodeCurve();
  struct TCase {
    const char* What;
    // A negative Delta raises the level, so 10 with -1 gives 11. The result is held to 0..255: 254
    // with -5 would be 259 and becomes 255.
    int Level, Delta;
    // Ctrl with Nodes false stops at 0, 1 and 255; with Nodes true it stops at the curve's nodes
    // and bends. RareOff takes away stop 0, so level 1 stays at 1 on a downward jump.
    bool Ctrl, Nodes, RareOff;
    int Expected;
  };
  const TCase cases[] = {
      {"one up", 10, -1, false, false, false, 11},
      {"one down", 10, 1, false, false, false, 9},
      {"kept within 0", 0, 3, false, false, false, 0},
      {"kept within 255", 254, -5, false, false, false, 255},
      {"typed beyond the range", 400, 0, false, false, false, 255},
      {"Ctrl without a step moves nothing", 10, 0, true, false, false, 10},
      {"handles: up from 0 to 1", 0, -1, true, false, false, 1},
      {"handles: up to 255", 1, -1, true, false, false, 255},
      {"handles: up from 200", 200, -1, true, false, false, 255},
      {"handles: down to 1", 200, 1, true, false, false, 1},
      {"handles: down from 1 to 0", 1, 1, true, false, false, 0},
      {"handles: level 0 is off", 1, 1, true, false, true, 1},
      {"handles: 0 stays", 0, 1, true, false, false, 0},
      {"nodes: up to the next node", 1, -1, true, true, false, 80},
      {"nodes: up to the bend", 80, -1, true, true, false, 120},
      {"nodes: up past the last", 255, -1, true, true, false, 255},
      {"nodes: up from between", 100, -1, true, true, false, 120},
      {"nodes: down to the node before", 120, 1, true, true, false, 80},
      {"nodes: down from between", 100, 1, true, true, false, 80},
      {"nodes: down to node 0", 1, 1, true, true, false, 0},
      {"nodes: node 0 is off", 1, 1, true, true, true, 1},
      {"nodes: up from 0 when level 0 is off", 0, -1, true, true, true, 1},
  };
  for (const TCase& t : cases)
    EXPECT_EQ(JumpToneLevel(t.Level, t.Delta, t.Ctrl, t.Nodes, c, t.RareOff), t.Expected) << t.What;
}

TEST(SpinRules, CurveValueOfOneClick) {
  // The scale has to be set before its limits are read. The assertion ends the test if the lowest
  // value is not 1000, since the rows below count on it.
  SetAmpScale(false);
  ASSERT_EQ(gAmpScale.RawMin, 1000);
  const int max = gAmpScale.RawMax;
  struct TCase {
    const char* What;
    int Raw, Level;
    bool Up, Ctrl;
    int Expected;
  };
  // Only level 0 has a value under the lowest one: 1000 goes down to 0 there, but stays 1000 at
  // level 1. The grid is 100, or 10 with Ctrl, and a multiple within 5 counts as already reached:
  // 1596 goes up to 1700, and 1503 with Ctrl goes down to 1490.
  const TCase cases[] = {
      {"level 0: from no dot to the lowest value", 0, 0, true, false, 1000},
      {"level 0: from the lowest value to no dot", 1000, 0, false, false, 0},
      {"level 0: no dot stays", 0, 0, false, false, 0},
      {"level 0: above the lowest", 1500, 0, true, false, 1600},
      {"the next multiple of 100", 1550, 1, true, false, 1600},
      {"within 5 of a multiple: the one after", 1596, 1, true, false, 1700},
      {"down", 1550, 1, false, false, 1500},
      {"down from a multiple", 1500, 1, false, false, 1400},
      {"Ctrl: by 10", 1500, 1, true, true, 1510},
      {"Ctrl: down by 10", 1503, 1, false, true, 1490},
      {"not below the lowest value", 1000, 1, false, false, 1000},
      {"not above the highest", max, 255, true, false, max},
  };
  for (const TCase& t : cases)
    EXPECT_EQ(SpinCurveRaw(t.Raw, t.Level, t.Up, t.Ctrl), t.Expected) << t.What;
}

TEST(SpinRules, FeedWithCtrl) {
  struct TCase {
    int Feed;
    bool Up;
    int Expected;
  };
  // The results are multiples of 200, but not always the nearest in that direction. Each row fits
  // this arithmetic: cut to whole hundreds, move by 200, then go on to a multiple of 200. So 1190
  // down is 1100, 900, 800.
  const TCase cases[] = {
      {1234, true, 1400}, {1350, true, 1600}, {1400, true, 1600}, {1234, false, 1000},
      {1050, false, 800}, {1000, false, 800}, {1190, false, 800}, {850, false, 600},
  };
  for (const TCase& t : cases)
    EXPECT_EQ(SpinFeedCoarse(t.Feed, t.Up), t.Expected) << t.Feed << " " << t.Up;
}

}  // namespace
