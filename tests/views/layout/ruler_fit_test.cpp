#include <gtest/gtest.h>

#include "views/layout/fit_zoom.h"
#include "views/layout/ruler_steps.h"
#include "views/mapping/zoom_presets.h"

TEST(RulerSteps, WalksOneTwoFiveInUnits) {
  struct {
    double unit, pxPerMm, gap, want;
  } cases[] = {
      {1, 1, 30, 50}, {1, 10, 30, 5}, {1, 1000, 30, 0.1}, {1, 100, 30, 0.5},
      {25.4, 1, 30, 50.8},         // 2 inches
      {25.4, 10, 30, 0.2 * 25.4},  // a fifth of an inch
      {1, 1e-6, 30, 5000},          // never past 5000 units
      {25.4, 1e-6, 30, 5000 * 25.4},
  };
  for (const auto& c : cases) EXPECT_NEAR(RulerStep(c.unit, c.pxPerMm, c.gap), c.want, 1e-9) << c.pxPerMm;
  EXPECT_STREQ(RulerLabelFormat(0.5, 1), "%.1f");
  EXPECT_STREQ(RulerLabelFormat(1, 1), "%.0f");
  EXPECT_STREQ(RulerLabelFormat(12.7, 25.4), "%.1f");
}

TEST(RulerSteps, LabelsShowZeroWithoutASign) {
  struct {
    double value;
    const char* format;
    const char* want;
  } cases[] = {
      {-0.0, "%.0f", "0"},    {-0.0, "%.1f", "0.0"}, {0.0, "%.0f", "0"},
      {-20.0, "%.0f", "-20"}, {2.5, "%.1f", "2.5"},  {-0.5, "%.1f", "-0.5"},
  };
  for (const auto& c : cases) EXPECT_EQ(RulerLabelText(c.value, c.format), c.want) << c.value;
}

TEST(FitZoom, LayoutFitGivesBackAScrollBarWhereTheContentOverflows) {
  TLayoutFit in;
  in.RectW = in.RectH = 1600000;
  in.Scale = 500.0 / 1600000;
  in.FieldW = in.FieldH = 500;
  in.Client = {0, 0, 1000, 800};
  in.Margins = {10, 10, 10, 10};
  in.ScrollW = in.ScrollH = 15;
  // 779 usable rows give 154; at 154 the content is 802 high, so the rows lose 15: 151.
  EXPECT_EQ(LayoutFitZoom(in), 151);
  in.ScrollH = 0;
  EXPECT_EQ(LayoutFitZoom(in), 154);
  in.RectW = 0;
  EXPECT_EQ(LayoutFitZoom(in), 0);
}

TEST(FitZoom, ContourFitRect) {
  const int64_t org = -32000000;
  // One point: a 200 mm square around it; none: around the origin.
  EXPECT_EQ(ContourFitRect({{1000, 2000}}, org, org),
            (TFitRect{16000 - 1600000 - org, 32000 - 1600000 - org, 16000 + 1600000 - org, 32000 + 1600000 - org}));
  EXPECT_EQ(ContourFitRect({}, 0, 0), (TFitRect{-1600000, -1600000, 1600000, 1600000}));
  // A vertical line widens by 16 either way.
  EXPECT_EQ(ContourFitRect({{10, 0}, {10, 100}}, 0, 0), (TFitRect{144, 0, 176, 1600}));
}

TEST(FitZoom, LayerFitAndThePreviewSnap) {
  TLayerFit in;
  in.RectW = 400;
  in.RectH = 300;
  in.ClientW = 1000;
  in.ClientH = 900;
  EXPECT_EQ(LayerFitZoom(in), 250);
  // With the stone preview shown on a dot layer the zoom snaps to whole pixels; of 200 and 300,
  // as near, the first.
  TZoomContext c;
  c.StonePreview = true;
  EXPECT_EQ(LimitZoom(c, static_cast<unsigned>(LayerFitZoom(in)), 1, 1000), 200u);
  in.Region = true;
  in.Margin = 10;
  in.ScrollW = in.ScrollH = 15;
  // min(990 x 100 / 400, 890 x 100 / 300) = 247, lowered by one for the region.
  EXPECT_EQ(LayerFitZoom(in), 246);
  in.RectH = 0;
  EXPECT_EQ(LayerFitZoom(in), 0);
}

TEST(FitZoom, OptimalZoom) {
  EXPECT_EQ(OptimalZoom(true, 3, false, false), 300u);
  EXPECT_EQ(OptimalZoom(true, 0, true, true), std::nullopt);
  // A dot layer while the preview is still computed: nothing.
  EXPECT_EQ(OptimalZoom(false, 3, true, false), std::nullopt);
  EXPECT_EQ(OptimalZoom(false, 3, false, true), std::nullopt);
  EXPECT_EQ(OptimalZoom(false, 3, true, true), 400u);
}

TEST(FitZoom, ScrollTargetMovesOnlyWhereTheContentOverflows) {
  EXPECT_EQ(ScrollTarget({0, 0}, {800, 600}, {400, 300}, {50, 50}), std::nullopt);
  EXPECT_EQ(ScrollTarget({0, 0}, {800, 600}, {1600, 300}, {50, 50}), (TViewPoint{50, 0}));
  EXPECT_EQ(ScrollTarget({50, 0}, {800, 600}, {1600, 300}, {50, 80}), std::nullopt);
  EXPECT_EQ(ScrollTarget({0, 0}, {800, 600}, {1600, 1200}, {50, 80}), (TViewPoint{50, 80}));
}

TEST(FitZoom, EScanFitRect) {
  const int64_t org = -32000000;
  // Nothing scanned: a 100 mm square around the work zero, in the field's coordinates.
  EXPECT_EQ(EScanFitRect(false, {5, 5, 9, 9}, 100, 200, org, org),
            (TFitRect{32000000 - 800000, 32000000 - 800000, 32000000 + 800000, 32000000 + 800000}));
  // The scanned cells times the cell size.
  EXPECT_EQ(EScanFitRect(true, {-10, 20, 30, 50}, 100, 200, 0, 0), (TFitRect{-1000, 4000, 3000, 10000}));
  // One column: widened by 16 either way.
  EXPECT_EQ(EScanFitRect(true, {7, 20, 7, 50}, 100, 200, 0, 0), (TFitRect{684, 4000, 716, 10000}));
}
