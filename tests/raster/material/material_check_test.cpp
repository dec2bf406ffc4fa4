/*
 * Runs TMaterial's Check on materials that differ from a good default by a small edit, and looks
 * at the error code and at what Check changes in a material that passes. Check both validates and
 * adapts: it may lower speeds, clear a flag or switch the method, depending on the machine and on
 * whether the document is a layout. The machine comes from the shared XOptions and is switched by
 * UseLaser, so default materials have to be made after that call. The last fixture test sends
 * materials through Write and Read, where the same check decides whether the result is kept.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "common/motion/timer_periods.h"
#include "raster/material_fixture.h"

namespace {

using TEdit = std::function<void(TMaterial&)>;

struct TEditCase {
  const char* What;
  TEdit Edit;
  int Err;
};

// Works on a copy, so neither the edit nor any adaptation by Check carries over into the next
// case. Starting err at -1 shows that Check sets it on success too, and its result has to be true
// exactly when the code is MT_ERR_NONE.
int CheckEdited(const TMaterial& base, const TEdit& edit, bool isLayoutDoc = false) {
  TMaterial m = base;
  edit(m);
  int err = -1;
  const bool ok = m.Check(err, XOptions, isLayoutDoc);
  EXPECT_EQ(ok, err == MT_ERR_NONE);
  return err;
}

// Sets a step within the limits, because Check tests CpStep on vector materials as well, although
// most other raster fields are skipped for them.
TMaterial DefaultVectorMaterial() {
  TMaterial m;
  m.SetDefaultMaterial(true, XOptions);
  m.CpStep = 4800;
  return m;
}

using MaterialCheckTest = MaterialMachineTest;

TEST_F(MaterialCheckTest, RasterFieldsOfAnImpactMaterial) {
  // Many values lie just outside a limit, such as steps 159 and 12801. A curve with two nodes
  // counts as missing and gives MT_ERR_AC_A, while 17 nodes give the node count's own code. An
  // impact machine needs no power curve, but once a power table exists its curve is checked too,
  // so an empty curve with a table fails at SetP_A1.
  const TEditCase cases[] = {
      {"the default", [](TMaterial&) {}, 0},
      {"method 4", [](TMaterial& m) { m.MtMode = 4; }, MT_ERR_MTMODE},
      {"negative method", [](TMaterial& m) { m.MtMode = -1; }, MT_ERR_MTMODE},
      {"step 159", [](TMaterial& m) { m.CpStep = 159; }, MT_ERR_CPSTEP},
      {"step 12801", [](TMaterial& m) { m.CpStep = 12801; }, MT_ERR_CPSTEP},
      {"no amplitude table", [](TMaterial& m) { m.AC_A.DropTable(); }, MT_ERR_AC_A},
      {"two nodes", [](TMaterial& m) { m.AC_A.NAmpNodes = 2; }, MT_ERR_AC_A},
      {"no power curve needed", [](TMaterial& m) { m.AC_P = TAmpCurve(); }, 0},
      {"IsUnidir 2", [](TMaterial& m) { m.IsUnidir = 2; }, MT_ERR_ISUNIDIR},
      {"one pass", [](TMaterial& m) { m.NPasses = 1; }, MT_ERR_NPASSES},
      {"negative passes", [](TMaterial& m) { m.NPasses = -2; }, MT_ERR_NPASSES},
      {"raster 3", [](TMaterial& m) { m.AmpRaster = 3; }, MT_ERR_AMPRASTER},
      {"clearance 6001", [](TMaterial& m) { m.ZClrnce = 6001; }, MT_ERR_ZCLRNCE},
      {"grey limit 0", [](TMaterial& m) { m.CombC = 0; }, MT_ERR_COMBC},
      {"grey limit 256", [](TMaterial& m) { m.CombC = 256; }, MT_ERR_COMBC},
      {"multiplier 1", [](TMaterial& m) { m.CombM = 1; }, MT_ERR_COMBM},
      {"multiplier 9", [](TMaterial& m) { m.CombM = 9; }, MT_ERR_COMBM},
      {"halftone", [](TMaterial& m) { m.Halftone.MaskSize = -1; }, MT_ERR_HALFTONE},
      {"A2", [](TMaterial& m) { m.AC_A.SetP_A1 = 999; }, MT_ERR_SETP_A1},
      {"Amax", [](TMaterial& m) { m.AC_A.SetP_Amax = 11501; }, MT_ERR_SETP_AMAX},
      {"node count", [](TMaterial& m) { m.AC_A.NAmpNodes = 17; }, MT_ERR_NAMPNODES},
      {"node", [](TMaterial& m) { m.AC_A.AmpNodes[1].Value = 50001; }, MT_ERR_AMPNODES},
      {"table", [](TMaterial& m) { (*m.AC_A.Table)[9] = 0; }, MT_ERR_CHECK_TABLE},
      {"a power table is checked too",
       [](TMaterial& m) { m.AC_P.MakeTable(); }, MT_ERR_SETP_A1},
      {"the first failure counts",
       [](TMaterial& m) { m.NPasses = 1, m.CombC = 0; }, MT_ERR_NPASSES},
  };
  const TMaterial base = DefaultMaterial();
  for (const TEditCase& c : cases) {
    EXPECT_EQ(CheckEdited(base, c.Edit), c.Err) << c.What;
  }
  EXPECT_STREQ(MaterialErrorName(MT_ERR_NPASSES), "NPasses");
}

TEST_F(MaterialCheckTest, SpeedsOfAnImpactMaterialAreNormalisedNotRefused) {
  const TMaterial base = DefaultMaterial();
  // Only the first element names the tuple type; the other braces take it from there. Each row
  // puts one speed outside its range and leaves the other at the default.
  for (auto [f, v, turbo] : {std::tuple{9000, base.V, 0}, {10, base.V, 0}, {8011, base.V, 1},
                             {base.F, 5, 0}, {base.F, 99999, 0}}) {
    SCOPED_TRACE(testing::Message() << "F " << f << " V " << v << " turbo " << turbo);
    TMaterial m = base;
    m.F = f;
    m.V = v;
    m.IsTurbo = turbo;
    int err = -1;
    ASSERT_TRUE(m.Check(err, XOptions, false));
    EXPECT_EQ(err, 0);
    // With turbo the bound tested is the machine's FMax; without it, the highest frequency for
    // this method and step.
    EXPECT_LE(m.F, turbo ? XOptions.FMax : m.GetMaxFreq(&XOptions));
    EXPECT_GE(m.F, 15);
    EXPECT_LE(m.V, XOptions.GetMaxSpeed());
    EXPECT_GE(m.V, 20);
  }
  // Speeds within their ranges are left alone.
  TMaterial m = base;
  // The feed is derived from the frequency so that the pair fits together: 1000 at step 4800
  // corresponds to 1800 mm/min.
  m.F = 1000;
  m.V = FreqToFeed(1000, m.CpStep);
  int err = 0;
  ASSERT_TRUE(m.Check(err, XOptions, false));
  EXPECT_EQ(m.F, 1000);
}

TEST_F(MaterialCheckTest, PassingMaterialsAreAdaptedToTheMachineAndDocument) {
  TMaterial passes = DefaultMaterial();
  passes.NPasses = 3;
  passes.IsUnidir = 1;
  int err = 0;
  ASSERT_TRUE(passes.Check(err, XOptions, false));
  // Several passes exclude one-way engraving: the pass count stays and the flag gives way.
  EXPECT_EQ(passes.IsUnidir, 0);
  EXPECT_EQ(passes.NPasses, 3);

  TMaterial combined = DefaultMaterial();
  combined.MtMode = MT_COMBINED;
  combined.CpStep = 1600;
  combined.CombM = 3;
  TMaterial kept = combined;
  ASSERT_TRUE(kept.Check(err, XOptions, false));
  EXPECT_EQ(kept.MtMode, MT_COMBINED);
  EXPECT_EQ(kept.CpStep, 1600);
  // A layout document does not keep the combined method. It becomes MT_DOT, and the step is
  // multiplied by CombM, 1600 × 3 = 4800; the frequency then has to fit the limit of the new
  // method and step.
  ASSERT_TRUE(combined.Check(err, XOptions, true));  // in a layout document
  EXPECT_EQ(combined.MtMode, MT_DOT);
  EXPECT_EQ(combined.CpStep, 4800);
  EXPECT_LE(combined.F, combined.GetMaxFreq(&XOptions));

  TMaterial amplitude = DefaultMaterial();
  amplitude.MtMode = MT_AMPLITUDE;
  ASSERT_TRUE(amplitude.Check(err, XOptions, true));
  EXPECT_EQ(amplitude.MtMode, MT_AMPLITUDE);
  // The amplitude method survives in a layout but not together with turbo. The step stays as it
  // was, since only the combined method multiplies it by CombM.
  amplitude.IsTurbo = 1;
  const int step = amplitude.CpStep;
  ASSERT_TRUE(amplitude.Check(err, XOptions, false));
  EXPECT_EQ(amplitude.MtMode, MT_DOT);
  EXPECT_EQ(amplitude.CpStep, step);

  // A failing material is not adapted.
  TMaterial failing = DefaultMaterial();
  // This would become MT_DOT in a layout, but the single pass is refused first, so a caller gets
  // the rejected material back with its method intact.
  failing.MtMode = MT_COMBINED;
  failing.NPasses = 1;
  EXPECT_FALSE(failing.Check(err, XOptions, true));
  EXPECT_EQ(failing.MtMode, MT_COMBINED);
}

TEST_F(MaterialCheckTest, LaserMachinesNeedTheirCurvesAndAFeedInRange) {
  UseLaser(0);
  const TMaterial co2 = DefaultMaterial();
  // With laser 0 both curves need their tables. A feed out of range is refused here, whereas an
  // impact machine brings it into range, and the frequency is ignored.
  const TEditCase cases[] = {
      {"the default", [](TMaterial&) {}, 0},
      {"no exposure table", [](TMaterial& m) { m.AC_A.DropTable(); }, MT_ERR_AC_A},
      {"no power table", [](TMaterial& m) { m.AC_P.DropTable(); }, MT_ERR_AC_P},
      {"feed too high", [](TMaterial& m) { m.V = 1000000; }, MT_ERR_V},
      {"feed too low", [](TMaterial& m) { m.V = 19; }, MT_ERR_V},
      {"frequency is not checked", [](TMaterial& m) { m.F = 1; }, 0},
  };
  for (const TEditCase& c : cases) EXPECT_EQ(CheckEdited(co2, c.Edit), c.Err) << c.What;

  TMaterial combined = co2;
  combined.MtMode = MT_COMBINED;
  int err = 0;
  ASSERT_TRUE(combined.Check(err, XOptions, false));
  EXPECT_EQ(combined.MtMode, MT_DOT);
  // The combined method is replaced even outside a layout document, with the same step
  // multiplication as there.
  EXPECT_EQ(combined.CpStep, co2.CpStep * co2.CombM);
  TMaterial amplitude = co2;
  amplitude.MtMode = MT_AMPLITUDE;
  ASSERT_TRUE(amplitude.Check(err, XOptions, false));
  EXPECT_EQ(amplitude.MtMode, MT_DOT);

  UseLaser(1);
  // Made again after UseLaser(1), because the default depends on the selected laser. This one
  // works with the power curve alone and has no exposure table.
  const TMaterial diode = DefaultMaterial();
  EXPECT_FALSE(diode.AC_A.HasTable());
  EXPECT_EQ(CheckEdited(diode, [](TMaterial&) {}), 0);
  EXPECT_EQ(CheckEdited(diode, [](TMaterial& m) { m.AC_P.NAmpNodes = 2; }), MT_ERR_AC_P);
}

TEST_F(MaterialCheckTest, VectorFields) {
  // A vector material may not carry a curve table, so merely adding one is an error. Raster fields
  // such as NPasses are skipped, but CpStep is not.
  const TEditCase cases[] = {
      {"the default", [](TMaterial&) {}, 0},
      {"step still checked", [](TMaterial& m) { m.CpStep = 0; }, MT_ERR_CPSTEP},
      {"amplitude table", [](TMaterial& m) { m.AC_A.MakeTable(); }, MT_ERR_AC_A},
      {"power table", [](TMaterial& m) { m.AC_P.MakeTable(); }, MT_ERR_AC_P},
      {"clearance", [](TMaterial& m) { m.VecZClrnce = 99001; }, MT_ERR_VEC_ZCLRNCE},
      {"step", [](TMaterial& m) { m.VecCpStep = 4; }, MT_ERR_VEC_CPSTEP},
      {"feed", [](TMaterial& m) { m.VecFeed = 200001; }, MT_ERR_VEC_FEED},
      {"override", [](TMaterial& m) { m.VecOverride = 401; }, MT_ERR_VEC_OVERRIDE},
      {"fast feed", [](TMaterial& m) { m.FastFeed = 2; }, MT_ERR_VEC_FASTFEED},
      {"amplitude", [](TMaterial& m) { m.VecA = 999; }, MT_ERR_VEC_AP},
      {"power is the laser's", [](TMaterial& m) { m.VecP = 0; }, 0},
      {"raster fields are not checked", [](TMaterial& m) { m.NPasses = 1; }, 0},
  };
  const TMaterial base = DefaultVectorMaterial();
  for (const TEditCase& c : cases) EXPECT_EQ(CheckEdited(base, c.Edit), c.Err) << c.What;

  UseLaser(0);
  const TMaterial laser = DefaultVectorMaterial();
  // VecA and VecP share one error code, and the machine decides which of them is tested: a laser
  // ignores VecA 0 but refuses VecP 10001.
  EXPECT_EQ(CheckEdited(laser, [](TMaterial& m) { m.VecA = 0; }), 0);
  EXPECT_EQ(CheckEdited(laser, [](TMaterial& m) { m.VecP = 10001; }), MT_ERR_VEC_AP);
}

TEST_F(MaterialCheckTest, ReadingChecksAndRefusesWhatFails) {
  // Writes the material to memory and reads it back. Read's own result is dropped because err
  // carries the outcome; the reader refuses a request longer than what is left instead of copying
  // part of it.
  auto roundTrip = [](TMaterial m, bool isLayoutDoc, int& err) {
    std::vector<uint8_t> bytes;
    EXPECT_TRUE(m.Write([&bytes](const uint8_t* d, size_t n) {
      bytes.insert(bytes.end(), d, d + n);
      return true;
    }));
    size_t pos = 0;
    TMaterial r;
    r.Read(
        [&](uint8_t* buf, size_t n, bool) {
          if (bytes.size() - pos < n) return false;
          std::memcpy(buf, bytes.data() + pos, n);
          pos += n;
          return true;
        },
        err, isLayoutDoc);
    return r;
  };
  int err = 0;
  TMaterial onePass = DefaultMaterial();
  onePass.NPasses = 1;
  // Write accepts the invalid pass count, so the refusal comes from the check inside Read, which
  // then leaves the material empty.
  const TMaterial refused = roundTrip(onePass, false, err);
  EXPECT_EQ(err, MT_ERR_NPASSES);
  EXPECT_EQ(refused.CpStep, 0);
  EXPECT_EQ(refused.AC_A.NAmpNodes, 0);
  EXPECT_FALSE(refused.AC_A.HasTable());
  EXPECT_EQ(refused.NameStr(), "");

  TMaterial combined = DefaultMaterial();
  combined.MtMode = MT_COMBINED;
  combined.CpStep = 1200;
  combined.CombM = 4;
  err = 0;
  // Read hands the layout flag on to the check, so the adaptation happens while loading: 1200 × 4
  // = 4800.
  const TMaterial inLayout = roundTrip(combined, true, err);
  EXPECT_EQ(err, 0);
  EXPECT_EQ(inLayout.MtMode, MT_DOT);
  EXPECT_EQ(inLayout.CpStep, 4800);
}

TEST(MaterialErrorName, NamesEveryCode) {
  const char* names[] = {"???",          "Read material", "Read A[]",     "Check A[]",
                         "MtMode",       "CpStep",        "AC_A",         "AC_P",
                         "F",            "V",             "IsUnidir",     "NPasses",
                         "AmpRaster",    "ZClrnce",       "CombC",        "CombM",
                         "Halftone",     "SetP_A1",       "SetP_Amax",    "NAmpNodes",
                         "AmpNodes[]",   "Vec ZClrnce",   "Vec CpStep",   "Vec Feed",
                         "Vec Override", "Vec Override FastFeed",         "Vec A/P",
                         "Wrong header"};
  for (int code = 0; code < 28; ++code) EXPECT_STREQ(MaterialErrorName(code), names[code]);
  EXPECT_STREQ(MaterialErrorName(28), "???");
  EXPECT_STREQ(MaterialErrorName(-1), "???");
}

}  // namespace
