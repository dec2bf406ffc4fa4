/*
 * Compares materials with IsEqual after a single edit, to pin down which fields count. The method
 * decides the scope: raster materials compare their raster words, name and curves, vector
 * materials their vector part and colour. The other tests cover name comparison at the limits of
 * the fixed field, and how the selected machine decides which curve and which vector value are
 * used.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "raster/material_fixture.h"

namespace {

using MaterialCompareTest = MaterialMachineTest;
using TEdit = std::function<void(TMaterial&)>;

struct TCompareCase {
  const char* What;
  TEdit Edit;
  bool Equal;
};

// Edits a fresh copy for each case and compares in both directions, so a field looked at from one
// side only would show up.
void ExpectCases(const TMaterial& base, std::initializer_list<TCompareCase> cases) {
  for (const TCompareCase& c : cases) {
    TMaterial m = base;
    c.Edit(m);
    EXPECT_EQ(base.IsEqual(m), c.Equal) << c.What;
    EXPECT_EQ(m.IsEqual(base), c.Equal) << c.What;
  }
}

TEST_F(MaterialCompareTest, RasterMaterialsCompareTheirWordsNamesAndCurves) {
  TMaterial base = DefaultMaterial();
  base.SetName("Black Granite");
  // The compared words reach as far as VecZClrnce, so the vector fields after it and the colour do
  // not count. Curve nodes count up to NAmpNodes: the default amplitude curve has three, so a
  // change to node 2 matters and one to node 3 does not.
  ExpectCases(base, {
      {"a copy", [](TMaterial&) {}, true},
      {"the name's case", [](TMaterial& m) { m.SetName("BLACK granite"); }, true},
      {"another name", [](TMaterial& m) { m.SetName("Black Granite 2"); }, false},
      {"the method", [](TMaterial& m) { m.MtMode = MT_COMBINED; }, false},
      {"the reserved word", [](TMaterial& m) { m.Reserved52 = 1; }, false},
      {"tone groups", [](TMaterial& m) { m.SelTones1 = 0x80000000u; }, false},
      {"halftone reserved word", [](TMaterial& m) { m.Halftone.Reserved28 = 1; }, false},
      {"the first vector word", [](TMaterial& m) { m.VecZClrnce = 1; }, false},
      {"a later vector word", [](TMaterial& m) { m.VecCpStep = 1; }, true},
      {"the colour", [](TMaterial& m) { m.Color = 0xFF; }, true},
      {"node count", [](TMaterial& m) { m.AC_A.NAmpNodes = 2; }, false},
      {"a bound", [](TMaterial& m) { m.AC_P.SetP_Amax = 1; }, false},
      {"a node in use", [](TMaterial& m) { m.AC_A.AmpNodes[2].BendValue = 1; }, false},
      {"a node not in use", [](TMaterial& m) { m.AC_A.AmpNodes[3].Value = 1; }, true},
      {"a table entry", [](TMaterial& m) { (*m.AC_A.Table)[128] += 1; }, false},
      {"a table more", [](TMaterial& m) { m.AC_P.MakeTable(); }, false},
      {"a table less", [](TMaterial& m) { m.AC_A.DropTable(); }, false},
  });
}

TEST_F(MaterialCompareTest, VectorMaterialsCompareTheirVectorPart) {
  TMaterial base;
  base.SetDefaultMaterial(true, XOptions);
  // Here the raster step and halftone are ignored, while the colour, which raster materials
  // ignore, makes a difference.
  ExpectCases(base, {
      {"a copy", [](TMaterial&) {}, true},
      {"the step", [](TMaterial& m) { m.CpStep = 1; }, true},
      {"the halftone", [](TMaterial& m) { m.Halftone.Method = 3; }, true},
      {"the colour", [](TMaterial& m) { m.Color = 0x00FF00; }, false},
      {"fast feed", [](TMaterial& m) { m.FastFeed = 1; }, false},
      {"the name", [](TMaterial& m) { m.SetName("Cut"); }, false},
  });
}

TEST_F(MaterialCompareTest, NamesOfAllHundredBytesAreComparedWithinTheField) {
  TMaterial a = DefaultMaterial(), b = DefaultMaterial();
  // A hundred characters fill the field and leave no room for a terminator, so the comparison has
  // to stop at the field's end.
  a.SetName(std::string(100, 'q'));
  b.SetName(std::string(100, 'Q'));
  EXPECT_TRUE(a.IsEqual(b));
  b.SetName(std::string(99, 'Q'));
  EXPECT_FALSE(a.IsEqual(b));
  EXPECT_FALSE(b.IsEqual(a));
  EXPECT_TRUE(MaterialNamesEqual(a.Name, std::string(120, 'Q')));  // 100 characters at most
  EXPECT_FALSE(MaterialNamesEqual(a.Name, std::string(99, 'Q')));

  // The whole name has to match, ignoring case; one character more or less is enough to fail.
  for (auto [name, isNew] : {std::pair{"new_material", true}, {"NEW_MATERIAL", true},
                             {"New_Material2", false}, {"New_Materia", false}, {"", false}}) {
    a.SetName(name);
    EXPECT_EQ(a.IsNewMaterial(), isNew) << name;
  }
}

TEST_F(MaterialCompareTest, TheMachinesCurveAndVectorValue) {
  TMaterial m = DefaultMaterial();
  EXPECT_TRUE(m.HasMaterialTable());
  EXPECT_EQ(m.GetVecAPField(), m.VecA);
  // A zero step alone makes the material count as having no table, although its curve is still
  // there.
  m.CpStep = 0;
  EXPECT_FALSE(m.HasMaterialTable());

  UseLaser(0);
  m.CpStep = 3200;
  // The same material is now judged by AC_P instead of AC_A.
  EXPECT_FALSE(m.HasMaterialTable());  // the power curve has no table yet
  m.AC_P.MakeTable();
  EXPECT_TRUE(m.HasMaterialTable());
  // The accessor returns a reference, so this assignment writes into the material, to VecP on a
  // laser and not to VecA.
  m.GetVecAPField() = 777;
  EXPECT_EQ(m.VecP, 777);
}

}  // namespace
