#include "views/readouts/pointer_readout.h"

#include <gtest/gtest.h>

#include "document/layer_pictures_test_env.h"

namespace {

TEST(PointerReadOut, FormatsPixelsMillimetresOrInches) {
  const TPointerReadOut r{12, 34, 2.54, 25.4, 100};
  EXPECT_EQ(FormatPointerReadOut(r, true, false), "12 : 34 : 101");
  // Picture pixels win over inches.
  EXPECT_EQ(FormatPointerReadOut(r, true, true), "12 : 34 : 101");
  EXPECT_EQ(FormatPointerReadOut(r, false, false), "2.5 : 25.4 : 101");
  EXPECT_EQ(FormatPointerReadOut(r, false, true), "0.100 : 1.000 : 101");
  EXPECT_EQ(FormatPointerReadOut(TPointerReadOut{}, false, false), "0.0 : 0.0 : 1");
}

class PointerReadOutOnLayers : public TLayerPictureTest {
 protected:
  void TearDown() override {
    XOptions.IsPixCoords = 0;
    XOptions.IsInches = 0;
    TLayerPictureTest::TearDown();
  }
};

TEST_F(PointerReadOutOnLayers, TellsThePlaceAndValueOnThePicture) {
  EXPECT_EQ(MakePointerReadOut({1, 1}), "");  // no layer
  // The value is the column number, the same on every row.
  TLayer& l = MakeRasterLayer(60, 40, [](int c, int) { return static_cast<uint8_t>(c); });
  l.Material.CpStep = 1600;
  EXPECT_EQ(MakePointerReadOut({25, 10}), "2.5 : 1.0 : 26");
  XOptions.IsPixCoords = 1;
  EXPECT_EQ(MakePointerReadOut({25, 10}), "25 : 10 : 26");
  XOptions.IsPixCoords = 0;
  XOptions.IsInches = 1;
  EXPECT_EQ(MakePointerReadOut({0, 0}), "0.000 : 0.000 : 1");
  // Off the picture the read-out is empty.
  for (TViewPoint p : {TViewPoint{60, 0}, TViewPoint{0, 40}, TViewPoint{-1, 5}})
    EXPECT_EQ(MakePointerReadOut(p), "") << p.x << "," << p.y;
  XOptions.Mode = MD_SURF;
  EXPECT_EQ(MakePointerReadOut({25, 10}), "");
}

TEST_F(PointerReadOutOnLayers, ACombinedLayerCountsThePixelsOfItsCells) {
  TLayer& l = MakeRasterLayer(60, 40, [](int c, int) { return static_cast<uint8_t>(c); });
  l.Material.MtMode = MT_COMBINED;
  l.Material.CombM = 2;
  l.Material.CpStep = 800;
  // The value is the largest of the cell's square: columns 25 and 26.
  XOptions.IsPixCoords = 1;
  EXPECT_EQ(MakePointerReadOut({25, 10}), "50 : 20 : 27");
  XOptions.IsPixCoords = 0;
  EXPECT_EQ(MakePointerReadOut({25, 10}), "2.5 : 1.0 : 27");
}

}  // namespace
