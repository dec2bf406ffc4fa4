/*
 * Checks how lengths convert between picture and screen pixels. The zoom percentage and work mode
 * come from the global XOptions, the magnification from the material passed in. The zoom counts
 * only while a main frame exists, so the tests that need it create a TFakeMainFrame first.
 */
#include "views/view_scale.h"

#include <gtest/gtest.h>

#include <climits>

#include "common/options/options_record.h"
#include "raster/material/material.h"
#include "support/fake_main_frame.h"
#include "common/units_fixture.h"

namespace {

using ViewScaleTest = UnitsGlobalsTest;

// No TFakeMainFrame is created here, so the zoom of 300 has no effect and lengths pass through
// unchanged.
TEST_F(ViewScaleTest, WithoutMainFrameThePictureIsShownAtFullSize) {
  XOptions.ZoomNormal = 300;
  const TMaterial m;
  EXPECT_EQ(ImgToScreen(123, m), 123);
  EXPECT_EQ(ScreenToImg(-77, m), -77);
}

// At 150 percent a screen length of 10 is 6.67 picture pixels: 6 truncated, 7 rounded. Negative
// lengths mirror this, giving -6 and -7, so truncation goes towards zero.
TEST_F(ViewScaleTest, ZoomTruncatesOrRoundsBothWays) {
  TFakeMainFrame frame;
  const TMaterial m;
  XOptions.ZoomNormal = 150;
  struct Case {
    int len, img, imgRounded, screen;
  };
  // img = len × 100 / 150, screen = 150 × len / 100
  for (const Case& c : {Case{10, 6, 7, 15}, Case{-10, -6, -7, -15}, Case{5, 3, 3, 7},
                        Case{-5, -3, -3, -7}, Case{0, 0, 0, 0}}) {
    SCOPED_TRACE(c.len);
    EXPECT_EQ(ScreenToImg(c.len, m), c.img);
    EXPECT_EQ(ScreenToImgRnd(c.len, true, m), c.imgRounded);
    EXPECT_EQ(ScreenToImgRnd(c.len, false, m), c.img);
    EXPECT_EQ(ImgToScreen(c.len, m), c.screen);
  }
  XOptions.ZoomNormal = 200;
  EXPECT_EQ(ScreenToImgRnd(1, true, m), 1);  // 0.5
  EXPECT_EQ(ScreenToImgRnd(-1, true, m), -1);
  // A zero zoom shows full size instead of dividing by zero.
  XOptions.ZoomNormal = 0;
  EXPECT_EQ(ScreenToImg(40, m), 40);
  EXPECT_EQ(ImgToScreen(2000000000, m), 2000000000);
  XOptions.ZoomNormal = 1000;
  // 2000000000 × 1000 / 100 is far beyond an int, and the result stops at INT_MAX instead of
  // wrapping.
  EXPECT_EQ(ImgToScreen(2000000000, m), INT_MAX);
}

TEST_F(ViewScaleTest, CombinedPicturesAreShownAtTheirMagnification) {
  TFakeMainFrame frame;
  XOptions.Mode = MD_ENGRAVE;
  XOptions.IsHiResComb = 0;
  XOptions.ZoomNormal = 100;
  TMaterial m;
  m.MtMode = MT_COMBINED;
  m.CombM = 4;
  EXPECT_EQ(ImgToScreen(100, m), 25);
  EXPECT_EQ(ScreenToImg(25, m), 100);
  // With a multiplier of 4 the right edge 302 becomes 75.5 and is cut to 75; the other edges
  // divide evenly.
  TRect r{100, -40, 302, 8};
  ImgRectToScreen(r, m);
  EXPECT_EQ(r, (TRect{25, -10, 75, 2}));
  // A material that lost its multiplier counts as 1.
  m.CombM = 0;
  EXPECT_EQ(ImgToScreen(100, m), 100);
}

}  // namespace
