/*
 * Checks the stone view's noise field and the step that applies edited options to the global
 * XOptions. ApplyStoneViewSettings compares the edited record with XOptions, stores the new values
 * there and reports what changed, so a second call is measured against the first. A new grain
 * strength also restarts the preview, unless the workpiece layout is shown.
 */
#include "views/settings/stone_view_settings.h"

#include <gtest/gtest.h>

#include "common/options/options_record.h"
#include "document/stone_preview/stone_preview.h"
#include "support/fake_main_frame.h"
#include "support/options_guard.h"

namespace {

TEST(StoneViewSettings, TheNoiseIsAnIntegerFromZeroToSix) {
  struct TCase {
    const char* Text;
    bool Valid;
    int Value;
  } const cases[] = {{"0", true, 0},  {"6", true, 6},   {" 3 ", true, 3}, {"7", false, 0},
                     {"-1", false, 0}, {"", false, 0},   {"  ", false, 0}, {"2.5", false, 0},
                     {"a", false, 0},  {"100", false, 0}, {"1 2", false, 0}};
  for (const TCase& c : cases) {
    int v = -5;
    EXPECT_EQ(ParseStoneNoise(c.Text, v), c.Valid) << '"' << c.Text << '"';
    if (c.Valid) {
      EXPECT_EQ(v, c.Value) << c.Text;
    }
  }
}

class StoneViewSettingsApply : public ::testing::Test {
 protected:
  void SetUp() override {
    XOptions.Mode = MD_ENGRAVE;
    // A known starting strength, so that the 4 and the 0 set below count as changes.
    XOptions.ExtVRange = 1;
    gStonePreview.Reset();
  }
  void TearDown() override { gStonePreview.Reset(); }
  // Built before SetUp changes XOptions and destroyed after TearDown.
  TOptionsGuard Options;
  TFakeMainFrame Frame;
};

TEST_F(StoneViewSettingsApply, ANewGrainStrengthRestartsThePreviewAndTheRestIsNoted) {
  TOptions edited = XOptions;
  TStoneViewApplied r = ApplyStoneViewSettings(edited);
  EXPECT_FALSE(r.PreviewRestarted || r.Changed || r.ScanSurfaceChanged);

  edited.ExtVRange = 4;
  edited.CanvasColor = 2;
  // Flipped from the current value, so it differs whatever the default is.
  edited.IsPixCoords = XOptions.IsPixCoords ? 0 : 1;
  r = ApplyStoneViewSettings(edited);
  EXPECT_TRUE(r.PreviewRestarted);
  EXPECT_TRUE(r.Changed);
  EXPECT_FALSE(r.ScanSurfaceChanged);
  EXPECT_EQ(XOptions.ExtVRange, 4);
  EXPECT_EQ(XOptions.CanvasColor, 2);
  EXPECT_EQ(XOptions.IsPixCoords, edited.IsPixCoords);

  edited.IsMillShowZScanAllImg = XOptions.IsMillShowZScanAllImg ? 0 : 1;
  edited.StonePreviewQuality = 3;
  // The strength was already stored as 4 by the last call, so it is no longer new and the preview
  // is not restarted.
  r = ApplyStoneViewSettings(edited);
  EXPECT_FALSE(r.PreviewRestarted);
  EXPECT_TRUE(r.Changed);
  EXPECT_TRUE(r.ScanSurfaceChanged);
  EXPECT_EQ(XOptions.StonePreviewQuality, 3);
}

TEST_F(StoneViewSettingsApply, TheWorkpieceLayoutViewLeavesThePreviewAlone) {
  Frame.LayoutView = true;
  TOptions edited = XOptions;
  edited.ExtVRange = 0;
  const TStoneViewApplied r = ApplyStoneViewSettings(edited);
  EXPECT_FALSE(r.PreviewRestarted);
  EXPECT_EQ(XOptions.ExtVRange, 0);
  EXPECT_EQ(gStonePreview.Dirty, SP_CLEAN);
}

}  // namespace
