/*
 * Checks how a size calculator turns typed picture sizes into a new size, in pixels for raster
 * layers and in millimetres for vector ones. A test builds a layer, sets the shared XOptions and
 * Frame globals, and then constructs the calculator, which takes its unit, proportional switch and
 * work region from them. A typed text runs through Follow, which returns a width and height pair,
 * and SetNew, which stores it. New, Result and IsNewSizeValid then report on the stored pair,
 * while ShowValue formats whatever value it is handed.
 */
#include "document/picture_dlgs/image_size_calc.h"

#include <gtest/gtest.h>

#include <memory>

#include "document/layer_pictures_test_env.h"

namespace {

// Steps count 16000 to the millimetre, so 1600 is 0.1 mm and 1000 pixels come to 100 mm.
constexpr int ISC_STEP_01_MM = 1600;

class ImageSizeCalc : public TLayerPictureTest {
 protected:
  // A current raster layer of 1000 x 600 pixels at a 0.1 mm step.
  TLayer& Picture() {
    TLayer& l = MakeUniformLayer(1000, 600, 128);
    l.Material.CpStep = ISC_STEP_01_MM;
    return l;
  }
  // A vector layer of 40 x 20 mm with 100 points.
  TLayer& Drawing() {
    // NewLyr takes a position and returns a slot; GetLyr is then asked by that slot.
    const int slot = gLayers->NewLyr(gLayers->Count, LF_VECTOR);
    TLayer& l = gLayers->GetLyr(slot);
    l.Material = MakeTestMaterial(MT_VECTOR, "v");
    // Vector sizes are held in thousandths of a millimetre: 40000 reads back as 40.
    l.VecW = 40000;
    l.VecH = 20000;
    l.VecPath = std::make_shared<TVecPath>();
    l.VecPath->points.resize(100);
    l.VecPath->types.resize(100);
    return l;
  }
  // Plays one finished edit: Follow works out the pair for the typed text without storing it, and
  // SetNew makes it the new size. Without SetNew, New would still return the earlier size.
  static void IscType(TImgSizeCalc& c, int kind, int dim, const char* text) {
    c.SetNew(c.Follow(kind, dim, text));
  }
};

// The typed number is limited before the check runs. 45000 becomes 30000, which is already too
// large, and abc gives 0, raised to 1 pixel or 0.1 mm, which is under the 1 mm minimum. 150abc is
// accepted on its leading digits.
TEST_F(ImageSizeCalc, OkTakesWholeSizesBelow30000OfAtLeastOneMillimetre) {
  const TLayer& l = Picture();
  XOptions.ImgSizeProportional = 0;
  const struct {
    const char* Typed;
    bool Valid;
  } cases[] = {
      {"29999", true},  {"30000", false}, {"45000", false},  // read as 30000
      {"10", true},     {"9", false},     {"abc", false},    // 1 mm at 0.1 mm; 0 reads as 1
      {"150abc", true},
  };
  for (const auto& c : cases) {
    // A fresh calculator per text keeps one case's stored size out of the next.
    TImgSizeCalc calc(l, l.Slot);
    IscType(calc, IMGSIZE_PIXELS, IMGSIZE_WIDTH, c.Typed);
    EXPECT_EQ(calc.IsNewSizeValid(), c.Valid) << c.Typed;
    EXPECT_EQ(calc.New()[IMGSIZE_HEIGHT], 600) << c.Typed;
  }
}

TEST_F(ImageSizeCalc, HalfTheWidthInPercentHalvesBothWhenProportional) {
  const TLayer& l = Picture();
  XOptions.ImgSizeProportional = 1;
  TImgSizeCalc calc(l, l.Slot);
  // Half of 1000 is 500 pixels, and the kept ratio gives 300 rows, or 30 mm at 0.1 mm each. The
  // pair holds pixels whatever kind was typed; ShowValue converts them.
  const TSizePair size = calc.Follow(IMGSIZE_PERCENT, IMGSIZE_WIDTH, "50");
  EXPECT_EQ(calc.ShowValue(IMGSIZE_PERCENT, IMGSIZE_HEIGHT, size[IMGSIZE_HEIGHT]), "50.0");
  EXPECT_EQ(calc.ShowValue(IMGSIZE_PIXELS, IMGSIZE_WIDTH, size[IMGSIZE_WIDTH]), "500");
  EXPECT_EQ(calc.ShowValue(IMGSIZE_PIXELS, IMGSIZE_HEIGHT, size[IMGSIZE_HEIGHT]), "300");
  EXPECT_EQ(calc.ShowValue(IMGSIZE_UNITS, IMGSIZE_HEIGHT, size[IMGSIZE_HEIGHT]), "30.00");
  // Nothing is kept while the user types.
  EXPECT_EQ(calc.New()[IMGSIZE_WIDTH], 1000);

  calc.SetProportional(false);
  IscType(calc, IMGSIZE_PERCENT, IMGSIZE_WIDTH, "50");
  EXPECT_EQ(calc.New()[IMGSIZE_HEIGHT], 600);
  // Turning it on again starts from the old size.
  calc.SetProportional(true);
  EXPECT_EQ(calc.New(), calc.Old());
}

TEST_F(ImageSizeCalc, UnitsAreReadAsWholePixelsOfTheStepAndShownBack) {
  TLayer& l = Picture();
  const struct {
    int Inches;
    int CombM;
    const char* Typed;
    double Pixels;
    const char* Shown;
  } cases[] = {
      {0, 0, "12.34", 123, "12.30"},
      {0, 0, "12.36", 124, "12.40"},
      {1, 0, "1", 254, "1.000"},
      // A combined picture pixel is three pixels of the step: kept to hundredths.
      {0, 3, "10", 33.33, "10.00"},
      {0, 3, "0.05", 1, "0.30"},  // at least one pixel
  };
  for (const auto& c : cases) {
    XOptions.IsInches = c.Inches;
    l.Material.MtMode = c.CombM ? MT_COMBINED : MT_DOT;
    l.Material.CombM = c.CombM;
    const TImgSizeCalc calc(l, l.Slot);
    const double v = calc.ReadValue(IMGSIZE_UNITS, IMGSIZE_WIDTH, c.Typed);
    EXPECT_DOUBLE_EQ(v, c.Pixels) << c.Typed;
    EXPECT_EQ(calc.ShowValue(IMGSIZE_UNITS, IMGSIZE_WIDTH, v), c.Shown) << c.Typed;
  }
}

TEST_F(ImageSizeCalc, OldTextsShowPixelsUnitsAndFileSize) {
  // 1001 is no multiple of 4, so row padding shows in the file size: 1004 x 600 = 602400 bytes is
  // 588 K, where unpadded rows would give 586 K.
  TLayer& l = MakeUniformLayer(1001, 600, 128);
  l.Material.CpStep = ISC_STEP_01_MM;
  const TImgSizeCalc calc(l, l.Slot);
  EXPECT_EQ(calc.OldPixelsText(IMGSIZE_WIDTH), " 1001");
  EXPECT_EQ(calc.OldUnitsText(IMGSIZE_WIDTH), "100.10");
  EXPECT_EQ(calc.OldUnitsText(IMGSIZE_HEIGHT), "60.00");
  EXPECT_EQ(calc.OldFileSizeText(), "(588 K)");  // rows of 1004 bytes
  // 2000 x 1200 / 1024 = 2343.75; the fraction is cut, not rounded.
  EXPECT_EQ(calc.NewFileSizeText({2000, 1200}), "(2343 K)");
}

// A diameter of 100 mm gives a turn of 314.159 mm, or 3141.59 rows of 0.1 mm, cut to 3141.
TEST_F(ImageSizeCalc, CircleSetsTheRowsOfOneTurn) {
  const TLayer& l = Picture();
  XOptions.IsCylMode = 1;
  XOptions.YStepsRound = 1000;
  XOptions.CylDiam = 100;
  XOptions.ImgSizeProportional = 0;
  TImgSizeCalc calc(l, l.Slot);
  ASSERT_TRUE(calc.CanCircle());
  calc.Circle();
  EXPECT_EQ(calc.New()[IMGSIZE_HEIGHT], 3141);
  EXPECT_EQ(calc.New()[IMGSIZE_WIDTH], 1000);

  // Turning the switch on puts the size back to 1000 x 600, so the second Circle widens by the old
  // ratio: 3141 x 1000 / 600 = 5235.
  calc.SetProportional(true);
  calc.Circle();
  EXPECT_DOUBLE_EQ(calc.New()[IMGSIZE_WIDTH], 3141 * 1000.0 / 600);

  XOptions.IsCylMode = 0;
  EXPECT_FALSE(TImgSizeCalc(l, l.Slot).CanCircle());
}

// The rectangle spans 210 - 10 by 120 - 20, so the old size is 200 x 100. Typing 400 doubles it,
// and Result applies that factor to the whole 1000 x 600 layer.
TEST_F(ImageSizeCalc, WorkRegionBasisScalesTheWholePicture) {
  const TLayer& l = Picture();
  Frame.SelectionRect = {10, 20, 210, 120};
  Frame.SelectionLayer = l.Slot;
  XOptions.ImgSizeProportional = 1;
  TImgSizeCalc calc(l, l.Slot);
  ASSERT_TRUE(calc.HasWorkRegion());
  EXPECT_EQ(calc.Basis(), IMGSIZE_WORK_REGION);
  EXPECT_EQ(calc.Old(), (TSizePair{200, 100}));
  IscType(calc, IMGSIZE_PIXELS, IMGSIZE_WIDTH, "400");
  EXPECT_EQ(calc.New(), (TSizePair{400, 200}));
  EXPECT_EQ(calc.Result(), (TSizePair{2000, 1200}));

  // Loading the other basis starts from its own old size, so the doubling is dropped.
  calc.LoadSizes(IMGSIZE_IMAGE);
  EXPECT_EQ(calc.Old(), (TSizePair{1000, 600}));
  EXPECT_EQ(calc.Result(), (TSizePair{1000, 600}));
}

TEST_F(ImageSizeCalc, WorkRegionOfTheWorkpieceOrAnotherLayerIsNoBasis) {
  const TLayer& l = Picture();
  Frame.SelectionRect = {10, 20, 210, 120};
  for (int owner : {-2, l.Slot + 1}) {
    Frame.SelectionLayer = owner;
    const TImgSizeCalc calc(l, l.Slot);
    EXPECT_FALSE(calc.HasWorkRegion()) << owner;
    EXPECT_EQ(calc.Basis(), IMGSIZE_IMAGE) << owner;
  }
  Frame.SelectionLayer = l.Slot;
  // Left equals right, so the region has no area although its owner now matches.
  Frame.SelectionRect = {10, 20, 10, 120};
  EXPECT_FALSE(TImgSizeCalc(l, l.Slot).HasWorkRegion());
}

TEST_F(ImageSizeCalc, VectorLayerWorksInMillimetresWithoutPixels) {
  const TLayer& l = Drawing();
  XOptions.ImgSizeUnit = IMGSIZE_PIXELS;
  XOptions.ImgSizeProportional = 1;
  TImgSizeCalc calc(l, l.Slot);
  EXPECT_TRUE(calc.IsVector());
  EXPECT_EQ(calc.UnitsMode(), IMGSIZE_UNITS);
  EXPECT_EQ(calc.Old(), (TSizePair{40, 20}));
  EXPECT_EQ(calc.OldPixelsText(IMGSIZE_WIDTH), "");
  EXPECT_EQ(calc.ShowValue(IMGSIZE_PIXELS, IMGSIZE_WIDTH, 40), "");
  // 804 bytes are less than one K, and the fraction is cut.
  EXPECT_EQ(calc.OldFileSizeText(), "(0 K)");  // 8 x 100 + 4 bytes
  // A percentage of a drawing is its exact share, not whole millimetres.
  IscType(calc, IMGSIZE_PERCENT, IMGSIZE_WIDTH, "12.5");
  // 12.5 % of 40 is 5, and the ratio makes the height 20 x 5 / 40 = 2.5.
  EXPECT_EQ(calc.Result(), (TSizePair{5, 2.5}));
  EXPECT_TRUE(calc.IsNewSizeValid());
  IscType(calc, IMGSIZE_UNITS, IMGSIZE_WIDTH, "1");
  EXPECT_FALSE(calc.IsNewSizeValid());  // 0.5 mm high
}

TEST_F(ImageSizeCalc, ChoicesComeFromAndGoToTheOptions) {
  const TLayer& l = Picture();
  XOptions.ImgSizeUnit = IMGSIZE_PERCENT;
  XOptions.ImgSizeProportional = 0;
  TImgSizeCalc calc(l, l.Slot);
  EXPECT_EQ(calc.UnitsMode(), IMGSIZE_PERCENT);
  EXPECT_FALSE(calc.IsProportional());
  calc.SetUnitsMode(IMGSIZE_PIXELS);
  calc.SetProportional(true);
  calc.StoreChoices();
  EXPECT_EQ(XOptions.ImgSizeUnit, IMGSIZE_PIXELS);
  EXPECT_EQ(XOptions.ImgSizeProportional, 1);
}

}  // namespace
