/*
 * Checks how the feed in force at a command is found. GetFeedAtCmd goes back through the list to
 * the latest feed command; in a block after the first it stops at the block's start and takes the
 * feed of that block's snapshot. When asked, it also applies the override, which scales by the
 * milling percentage or by the loaded layer's material, depending on the mode.
 */
#include <gtest/gtest.h>

#include "document/layers/layer_table.h"
#include "support/fake_main_frame.h"
#include "tp_model_fixture.h"

namespace {

using TpModelFeed = TTpModelTest;

TEST_F(TpModelFeed, LastFeedCommandBeforeTheCommand) {
  TFakeMainFrame frame;
  XOptions.Mode = MD_MILL;
  SetStates({Snap(0, 0, G_NONE, 800, 9000), Snap(3, 30, G_NONE, 0, 0)});
  // A feed command's value reads back times ten: 50 gives 500 and 70 gives 700.
  SetCmds({TpSpecial(VCMD_FEED, 0, 50, 0), TpMove(1, 0, 0, 0), TpMove(1, 0, 0, 1),
           TpSpecial(VCMD_FEED, 0, 70, 2), TpMove(1, 0, 0, 2)});
  EXPECT_EQ(gToolpath.GetFeedAtCmd(0, false), 500);  // the feed command itself
  EXPECT_EQ(gToolpath.GetFeedAtCmd(2, false), 500);
  EXPECT_EQ(gToolpath.GetFeedAtCmd(4, false), 700);
  EXPECT_EQ(gToolpath.GetFeedAtCmd(-1, false), 0);
  EXPECT_EQ(gToolpath.GetFeedAtCmd(5, false), 0);
}

TEST_F(TpModelFeed, NoFeedCommandBeforeTheStartOfTheListGivesZero) {
  // The 800 and 9000 in block 0's snapshot stay unused: without a feed command the answer is 0.
  SetStates({Snap(0, 0, G_NONE, 800, 9000), Snap(3, 30, G_NONE, 0, 0)});
  SetCmds({TpMove(1, 0, 0, 0), TpMove(1, 0, 0, 1)});
  EXPECT_EQ(gToolpath.GetFeedAtCmd(1, false), 0);
}

// The first command of a block without a feed command before it in the block takes the
// snapshot's feed: the rapid one when the snapshot's motion is G0 or G74.
TEST_F(TpModelFeed, FirstCommandOfABlockTakesTheSnapshotsFeed) {
  TFakeMainFrame frame;
  XOptions.Mode = MD_MILL;
  struct Case {
    int motion, feed;
  };
  for (const Case& c : {Case{1, 800}, Case{0, 9000}, Case{74, 9000}, Case{G_NONE, 800}}) {
    SetStates({Snap(0, 0, G_NONE, 1, 1), Snap(1024, 5000, c.motion, 800, 9000),
               Snap(1030, 5060, G_NONE, 0, 0)});
    SetCmds({TpSpecial(VCMD_FEED, 0, 50, 0), TpMove(1, 0, 0, 1023), TpMove(1, 0, 0, 1024),
             TpMove(1, 0, 0, 1025)});
    EXPECT_EQ(gToolpath.GetFeedAtCmd(2, false), c.feed) << c.motion;
    EXPECT_EQ(gToolpath.GetFeedAtCmd(3, false), c.feed) << c.motion;
    EXPECT_EQ(gToolpath.GetFeedAtCmd(1, false), 500) << c.motion;
  }
}

TEST_F(TpModelFeed, OverrideInMilling) {
  XOptions.Mode = MD_MILL;
  XOptions.MillVOvrPercent = 150;
  XOptions.IsMillOvrFF = 0;
  EXPECT_EQ(ApplyFeedOverride(1000, false), 1500);
  EXPECT_EQ(ApplyFeedOverride(1000, true), 1000);
  XOptions.IsMillOvrFF = 1;
  EXPECT_EQ(ApplyFeedOverride(1000, true), 1500);
  XOptions.MillVOvrPercent = 5;
  // 5 percent of 1010 is 50.5, returned as the whole number 50.
  EXPECT_EQ(ApplyFeedOverride(1010, false), 50);
}

TEST_F(TpModelFeed, OverrideInEngravingIsTheLoadedLayersMaterial) {
  XOptions.Mode = MD_ENGRAVE;
  // Set to 150 to show that engraving ignores the milling percentage.
  XOptions.MillVOvrPercent = 150;
  EXPECT_EQ(ApplyFeedOverride(1000, false), 1000);  // no layer loaded: unchanged
  ResetLayers();
  TMaterial& m = gLayers->GetLyr(1).Material;
  m.VecOverride = 50;
  m.FastFeed = 0;
  gToolpath.Layer = 1;
  EXPECT_EQ(ApplyFeedOverride(1000, false), 500);
  EXPECT_EQ(ApplyFeedOverride(1000, true), 1000);
  m.FastFeed = 1;
  EXPECT_EQ(ApplyFeedOverride(1000, true), 500);
  gToolpath.Layer = -1;
  delete gLayers;
  gLayers = nullptr;
}

TEST_F(TpModelFeed, FeedAtCommandWithOverrideUsesTheCommandsRapidBit) {
  TFakeMainFrame frame;
  XOptions.Mode = MD_MILL;
  XOptions.MillVOvrPercent = 200;
  XOptions.IsMillOvrFF = 0;
  SetStates({Snap(0, 0, G_NONE, 1, 1), Snap(2, 20, G_NONE, 0, 0)});
  SetCmds({TpSpecial(VCMD_FEED, 0, 50, 0), TpMove(1, 0, 0, 0), TpMove(1, 0, 0, 1, true)});
  // 500 doubled gives 1000; the rapid move keeps its 500 because IsMillOvrFF is 0.
  EXPECT_EQ(gToolpath.GetFeedAtCmd(1, true), 1000);
  EXPECT_EQ(gToolpath.GetFeedAtCmd(2, true), 500);
}

}  // namespace
