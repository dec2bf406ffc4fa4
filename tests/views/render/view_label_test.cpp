/*
 * Checks the percentage labels drawn over the view: size, colours, stacking from the bottom edge,
 * visibility, text, repaint timing and bar fill. A label is set up with Init and SetBarWidth, then
 * fed through SetValue; the rectangles are worked out from the client height on request.
 */
#include "views/render/view_label.h"

#include <gtest/gtest.h>

namespace {

TViewLabel LabelOfTrace() {
  TViewLabel l;
  l.Init(ViewLabelTop(0, 24), 373, 24, LABEL_TRACE_FORMAT, LABEL_TRACE_COLOUR, -1);
  l.SetBarWidth(3, 100);
  return l;
}

TEST(ViewLabel, SizesColoursAndPlaceFromTheBottom) {
  EXPECT_EQ(ViewLabelWidth(96), 373);
  EXPECT_EQ(ViewLabelHeight(96), 24);
  EXPECT_EQ(ViewSmallGap(96), 3);
  TViewLabel l = LabelOfTrace();
  EXPECT_EQ(l.BarColour, 0x50FF0020u);
  // With the 1.4 factor tested below, an outline alpha of 224 comes from 160, and the bar's 80 is
  // half of that.
  EXPECT_EQ(l.OutlineColour, 0xE0FF0020u);
  TViewLabel bright;
  bright.Init(0, 10, 10, "%f", 0xC0000000, 0);
  EXPECT_EQ(bright.OutlineColour >> 24, 255u) << "alpha x 1.4 stops at 255";
  EXPECT_EQ(l.BarWidth, 3 + 373 - 100);
  const TRect r = l.GetRect(600, 0);
  EXPECT_EQ(r.left, 5);
  EXPECT_EQ(r.top, 600 - 34);
  EXPECT_EQ(r.bottom, 600 - 10);
  EXPECT_EQ(l.GetRect(600, 50).top, 600 - 34 - 50) << "above the legend";
  TViewLabel second;
  second.Init(ViewLabelTop(1, 24), 373, 24, LABEL_PREVIEW_FORMAT, LABEL_PREVIEW_COLOUR, -1);
  // Each place takes 34 pixels, 24 for the label and 10 for the gap, so the second label's top is
  // 2 * 34 above the bottom.
  EXPECT_EQ(second.GetRect(600, 0).top, 600 - 68);
}

TEST(ViewLabel, ShownOnlyWithinZeroToHundred) {
  const struct {
    double value;
    bool shown;
  } cases[] = {{-1, false}, {0, true}, {42.5, true}, {100, true}, {101, false}};
  for (const auto& c : cases) {
    TViewLabel l = LabelOfTrace();
    l.SetValue(c.value, true, 0);
    EXPECT_EQ(l.IsShown(), c.shown) << c.value;
  }
  TViewLabel l = LabelOfTrace();
  // 42.25 is exact in binary and so a tie at one decimal; the expected text has the even digit.
  l.SetValue(42.25, true, 0);
  EXPECT_EQ(l.Text(), "T 42.2%");
}

TEST(ViewLabel, ValuesRepaintAtMostEvery800MsUnlessForced) {
  TViewLabel l = LabelOfTrace();
  // The interval runs from this paint, not from the last SetValue: 1800 is exactly 800 ms later
  // and repaints, although a forced value came at 1500. At 5000 the time is long up, but 10.00005
  // counts as the same value as 10.
  l.Painted(1000);
  const struct {
    const char* what;
    double value;
    bool force;
    uint32_t now;
    bool repaint;
  } steps[] = {
      {"too soon after the paint", 10, false, 1500, false},
      {"forced", 10, true, 1500, true},
      {"the same value later", 10.00005, false, 5000, false},
      {"a new value after the interval", 11, false, 1800, true},
  };
  for (const auto& s : steps) EXPECT_EQ(l.SetValue(s.value, s.force, s.now), s.repaint) << s.what;
  EXPECT_EQ(l.Value, 11);
}

TEST(ViewLabel, BarFillsByTheValue) {
  TViewLabel l = LabelOfTrace();
  l.SetValue(50, true, 0);
  const TRect r = l.GetRect(600, 0);
  const TRect bar = l.BarRect(r);
  EXPECT_EQ(bar.right, r.right);
  EXPECT_EQ(bar.left, r.right - l.BarWidth);
  EXPECT_EQ(bar.top, r.top + 5);
  EXPECT_EQ(bar.bottom - bar.top, 24 - 10);
  // The bar is 3 + 373 - 100 = 276 wide, and 50 % of that is 138.
  EXPECT_EQ(l.FilledWidth(), 138);
}

}  // namespace
