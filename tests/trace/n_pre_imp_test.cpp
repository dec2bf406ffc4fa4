#include "trace/n_pre_imp.h"

#include <gtest/gtest.h>

#include "common/options/options_record.h"
#include "raster/material/material.h"

namespace {

TEST(NPreImpTest, LeadInShrinksAsTheRowStepOutgrowsTheRamp) {
  TOptions o;
  o.AccRampMkm = 250;
  o.AccRampTurboMkm = 400;
  TMaterial m;
  m.MtMode = MT_DOT;
  const struct {
    int CpStep, IsTurbo, Expected;
  } cases[] = {
      {1600, 1, 1},  // 3 x 100 um below the 400 um turbo ramp
      {1600, 0, 3},  // 3 - (300 - 250) / 100
      {3200, 0, 2},  // 3 - (600 - 250) / 200
      {8000, 0, 1},  // 3 - (1500 - 250) / 500
      {16000, 0, 1}, // 3 - (3000 - 250) / 1000
      {0, 0, 0},     // no step: no lead-in
  };
  for (const auto& c : cases) {
    m.CpStep = c.CpStep;
    m.IsTurbo = c.IsTurbo;
    EXPECT_EQ(CalcNPreImp(m, o), c.Expected) << c.CpStep << " turbo " << c.IsTurbo;
  }
  o.AccRampMkm = 0;
  m.IsTurbo = 0;
  m.CpStep = 1600;
  EXPECT_EQ(CalcNPreImp(m, o), 0);
}

TEST(NPreImpTest, NoLeadInForTheLaserOrAnAmplitudeMaterial) {
  TOptions o;
  o.AccRampMkm = 1000;
  TMaterial m;
  m.CpStep = 1600;
  m.MtMode = MT_AMPLITUDE;
  EXPECT_EQ(CalcNPreImp(m, o), 0);
  m.MtMode = MT_DOT;
  EXPECT_EQ(CalcNPreImp(m, o), 1);
  o.IsLaserEngrave = 1;
  EXPECT_EQ(CalcNPreImp(m, o), 0);
}

}  // namespace
