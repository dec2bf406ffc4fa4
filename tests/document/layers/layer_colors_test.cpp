/*
 * Checks how layer colours reach the screen palette and how materials are matched to layers.
 * InitScreenPalette lays out greys and drawing entries, SetColor then fills the entries of a
 * vector layer's slot, and AssignVecLyrMaterials and RelinkLyrMaterials pick materials by colour
 * and by name. The palette is global, so the fixture resets it before each test.
 */
#include "document/layers/layer_colors.h"

#include <gtest/gtest.h>

#include "common/options/options_record.h"
#include "document/layer_test_env.h"
#include "document/previews/screen_palette.h"

namespace {

TEST(ScreenPalette, Layout) {
  TScreenPalette p{};
  InitScreenPalette(p, false);
  EXPECT_EQ(p[0], 0u);
  EXPECT_EQ(p[1], 0xff020202u);
  // The grey level is twice the index: entry 1 holds 0x02 and entry 127 holds 0xfe.
  EXPECT_EQ(p[127], 0xfffefefeu);
  // A slot's drawing shows white until its layer sets its colour.
  EXPECT_EQ(p[VecPaletteIndex(29, 255)], 0xffffffffu);
  EXPECT_EQ(p[VecPaletteIndex(0, 0)], 0x40ffffffu);
  EXPECT_EQ(p[248], 0xffffffffu);
  EXPECT_EQ(p[255], 0xffffffffu);
  InitScreenPalette(p, true);
  EXPECT_EQ(p[255], OVERLAP_COLOR);
}

class LayerColors : public TLayerTableTest {
 protected:
  void SetUp() override {
    TLayerTableTest::SetUp();
    InitScreenPalette(gScreenPalette, false);
  }
};

TEST_F(LayerColors, SetColorFillsTheSlotsEntriesKeepingAlpha) {
  AddLayers(1);
  const int v = gLayers->NewLyr(1, LF_VECTOR);
  gLayers->GetLyr(v).SetColor(0x123456);
  EXPECT_EQ(gLayers->GetLyr(v).Color, 0x123456u);
  // The slot's entries share the colour and differ in the alpha byte at the top: 0x40 for value 0
  // and 0xff for 255.
  EXPECT_EQ(gScreenPalette[VecPaletteIndex(v, 0)], 0x40123456u);
  EXPECT_EQ(gScreenPalette[VecPaletteIndex(v, 255)], 0xff123456u);
  // Raster layers and free slots have no drawing colour.
  gLayers->GetLyr(0).SetColor(0xff0000);
  gLayers->GetLyr(5).SetColor(0xff0000);
  EXPECT_EQ(gLayers->GetLyr(0).Color, 0u);
  EXPECT_EQ(gScreenPalette[VecPaletteIndex(0, 255)], 0xffffffffu);
}

TEST_F(LayerColors, BlackShowsWhiteOnCanvasZero) {
  AddLayers(1, LF_VECTOR);
  XOptions.CanvasColor = 0;
  gLayers->GetLyr(0).SetColor(0);
  EXPECT_EQ(gScreenPalette[VecPaletteIndex(0, 128)], 0xa0ffffffu);
  // Only the palette shows white; the layer keeps its black, so UpdateVecLyrColors can bring it
  // out on another canvas.
  EXPECT_EQ(gLayers->GetLyr(0).Color, 0u);
  XOptions.CanvasColor = 1;
  UpdateVecLyrColors();
  EXPECT_EQ(gScreenPalette[VecPaletteIndex(0, 128)], 0xa0000000u);
}

TEST_F(LayerColors, MaterialsByColour) {
  // The distance adds up the differences of the three channels: 1 + 1 + 2.
  EXPECT_EQ(ColourDistance(0x102030, 0x0f2132), 4);
  Materials.Vector = {MakeTestMaterial(MT_VECTOR, "Red", 0xff0000),
                     MakeTestMaterial(MT_VECTOR, "Blue", 0x0000ff),
                     MakeTestMaterial(MT_VECTOR, "Blue2", 0x0000f8)};
  AddLayers(3, LF_VECTOR);
  gLayers->GetLyr(0).Color = 0x0404f4;  // 12 from Blue2, 19 from Blue
  gLayers->GetLyr(1).Color = 0xf00808;  // 31 from Red: too far
  gLayers->GetLyr(2).Color = 0x0000fc;  // near both: the first one wins
  XOptions.IsDxfLyrColor = 0;
  EXPECT_EQ(AssignVecLyrMaterials(), 0);
  XOptions.IsDxfLyrColor = 1;
  // The result counts the layers that received a material. Layer 2 is 3 away from Blue and 4 from
  // Blue2.
  EXPECT_EQ(AssignVecLyrMaterials(), 2);
  EXPECT_EQ(gLayers->GetLyr(0).Material.NameStr(), "Blue2");
  EXPECT_EQ(gLayers->GetLyr(0).MaterialIndex, 2);
  EXPECT_EQ(gLayers->GetLyr(1).MaterialIndex, -1);
  EXPECT_EQ(gLayers->GetLyr(2).Material.NameStr(), "Blue");
}

}  // namespace

namespace {

TEST_F(LayerColors, RelinkFindsMaterialsByNameInTheirOwnTable) {
  Materials.Raster = {MakeTestMaterial(MT_DOT, "Marble"), MakeTestMaterial(MT_DOT, "Granite")};
  Materials.Vector = {MakeTestMaterial(MT_VECTOR, "Cut"), MakeTestMaterial(MT_VECTOR, "granite")};
  AddLayers(2);
  const int v = gLayers->NewLyr(2, LF_VECTOR);
  gLayers->GetLyr(0).Material = MakeTestMaterial(MT_DOT, "GRANITE");
  gLayers->GetLyr(0).MaterialIndex = 0;
  gLayers->GetLyr(1).Material = MakeTestMaterial(MT_DOT, "Slate");
  gLayers->GetLyr(1).MaterialIndex = -1;  // has none: left alone
  gLayers->GetLyr(v).Material = MakeTestMaterial(MT_VECTOR, "Engrave");
  gLayers->GetLyr(v).MaterialIndex = 0;
  Materials.ActiveVector = false;
  RelinkLyrMaterials();
  // Names match whatever their case, so GRANITE finds Granite at index 1. Engrave is missing from
  // the vector table and gets -2, which sets it apart from -1 for no material.
  EXPECT_EQ(gLayers->GetLyr(0).MaterialIndex, 1);
  EXPECT_EQ(gLayers->GetLyr(1).MaterialIndex, -1);
  EXPECT_EQ(gLayers->GetLyr(v).MaterialIndex, -2);
  // The vector layer is looked up in the vector table, but the active table has to be the same
  // afterwards.
  EXPECT_FALSE(Materials.ActiveVector);
}

}  // namespace
