#include "document/load/lyr_record_material.h"

#include <gtest/gtest.h>

#include "common/options/options_record.h"
#include "document/layouts/layout_layer_record.h"
#include "document/load/layer_load_test_env.h"

namespace {

class RecordMaterial : public TLayerTableTest {
 protected:
  void SetUp() override {
    XOptions = TOptions();
    SetAmpScale(false);
    TLayerTableTest::SetUp();
  }
};

TEST_F(RecordMaterial, TheMaterialAppliesToTheLayerOfItsKindAndEngraving) {
  struct Case {
    const char* what;
    int method;
    bool recordLaser, laser;
    uint32_t kind;
    bool result;
    const char* name;
    int index;
  } cases[] = {
      {"dot for a picture", MT_DOT, false, false, LF_RASTER, true, "stored", -2},
      {"vector for a drawing", MT_VECTOR, false, false, LF_VECTOR, true, "stored", -2},
      {"vector for a picture", MT_VECTOR, false, false, LF_RASTER, false, "kept", -1},
      {"dot for a drawing", MT_DOT, false, false, LF_VECTOR, false, "kept", -1},
      {"laser record on impact", MT_DOT, true, false, LF_RASTER, true, "kept", 4},
      {"impact record on laser", MT_VECTOR, false, true, LF_VECTOR, true, "kept", 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    XOptions.IsLaserEngrave = c.laser;
    TLayer l;
    l.Material = MakeTestMaterial(c.kind == LF_VECTOR ? MT_VECTOR : MT_DOT, "kept");
    l.MaterialIndex = 4;
    TLayoutLayer rec;
    rec.Flags = LF_USED | c.kind | (c.recordLaser ? LF_LASER : 0);
    rec.Material = PackLayoutMaterial(SoundMaterial(c.method == MT_VECTOR, "stored"));
    EXPECT_EQ(ReadLyrRecordMaterial(l, rec, c.kind), c.result);
    EXPECT_EQ(l.Material.NameStr(), c.name);
    EXPECT_EQ(l.MaterialIndex, c.index);
  }
}

TEST_F(RecordMaterial, AStoredMaterialThatFailsItsChecksIsNotTaken) {
  TLayer l;
  TLayoutLayer rec;
  rec.Flags = LF_USED | LF_RASTER;
  TMaterial bad = SoundMaterial(false, "stored");
  bad.MtMode = 9;  // no such method
  rec.Material = PackLayoutMaterial(bad);
  EXPECT_FALSE(ReadLyrRecordMaterial(l, rec, LF_RASTER));
  EXPECT_EQ(l.MaterialIndex, -2);
}

}  // namespace
