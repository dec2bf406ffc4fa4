/*
 * Checks the starting values of the program state and of a line's words, and the state's flag
 * bits. Init takes the feed from one of three places: a fixed value without a main frame, the
 * milling options with one, or the loaded layer's material in engraving. UpdateFlags derives the
 * flags from the mode fields, so it has to run after they change.
 */
#include "toolpath/model/g_state.h"

#include <gtest/gtest.h>

#include <climits>

#include "document/layers/layer_table.h"
#include "support/fake_main_frame.h"
#include "support/options_guard.h"
#include "toolpath/model/toolpath.h"

namespace {

TEST(TpModelGState, InitWithoutMainFrameTakesTheFixedFeeds) {
  // The fields get other values first, so the checks prove that Init resets them.
  TGState s;
  s.Line = 7;
  s.Pos[1] = 5;
  s.Plane = 18;
  s.Spindle = 'C';
  s.Coolant = 1;
  s.Flags = 15;
  s.Init();
  EXPECT_EQ(s.Line, 0);
  EXPECT_EQ(s.Offset, 0);
  EXPECT_EQ(s.Motion, INT_MAX);
  EXPECT_EQ(s.Pos[1], 0);
  EXPECT_EQ(s.Plane, 17);
  EXPECT_EQ(s.Feed, 10000);
  EXPECT_EQ(s.FastFeed, 10000);
  EXPECT_EQ(s.Spindle, 'E');
  EXPECT_EQ(s.Speed, INT_MAX);
  EXPECT_EQ(s.Coolant, 0);
  EXPECT_EQ(s.Flags, 0);
}

TEST(TpModelGState, InitTakesTheMillingFeedsOrTheLoadedLayersFeed) {
  TOptionsGuard options;
  TFakeMainFrame frame;
  XOptions.MillV = 2500;
  XOptions.MillVFast = 40000;
  XOptions.Mode = MD_MILL;
  TGState s;
  s.Init();
  EXPECT_EQ(s.Feed, 2500);
  EXPECT_EQ(s.FastFeed, 40000);

  // In engraving the vector layer's material gives the feed.
  ResetLayers();
  gLayers->GetLyr(3).Material.VecFeed = 777;
  XOptions.Mode = MD_ENGRAVE;
  gToolpath.Layer = 3;
  s.Init();
  EXPECT_EQ(s.Feed, 777);
  EXPECT_EQ(s.FastFeed, 40000);
  // Without a loaded layer, engraving falls back to the milling feed too.
  gToolpath.Layer = -1;
  s.Init();
  EXPECT_EQ(s.Feed, 2500);
  delete gLayers;
  gLayers = nullptr;
}

TEST(TpModelGState, FlagsFollowTheModes) {
  struct Case {
    int incremental, inch, spindle, coolant, flags;
  };
  // The bits add up: incremental 1, inch 2, spindle 'C' or 'D' 4, coolant 8, together 15.
  const Case cases[] = {{0, 0, 'E', 0, 0},  {1, 0, 'E', 0, 1}, {0, 1, 'E', 0, 2},
                        {0, 0, 'C', 0, 4},  {0, 0, 'D', 0, 4}, {0, 0, 'E', 1, 8},
                        {1, 1, 'C', 1, 15}};
  for (const Case& c : cases) {
    TGState s;
    s.Incremental = c.incremental;
    s.Inch = c.inch;
    s.Spindle = c.spindle;
    s.Coolant = c.coolant;
    // The 99 must vanish: the flags are rebuilt, not merged into the old ones.
    s.Flags = 99;
    s.UpdateFlags();
    EXPECT_EQ(s.Flags, c.flags) << c.incremental << c.inch << c.spindle << c.coolant;
  }
}

TEST(TpModelGState, WordsStartAbsentWithTextAndFlagsZero) {
  TGWords w;
  for (int32_t& v : w.W) v = 5;
  InitGWords(w);
  EXPECT_EQ(w.W[GW_TEXT], 0);
  EXPECT_EQ(w.W[GW_FLAGS], 0);
  for (int i = GW_MOTION; i < GW_FLAGS; ++i) EXPECT_EQ(w.W[i], INT_MAX) << i;
}

}  // namespace
