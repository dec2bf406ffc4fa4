/*
 * Checks the gradient settings as texts typed in a dialog: storing them into the options, showing
 * them, the gap as a length, and the reset. Width and height are kept in millimetres whatever unit
 * is shown, so the inch option matters when texts are written or read. The gap is kept in pixels,
 * and its length depends on the mode and the step in use.
 */
#include "document/picture_dlgs/gradient_settings.h"

#include <gtest/gtest.h>

#include "document/layer_test_env.h"
#include "support/fake_main_frame.h"
#include "support/scripted_ui.h"

namespace {

class GradientSettings : public TLayerTableTest {
 protected:
  void SetUp() override {
    TLayerTableTest::SetUp();
    XOptions.Mode = MD_ENGRAVE;
    XOptions.IsInches = 0;
    // This step is 0.1 mm a pixel, the figure behind the gap lengths in engraving.
    gLayers->GetLyr(gLayers->CurSlot).Material.CpStep = 1600;
    XOptions.GradWidthMm = 70;
    XOptions.GradHeightMm = 30;
    XOptions.GradGapPix = 2;
    XOptions.GradNTones = 8;
    XOptions.GradBlackSide = 0;
    XOptions.IsGradBorder = 0;
  }
  TFakeMainFrame Frame;
  TScriptedUi Ui;
};

// Width, height, gap and tones are checked and stored one after another. The first wrong value
// returns its control's id and ends the work, so values before it are already changed and those
// after it keep the old ones: with height 2001 the width is 100 but the height stays 30.
TEST_F(GradientSettings, OkStoresInOrderUpToTheFirstWrongValue) {
  const struct {
    TGradientTexts Typed;
    int Wrong;
    double Width, Height;
    int Gap, Tones;
  } cases[] = {
      {{"100", "50", "3", "16"}, 0, 100, 50, 3, 16},
      {{"9", "50", "3", "16"}, GRAD_WIDTH_EDIT, 70, 30, 2, 8},
      {{"100", "2001", "3", "16"}, GRAD_HEIGHT_EDIT, 100, 30, 2, 8},
      {{"100", "50", "51", "16"}, GRAD_GAP_EDIT, 100, 50, 2, 8},
      {{"100", "50", "3", "257"}, GRAD_TONES_EDIT, 100, 50, 3, 8},
      {{"100", "50", "3", "1"}, GRAD_TONES_EDIT, 100, 50, 3, 8},
      {{"100", "50", "", "16"}, GRAD_GAP_EDIT, 100, 50, 2, 8},
      {{"1000", "1", "0", "256"}, 0, 1000, 1, 0, 256},
  };
  for (const auto& c : cases) {
    // Each row works on a fresh copy, so what one row stored cannot pass for the result of the
    // next.
    TOptions o = XOptions;
    if (c.Wrong) Ui.Answer(IDOK);
    EXPECT_EQ(StoreGradientSettings(o, c.Typed, 1, true), c.Wrong) << c.Typed.Tones;
    // The list and the box are taken before any check.
    EXPECT_EQ(o.GradBlackSide, 1);
    EXPECT_EQ(o.IsGradBorder, 1);
    EXPECT_EQ(o.GradWidthMm, c.Width);
    EXPECT_EQ(o.GradHeightMm, c.Height);
    EXPECT_EQ(o.GradGapPix, c.Gap);
    EXPECT_EQ(o.GradNTones, c.Tones);
  }
  // One box for each of the six rows with a wrong value, gathered over the whole loop.
  ASSERT_EQ(Ui.Shown().size(), 6u);
  EXPECT_EQ(Ui.Shown()[0].Text, "Wrong value, please correct");
}

TEST_F(GradientSettings, InchesAreShownAndReadAsInches) {
  XOptions.IsInches = 1;
  XOptions.GradWidthMm = 60;
  const TGradientTexts shown = ShowGradientSettings(XOptions);
  // 60 / 25.4 = 2.36 and 30 / 25.4 = 1.18, each shown with one decimal.
  EXPECT_EQ(shown.Width, "2.4");
  EXPECT_EQ(shown.Height, "1.2");
  EXPECT_EQ(shown.Gap, "2");
  EXPECT_EQ(shown.Tones, "8");
  TOptions o = XOptions;
  EXPECT_EQ(StoreGradientSettings(o, {"2", "0.5", "1", "4"}, 0, false), 0);
  // Read back as inches: 2 * 25.4 = 50.8 and 0.5 * 25.4 = 12.7.
  EXPECT_DOUBLE_EQ(o.GradWidthMm, 50.8);
  EXPECT_DOUBLE_EQ(o.GradHeightMm, 12.7);
  EXPECT_EQ(o.GradBlackSide, 0);
  EXPECT_EQ(o.IsGradBorder, 0);
}

TEST_F(GradientSettings, GapIsShownAsALengthOfThePixelSize) {
  EXPECT_EQ(GradientGapLength("3"), "0.3 mm");
  EXPECT_EQ(GradientGapLength("0"), "0.0 mm");
  // Beyond 0 to 50, or not a number, the length is an empty text and no message box is involved.
  EXPECT_EQ(GradientGapLength("51"), "");
  EXPECT_EQ(GradientGapLength("-1"), "");
  EXPECT_EQ(GradientGapLength("gap"), "");
  XOptions.IsInches = 1;
  // 50 pixels of 0.1 mm are 5 mm, and 5 / 25.4 = 0.197.
  EXPECT_EQ(GradientGapLength("50"), "0.197 inch");
  XOptions.IsInches = 0;
  XOptions.Mode = MD_SURF;
  // In this mode the pixel size comes from the scan options, not from the layer's material: 3 *
  // 0.5 = 1.5 mm.
  XOptions.ScanOpt.SurfStepS = 0.5;
  EXPECT_EQ(GradientGapLength("3"), "1.5 mm");
}

TEST_F(GradientSettings, ResetGivesTheResetValues) {
  // SetUp stored 70 by 30, gap 2, 8 tones and no border, so the different values below must come
  // from the reset.
  ResetGradientSettings(XOptions);
  EXPECT_EQ(XOptions.GradWidthMm, 60);
  EXPECT_EQ(XOptions.GradHeightMm, 40);
  EXPECT_EQ(XOptions.GradGapPix, 1);
  EXPECT_EQ(XOptions.GradNTones, 16);
  EXPECT_EQ(XOptions.GradBlackSide, 0);
  EXPECT_EQ(XOptions.IsGradBorder, 1);
}

}  // namespace
