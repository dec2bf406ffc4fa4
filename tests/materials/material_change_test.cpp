/*
 * Checks which changes of a material put a layer's working picture out of date, and what becomes
 * of the picture then. The first test compares pairs of materials with DiffersInPicture; the
 * others change the material through SelectLayerMaterial, StoreLayerMaterial or FollowMachineKind
 * and look at the layer or the tables. GivePicture must run before a selection that is expected to
 * build WorkImg, since without a source picture only the material is taken.
 */
#include "materials/material_change.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "document/layers/layer_pictures.h"
#include "materials/material_test_env.h"
#include "support/picture_files.h"

namespace {

TEST(MaterialChange, WhatShapesTheWorkingPicture) {
  struct TCase {
    const char* What;
    int Method;
    std::function<void(TMaterial&)> Change;
    bool Differs;
  };
  // The same field can matter under one method and not under another: CombC = 77 makes a
  // difference for MT_COMBINED but none for MT_DOT, and the halftone counts for MT_DOT but not for
  // MT_AMPLITUDE.
  const TCase cases[] = {
      {"nothing", MT_DOT, [](TMaterial&) {}, false},
      {"the method", MT_DOT, [](TMaterial& m) { m.MtMode = MT_AMPLITUDE; }, true},
      {"the halftone", MT_DOT, [](TMaterial& m) { m.Halftone.IsRandomK ^= 1; }, true},
      {"the amplitude raster", MT_AMPLITUDE, [](TMaterial& m) { m.AmpRaster = 1; }, true},
      {"an amplitude material's halftone", MT_AMPLITUDE,
       [](TMaterial& m) { m.Halftone.IsRandomK ^= 1; }, false},
      {"a combined grey limit", MT_COMBINED, [](TMaterial& m) { m.CombC = 77; }, true},
      {"a combined multiplier", MT_COMBINED, [](TMaterial& m) { m.CombM = 5; }, true},
      {"a dot material's grey limit", MT_DOT, [](TMaterial& m) { m.CombC = 77; }, false},
      {"the feed", MT_DOT, [](TMaterial& m) { m.V = 1234; }, false},
  };
  for (const TCase& c : cases) {
    TMaterial a;
    a.MtMode = c.Method;
    // Known starting values, so that the 77 and the 5 set by the cases are real changes.
    a.CombC = 200;
    a.CombM = 3;
    TMaterial b = a;
    c.Change(b);
    EXPECT_EQ(DiffersInPicture(a, b), c.Differs) << c.What;
    // The answer must not depend on which material is the old one.
    EXPECT_EQ(DiffersInPicture(b, a), c.Differs) << c.What;
  }
}

class MaterialChangeOnLayer : public TMaterialTablesTest {
 protected:
  void SetUp() override {
    TMaterialTablesTest::SetUp();
    ASSERT_TRUE(Tables.ResetMaterials(false, false));
    // The position of the amplitude entry is looked up in the default list; a leftover -1 means
    // there is none, and the fatal failure then keeps the test body from running.
    for (int i = 0; i < Tables.Set(0).Count; ++i)
      if (Tables.Set(0).Materials[i].MtMode == MT_AMPLITUDE) Amplitude = i;
    ASSERT_GE(Amplitude, 0);
  }
  // The layer gets a picture of its own.
  void GivePicture() {
    TLayer& l = Layer();
    ASSERT_TRUE(WritePicture(l.ImgPath, 16, 12, [](int c, int r) { return (c * 13 + r * 7) % 256; }));
    ASSERT_TRUE(MapLyrFile(l.Img, l.ImgPath));
  }
  int Amplitude = -1;
};

TEST_F(MaterialChangeOnLayer, ASelectionThatShapesThePictureBuildsTheWorkingPictureAgain) {
  GivePicture();
  SelectLayerMaterial(false, 0, true, nullptr);
  ASSERT_EQ(Layer().Material.MtMode, MT_DOT);
  EXPECT_FALSE(Layer().WorkImg.IsMapped()) << "a selection without apply builds nothing";

  SelectLayerMaterial(true, Amplitude, true, nullptr);
  EXPECT_EQ(Layer().MaterialIndex, Amplitude);
  EXPECT_EQ(Layer().Material.MtMode, MT_AMPLITUDE);
  // The amplitude entry gets no working picture, so the next switch to the dot entry has to build
  // one.
  EXPECT_FALSE(Layer().WorkImg.IsMapped());

  SelectLayerMaterial(true, 0, true, nullptr);
  EXPECT_EQ(Layer().MaterialIndex, 0);
  EXPECT_TRUE(Layer().WorkImg.IsMapped()) << "the dot material's working picture";
  EXPECT_EQ(Layer().WorkImg.Width, 16);
  EXPECT_EQ(Tables.MtModified, 0);

  // The entry already the layer's is selected again only when forced; a negative index does
  // nothing.
  Layer().Material.V = 4321;
  // 4321 would be lost if the entry were copied to the layer again.
  SelectLayerMaterial(true, 0, false, nullptr);
  EXPECT_EQ(Layer().Material.V, 4321);
  SelectLayerMaterial(true, -1, true, nullptr);
  EXPECT_EQ(Layer().MaterialIndex, 0);
}

TEST_F(MaterialChangeOnLayer, ALayerWithoutAPictureTakesTheMaterialAlone) {
  SelectLayerMaterial(true, Amplitude, true, nullptr);
  EXPECT_EQ(Layer().Material.MtMode, MT_AMPLITUDE);
  SelectLayerMaterial(true, 0, true, nullptr);
  EXPECT_EQ(Layer().Material.MtMode, MT_DOT);
  EXPECT_FALSE(Layer().WorkImg.IsMapped());
}

TEST_F(MaterialChangeOnLayer, AStoredMaterialOfAnotherMethodRebuildsThePicture) {
  GivePicture();
  SelectLayerMaterial(true, Amplitude, true, nullptr);
  ASSERT_FALSE(Layer().WorkImg.IsMapped());
  TMaterial dots = Tables.Set(0).Materials[0];
  dots.ZClrnce = 777;
  // The copy keeps the name of entry 0, so the store replaces that entry and moves the layer to it
  // from the amplitude one, which changes the method.
  Tables.StoreLayerMaterial(Layer(), dots);
  EXPECT_EQ(Layer().MaterialIndex, 0);
  EXPECT_EQ(Layer().Material.ZClrnce, 777);
  EXPECT_TRUE(Layer().WorkImg.IsMapped());
}

TEST_F(MaterialChangeOnLayer, AnotherMachineKindTakesItsOwnMaterialFile) {
  const std::string impactFile = Tables.MaterialFile();
  // 999 marks the impact table: it must survive a call for the same kind, be absent from the
  // laser's list, and come back from the impact file at the end.
  Tables.Set(0).Materials[1].ZClrnce = 999;
  EXPECT_FALSE(Tables.FollowMachineKind()) << "the same kind keeps the tables";
  EXPECT_EQ(Tables.Set(0).Materials[1].ZClrnce, 999);

  XOptions.IsLaserEngrave = 1;
  XOptions.LaserType = 0;
  ASSERT_TRUE(Tables.FollowMachineKind());
  EXPECT_EQ(Tables.MaterialFileKind(), MT_FILE_CO2);
  EXPECT_NE(Tables.MaterialFile(), impactFile);
  EXPECT_TRUE(std::filesystem::exists(impactFile)) << "the impact tables went to their file";
  // No laser file yet: the laser's default list.
  for (int i = 0; i < Tables.Set(0).Count; ++i) {
    EXPECT_TRUE(Tables.Set(0).Materials[i].AC_P.HasTable()) << i;
    EXPECT_NE(Tables.Set(0).Materials[i].ZClrnce, 999) << i;
  }
  EXPECT_EQ(Layer().MaterialIndex, Tables.Set(0).CurIndex);

  XOptions.IsLaserEngrave = 0;
  ASSERT_TRUE(Tables.FollowMachineKind());
  EXPECT_EQ(Tables.MaterialFile(), impactFile);
  EXPECT_EQ(Tables.Set(0).Materials[1].ZClrnce, 999);
}

}  // namespace
