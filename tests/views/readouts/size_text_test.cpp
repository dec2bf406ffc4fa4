/*
 * Checks the size text in two stages: the formatters, which turn plain numbers into text, and then
 * MakeSizeText, which picks what to measure from the mode, the current layer and the selection.
 * Placed sizes are in work units, 16000 to the millimetre, and toolpath bounds in micrometres.
 */
#include "views/readouts/size_text.h"

#include <gtest/gtest.h>

#include "document/layer_pictures_test_env.h"
#include "views/selection/selection.h"

namespace {

// Sizes are cut to 0.1 mm or 0.01 inch, never rounded up: 33599 units are 2.09 mm and show as 2.0.
// An inch is 25.4 x 16000 = 406400 units, so one unit less shows 0.990.
TEST(SizeText, PlacedSizesRoundDownToTheQuantumOfTheUnit) {
  const struct {
    const char* name;
    long long w, h;
    bool inches;
    const char* want;
  } cases[] = {
      {"whole tenths", 320000, 160000, false, " 20.0 x 10.0 mm"},
      {"below the next tenth", 33599, 1599, false, " 2.0 x 0.0 mm"},
      {"one inch", 406400, 812800, true, " 1.000 x 2.000 \""},
      {"just below an inch", 406399, 4064, true, " 0.990 x 0.010 \""},
      {"nothing", 0, 0, false, " 0.0 x 0.0 mm"},
  };
  for (const auto& c : cases) EXPECT_EQ(FormatPlacedSize(c.w, c.h, c.inches), c.want) << c.name;
}

// The width is 120000 + 500 = 120500 micrometres. Unlike placed sizes, the inch figures round to
// the nearest thousandth: 80 mm is 3.1496 inch and shows as 3.150.
TEST(SizeText, ToolpathSizeTellsDepthBelowAndHeightAboveZero) {
  const int lo[3] = {-500, 0, -3000}, hi[3] = {120000, 80000, 2000};
  EXPECT_EQ(FormatToolpathSize(lo, hi, false), " 120.5 x 80.0 x 3.0/+2.0 mm");
  // A path wholly above zero has no depth; one wholly below has no height.
  const int above[3] = {-500, 0, 1000}, below[3] = {120000, 80000, -1000};
  EXPECT_EQ(FormatToolpathSize(above, hi, false), " 120.5 x 80.0 x 0.0/+2.0 mm");
  EXPECT_EQ(FormatToolpathSize(lo, below, false), " 120.5 x 80.0 x 3.0/+0.0 mm");
  EXPECT_EQ(FormatToolpathSize(lo, hi, true), " 4.744 x 3.150 x 0.118/+0.079 \"");
}

class SizeTextOfLayers : public TLayerPictureTest {
 protected:
  void SetUp() override {
    TLayerPictureTest::SetUp();
    ResetSelection();
  }
  void TearDown() override {
    ResetSelection();
    XOptions.IsInches = 0;
    TLayerPictureTest::TearDown();
  }
};

TEST_F(SizeTextOfLayers, APictureLayerMeasuresItsPictureOrItsSelection) {
  EXPECT_EQ(MakeSizeText(), "");  // nothing in use
  TLayer& l = MakeUniformLayer(200, 100, 9);
  l.Material.CpStep = 1600;  // 0.1 mm a pixel
  EXPECT_EQ(MakeSizeText(), " 20.0 x 10.0 mm");
  XOptions.IsInches = 1;
  // 20 mm is 0.787 inch and 10 mm is 0.394, both cut to the hundredth.
  EXPECT_EQ(MakeSizeText(), " 0.780 x 0.390 \"");  // 0.01 inch steps
  XOptions.IsInches = 0;

  // A selection of this layer large enough replaces the picture's size.
  gSelection.Layer = l.Slot;
  // Corners in reverse order still measure 50 x 20 pixels.
  gSelection.Rect = {60, 40, 10, 20};
  EXPECT_EQ(MakeSizeText(), " 5.0 x 2.0 mm");
  // One below a millimetre does not.
  gSelection.Rect = {10, 20, 19, 60};
  // The selection is 9 pixels wide, 0.9 mm; its 4 mm height does not make up for that.
  EXPECT_EQ(MakeSizeText(), " 20.0 x 10.0 mm");
  // Nor does the work region.
  gSelection.Layer = SEL_WORK_UNITS;
  gSelection.Rect = {0, 0, 32000, 32000};
  EXPECT_EQ(MakeSizeText(), " 20.0 x 10.0 mm");
}

// A cell is 2 pixels of 800 units, 0.1 mm in all, so 200 cells give 20 mm and 50 selected cells 5
// mm.
TEST_F(SizeTextOfLayers, ACombinedLayerCountsItsCellsInPixels) {
  TLayer& l = MakeUniformLayer(200, 100, 9);
  l.Material.MtMode = MT_COMBINED;
  l.Material.CombM = 2;
  l.Material.CpStep = 800;
  EXPECT_EQ(MakeSizeText(), " 20.0 x 10.0 mm");
  gSelection.Layer = l.Slot;
  gSelection.Rect = {0, 0, 50, 20};
  EXPECT_EQ(MakeSizeText(), " 5.0 x 2.0 mm");
}

TEST_F(SizeTextOfLayers, MillingWithoutAToolpathAndReliefSayNothing) {
  MakeUniformLayer(200, 100, 9);
  XOptions.Mode = MD_MILL;
  EXPECT_EQ(MakeSizeText(), "");
  XOptions.Mode = MD_SURF;
  EXPECT_EQ(MakeSizeText(), "");
}

}  // namespace
