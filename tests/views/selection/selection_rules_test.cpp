/*
 * Checks the rectangle arithmetic the selection rests on, mostly as tables of input and expected
 * result. The first tests use plain numbers and no shared state; those on the fixture need a
 * layer, because its step and picture size decide what a pixel measures and where the edges lie.
 * The clipping and shrinking functions correct the rectangle in place and return whether it
 * changed.
 */
#include "views/selection/selection_rules.h"

#include <gtest/gtest.h>

#include <vector>

#include "document/layer_pictures_test_env.h"
#include "views/selection/selection.h"

namespace {

TEST(SelectionRules, NormaliseOrdersTheCorners) {
  TRect r{10, 20, 1, 2};
  EXPECT_TRUE(NormalizeRect(r));
  EXPECT_EQ(r, (TRect{1, 2, 10, 20}));
  EXPECT_FALSE(NormalizeRect(r));
  EXPECT_TRUE(IsRectEmpty(TRect{3, 1, 3, 9}));
  EXPECT_TRUE(IsRectEmpty(TRect{3, 1, 5, 1}));
  EXPECT_FALSE(IsRectEmpty(r));
}

TEST(SelectionRules, ClipLimitsTheEdgesOrMovesTheRectangleBack) {
  const struct {
    const char* name;
    TRect in;
    // False cuts the overhanging edges. True shifts the rectangle inside: 80..130 against a width
    // of 100 moves back by 30 to 50..100. One wider than the bounds is cut to them after all.
    bool move;
    TRect want;
    int changed;
  } cases[] = {
      {"inside", {10, 10, 50, 40}, false, {10, 10, 50, 40}, 0},
      {"edges limited", {-5, 10, 120, 60}, false, {0, 10, 100, 50}, 1},
      {"overhang right moved back with its width", {80, 10, 130, 40}, true, {50, 10, 100, 40}, 1},
      {"overhang left moved right", {-20, -5, 10, 20}, true, {0, 0, 30, 25}, 1},
      {"wider than the bounds", {-10, 0, 150, 20}, true, {0, 0, 100, 20}, 1},
      {"moved inside stays", {0, 0, 100, 50}, true, {0, 0, 100, 50}, 0},
  };
  for (const auto& c : cases) {
    TRect r = c.in;
    EXPECT_EQ(ClipRectToBounds(r, 100, 50, c.move), c.changed) << c.name;
    EXPECT_EQ(r, c.want) << c.name;
  }
}

TEST(SelectionRules, ProportionLockKeepsTheRatio) {
  const struct {
    const char* name;
    TRect in;
    // Height over width. A height above width * k is cut to that; otherwise the width becomes
    // height / k, as in 30 / 0.5 = 60. So the rectangle shrinks and does not grow.
    double k;
    // Tell which edge gives way, so the corner the drag started from stays put: 100 - 60 puts the
    // left edge at 40.
    bool left, top;
    TRect want;
  } cases[] = {
      {"square to half height", {0, 0, 100, 100}, 0.5, false, false, {0, 0, 100, 50}},
      {"flat one gets narrower", {0, 0, 100, 30}, 0.5, false, false, {0, 0, 60, 30}},
      {"drawn leftwards moves the left edge", {0, 0, 100, 30}, 0.5, true, false, {40, 0, 100, 30}},
      {"drawn upwards moves the top edge", {0, 0, 100, 100}, 0.5, false, true, {0, 50, 100, 100}},
      {"ratio 2 on a square", {10, 10, 110, 110}, 2.0, false, false, {10, 10, 60, 110}},
      {"truncated", {0, 0, 100, 33}, 0.3, false, false, {0, 0, 100, 30}},
      {"empty stays", {0, 0, 0, 40}, 0.5, false, false, {0, 0, 0, 40}},
  };
  for (const auto& c : cases) {
    TRect r = c.in;
    ApplyProportionLock(r, c.k, c.left, c.top);
    EXPECT_EQ(r, c.want) << c.name;
  }
}

TEST(SelectionRules, ScaleRoundsHalfAwayFromZero) {
  EXPECT_EQ(ScaleRectRounded(TRect{10, 20, 31, 41}, 1, 2), (TRect{5, 10, 16, 21}));
  EXPECT_EQ(ScaleRectRounded(TRect{-3, -1, 5, 7}, 1, 2), (TRect{-2, -1, 3, 4}));
  EXPECT_EQ(ScaleRectRounded(TRect{1, 2, 3, 4}, 3, 1), (TRect{3, 6, 9, 12}));
  EXPECT_EQ(ScaleRectRounded(TRect{1, 2, 3, 4}, 3, 0), (TRect{1, 2, 3, 4}));
}

class SelectionRulesOnLayers : public TLayerPictureTest {
 protected:
  void SetUp() override {
    TLayerPictureTest::SetUp();
    ResetSelection();
  }
  void TearDown() override {
    ResetSelection();
    TLayerPictureTest::TearDown();
  }
};

TEST_F(SelectionRulesOnLayers, TooSmallBelowOneMillimetre) {
  TLayer& l = MakeUniformLayer(200, 100, 9);
  l.Material.CpStep = 1600;  // 0.1 mm: 10 pixels to the millimetre
  const struct {
    const char* name;
    TRect r;
    // SEL_WORK_UNITS measures in work units, 16000 to the millimetre; -1 and the slot measure in
    // pixels of the layer made above, where 9 * 1600 = 14400 falls short.
    int layer;
    int want;
  } cases[] = {
      {"work units 15999 wide", {0, 0, 15999, 40000}, SEL_WORK_UNITS, 1},
      {"work units 16000", {0, 0, 16000, 16000}, SEL_WORK_UNITS, 0},
      {"work units 15999 high", {0, 0, 40000, 15999}, SEL_WORK_UNITS, 1},
      {"corners swapped", {16000, 16000, 0, 0}, SEL_WORK_UNITS, 0},
      {"pixels 9 wide", {0, 0, 9, 50}, -1, 1},
      {"pixels 10", {0, 0, 10, 10}, -1, 0},
      {"pixels by slot", {0, 0, 10, 9}, l.Slot, 1},
      {"empty", {5, 5, 5, 5}, -1, 1},
  };
  for (const auto& c : cases) EXPECT_EQ(IsSelRectTooSmall(c.r, c.layer), c.want) << c.name;
  // A cell layer counts its cells in pixels.
  l.Material.MtMode = MT_COMBINED;
  // A picture cell now spans 2 * 800 = 1600 work units, so the limit stays at 10 pixels; counting
  // 800 alone would ask for 20.
  l.Material.CombM = 2;
  l.Material.CpStep = 800;  // still 0.1 mm a picture cell
  EXPECT_EQ(IsSelRectTooSmall(TRect{0, 0, 10, 10}, -1), 0);
  EXPECT_EQ(IsSelRectTooSmall(TRect{0, 0, 9, 10}, -1), 1);
}

TEST_F(SelectionRulesOnLayers, ClipToThePictureOrTheWorkpiece) {
  MakeUniformLayer(40, 30, 9);
  TRect r{-4, 5, 60, 50};
  EXPECT_EQ(ClipSelRect(r, -1, false, false), 1);
  EXPECT_EQ(r, (TRect{0, 5, 40, 30}));
  r = TRect{-4, 5, 60, 50};
  // The last argument takes the workpiece as bounds in place of the 40 x 30 picture, so just the
  // negative left edge is cut.
  EXPECT_EQ(ClipSelRect(r, -1, false, true), 1);
  EXPECT_EQ(r, (TRect{0, 5, 60, 50}));
  // A slot without a layer has no bounds.
  r = TRect{1, 1, 5, 5};
  ClipSelRect(r, 17, false, false);
  EXPECT_EQ(r, TRect{});
}

TEST_F(SelectionRulesOnLayers, ShrinkToContentFindsTheNonBlackPart) {
  // Content in columns 3..6 and rows 2..4 counted from the top of a 10 x 8 picture.
  TLayer& l = MakeRasterLayer(10, 8, [](int c, int storedRow) {
    const int y = 7 - storedRow;
    return static_cast<uint8_t>(c >= 3 && c <= 6 && y >= 2 && y <= 4 ? 50 + c : 0);
  });
  const struct {
    const char* name;
    TRect in;
    TRect want;
    int changed;
  } cases[] = {
      {"whole picture", {0, 0, 10, 8}, {3, 2, 7, 5}, 1},
      {"already tight", {3, 2, 7, 5}, {3, 2, 7, 5}, 0},
      {"part of the content", {5, 3, 10, 8}, {5, 3, 7, 5}, 1},
      {"all black", {0, 5, 10, 8}, {0, 5, 0, 5}, 1},
      {"past the picture", {-5, -5, 20, 20}, {3, 2, 7, 5}, 1},
  };
  for (const auto& c : cases) {
    TRect r = c.in;
    // Right and bottom are one past the last lit column 6 and row 4. Over black alone the
    // rectangle collapses onto its own top left corner, {0, 5, 0, 5}.
    EXPECT_EQ(ShrinkRectToContent(r, l.Img), c.changed) << c.name;
    EXPECT_EQ(r, c.want) << c.name;
  }
  // Read through the mask: a mask that hides column 6 narrows the content.
  ASSERT_TRUE(WritePicture(l.MaskPath, 10, 8,
                           [](int c, int) { return static_cast<uint8_t>(c == 6 ? 0 : 255); }));
  ASSERT_TRUE(Map(l.Mask, l.MaskPath));
  l.Img.SetMask(&l.Mask, &l.MaskState);
  // SetMask was given the address of MaskState, so switching the mask on afterwards still takes
  // effect.
  l.MaskState.IsMaskOn = 1;
  TRect r{0, 0, 10, 8};
  ShrinkRectToContent(r, l.Img);
  EXPECT_EQ(r, (TRect{3, 2, 6, 5}));
}

}  // namespace
