/*
 * Checks the edit step of the current layer, which GetLayerEditStep gives in millimetres or
 * inches. A vector layer takes the global grid step, a raster layer the dot step of its material,
 * widened for some combined dots. As the answer depends on the current layer, each case rebuilds
 * the table and makes its layer current first.
 */
#include "document/layers/layer_edit_step.h"

#include <gtest/gtest.h>

#include "common/options/options_record.h"
#include "common/units/units.h"
#include "document/layer_test_env.h"
#include "raster/material/material.h"

namespace {

class LayerEditStep : public TLayerTableTest {
 protected:
  void TearDown() override {
    gVecEditStep = 1600;
    TLayerTableTest::TearDown();
  }
};

}  // namespace

// A millimetre has 16000 units: 2400 gives 0.15 mm, and 4064 is 0.254 mm or 0.01 inch. CombM
// counts only for the combined method in engraving without high resolution: 4 x 0.15 = 0.6.
TEST_F(LayerEditStep, IsOneGridUnitOrOneDotOfTheCurrentLayer) {
  struct TCase {
    const char* Name;
    uint32_t Kind;
    int Mode;
    int32_t Method;
    bool HiResComb;
    bool Inches;
    int VecEditStep;
    double Expected;
  } cases[] = {
      {"vector, mm", LF_VECTOR, MD_ENGRAVE, MT_DOT, false, false, 1600, 0.1},
      {"vector, inches", LF_VECTOR, MD_ENGRAVE, MT_DOT, false, true, 4064, 0.01},
      {"dots", LF_RASTER, MD_ENGRAVE, MT_DOT, false, false, 1600, 0.15},
      {"dots in inches", LF_RASTER, MD_ENGRAVE, MT_DOT, false, true, 1600, 0.15 / 25.4},
      {"combined", LF_RASTER, MD_ENGRAVE, MT_COMBINED, false, false, 1600, 0.6},
      {"combined at high resolution", LF_RASTER, MD_ENGRAVE, MT_COMBINED, true, false, 1600,
       0.15},
      {"combined outside engraving", LF_RASTER, MD_MILL, MT_COMBINED, false, false, 1600, 0.15},
      {"amplitude", LF_RASTER, MD_ENGRAVE, MT_AMPLITUDE, false, false, 1600, 0.15},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    ResetLayers();
    const int slot = AddLayers(1, c.Kind)[0];
    ASSERT_TRUE(gLayers->SetCurLyr(gLayers->GetLyrPos(slot), true));
    TMaterial& m = gLayers->GetLyr(slot).Material;
    m.CpStep = 2400;
    m.CombM = 4;
    m.MtMode = c.Method;
    XOptions.Mode = c.Mode;
    XOptions.IsHiResComb = c.HiResComb;
    XOptions.IsInches = c.Inches;
    gVecEditStep = c.VecEditStep;
    const std::optional<double> step = GetLayerEditStep();
    ASSERT_TRUE(step.has_value());
    EXPECT_DOUBLE_EQ(*step, c.Expected);
  }
}

TEST_F(LayerEditStep, NoCurrentLayerNoStep) {
  EXPECT_FALSE(GetLayerEditStep().has_value());
  delete gLayers;
  // With the table gone the function has to cope with the null pointer, and TearDown runs with it
  // null as well.
  gLayers = nullptr;
  EXPECT_FALSE(GetLayerEditStep().has_value());
}
