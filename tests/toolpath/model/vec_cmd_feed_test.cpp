/*
 * Checks two questions a single command answers about itself: whether it does nothing, and what
 * feed a feed command stands for. The feed depends on global state as well as on the command,
 * namely the main frame, the mode in XOptions and the layer the toolpath belongs to, so the tests
 * set these up around commands built by hand.
 */
#include <gtest/gtest.h>

#include "document/layers/layer_table.h"
#include "support/fake_main_frame.h"
#include "support/options_guard.h"
#include "toolpath/model/toolpath.h"
#include "tp_model_fixture.h"

namespace {

// A special command other than the line marker is not null even with parameter and value 0.
TEST(TpModelVecCmd, NullIsALineMarkerOrAMoveOfNoSteps) {
  EXPECT_TRUE(TpSpecial(VCMD_LINE, 0, 0, 3).IsNull());
  EXPECT_TRUE(TpMove(0, 0, 0, 3).IsNull());
  EXPECT_FALSE(TpMove(1, 0, 0, 3).IsNull());
  EXPECT_FALSE(TpMove(0, -1, 0, 3).IsNull());
  EXPECT_FALSE(TpMove(0, 0, 2, 3).IsNull());
  for (int code : {VCMD_M0, VCMD_M30, VCMD_FEED, VCMD_DWELL, VCMD_Z_UP})
    EXPECT_FALSE(TpSpecial(code, 0, 0, 3).IsNull()) << code;
}

TEST(TpModelVecCmd, FeedWithoutMainFrameIsFixed) {
  EXPECT_EQ(TpSpecial(VCMD_FEED, 0, 55, 0).GetFeed(), 10000);
  EXPECT_EQ(TpSpecial(VCMD_FEED, 1, 55, 0).GetFeed(), 10000);
}

TEST(TpModelVecCmd, FeedByModeAndRapidBit) {
  TOptionsGuard options;
  TFakeMainFrame frame;
  XOptions.MillVFast = 30000;
  XOptions.MillV = 1500;
  struct Case {
    int mode, param, value, feed;
  };
  // A plain feed value is multiplied by ten, so 55 gives 550. 65535 is stored in the signed Dy as
  // -1 and must still be read as 65535.
  const Case cases[] = {
      {MD_MILL, 1, 55, 30000},     // rapid: the configured rapid feed
      {MD_MILL, 0, 55, 550},       // tens of micrometres per second
      {MD_MILL, 0, 0, 1},          // never 0
      {MD_MILL, 0, 65535, 655350}, // the value is unsigned
      {MD_SURF, 0, 12, 120},
      {MD_ENGRAVE, 0, 55, 1500},   // no loaded layer: the milling feed
      {MD_ENGRAVE, 1, 55, 30000},
  };
  for (const Case& c : cases) {
    XOptions.Mode = c.mode;
    EXPECT_EQ(TpSpecial(VCMD_FEED, c.param, c.value, 0).GetFeed(), c.feed)
        << c.mode << " " << c.param << " " << c.value;
  }
  // The lower limit of 1 holds for the configured milling feed too.
  XOptions.Mode = MD_ENGRAVE;
  XOptions.MillV = 0;
  EXPECT_EQ(TpSpecial(VCMD_FEED, 0, 55, 0).GetFeed(), 1);
}

TEST(TpModelVecCmd, FeedInEngravingIsTheLoadedLayersMaterial) {
  TOptionsGuard options;
  TFakeMainFrame frame;
  ResetLayers();
  XOptions.Mode = MD_ENGRAVE;
  gLayers->GetLyr(2).Material.VecFeed = 4321;
  gToolpath.Layer = 2;
  EXPECT_EQ(TpSpecial(VCMD_FEED, 0, 55, 0).GetFeed(), 4321);
  // This test has no toolpath fixture to reset after it, so it undoes its own globals; the layer
  // goes back to -1 before the table it points into is freed.
  gToolpath.Layer = -1;
  delete gLayers;
  gLayers = nullptr;
}

}  // namespace
