/*
 * Tests the number of lead-in cells that CalcNPreImp gives for an acceleration ramp. The cell
 * pitch is CpStep / 16 micrometres, and IsTurbo picks which of the two ramps applies. A ramp of up
 * to three cells is rounded up to whole cells, while a longer one gives 1. A zero step, an
 * amplitude material or laser engraving gives 0.
 */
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
      {1600, 1, 1},   // 3 x 100 um below the 400 um turbo ramp
      {1600, 0, 3},   // 3 - (300 - 250) / 100
      {3200, 0, 2},   // 3 - (600 - 250) / 200
      {8000, 0, 1},   // 3 - (1500 - 250) / 500
      {16000, 0, 1},  // 3 - (3000 - 250) / 1000
      {0, 0, 0},      // no step: no lead-in
  };
  for (const auto& c : cases) {
    m.CpStep = c.CpStep;
    m.IsTurbo = c.IsTurbo;
    EXPECT_EQ(CalcNPreImp(m, o), c.Expected) << c.CpStep << " turbo " << c.IsTurbo;
  }
  o.AccRampMkm = 0;
  m.IsTurbo = 0;
  m.CpStep = 1600;
  // With no ramp the same sum gives 3 - (300 - 0) / 100 = 0.
  EXPECT_EQ(CalcNPreImp(m, o), 0);
}

TEST(NPreImpTest, ACellPitchOfOneHundredMicrometres) {
  TOptions o;
  TMaterial m;
  m.MtMode = MT_DOT;
  m.CpStep = 1600;
  const struct {
    int Ramp, Expected;
  } cases[] = {{0, 0},   {1, 1},   {100, 1}, {101, 2}, {150, 2},
               {200, 2}, {299, 3}, {300, 3}, {301, 1}, {1000, 1}};  // beyond three cells: 1, not 3
  for (const auto& c : cases) {
    o.AccRampMkm = c.Ramp;
    EXPECT_EQ(CalcNPreImp(m, o), c.Expected) << c.Ramp;
  }
}

TEST(NPreImpTest, EveryRampUpToThreeCellsAndBeyond) {
  // Up to three cells the lead-in is the ramp in cells rounded up; beyond, one byte.
  TOptions o;
  TMaterial m;
  m.MtMode = MT_COMBINED;
  // The last step, 117, is not a multiple of 16, so its pitch is cut down to 7.
  for (int cpStep : {1600, 16 * 37, 16 * 7 + 5}) {
    m.CpStep = cpStep;
    const int c = cpStep / 16;
    for (int turbo : {0, 1}) {
      m.IsTurbo = turbo;
      (turbo ? o.AccRampMkm : o.AccRampTurboMkm) = 5 * c;  // the other ramp must not count
      for (int r = 0; r <= 4 * c + 1; ++r) {
        (turbo ? o.AccRampTurboMkm : o.AccRampMkm) = r;
        // With pitch 7, ramp 15 gives (15 + 6) / 7 = 3, and ramp 22 is past 21 and gives 1.
        const int expected = r <= 3 * c ? (r + c - 1) / c : 1;
        ASSERT_EQ(CalcNPreImp(m, o), expected)
            << "pitch " << c << " ramp " << r << " turbo " << turbo;
      }
    }
  }
}

TEST(NPreImpTest, NoLeadInForTheLaserOrAnAmplitudeMaterial) {
  TOptions o;
  o.AccRampMkm = 1000;
  TMaterial m;
  m.CpStep = 1600;
  m.MtMode = MT_AMPLITUDE;
  EXPECT_EQ(CalcNPreImp(m, o), 0);
  m.MtMode = MT_DOT;
  // The ramp of 1000 exceeds three cells of 100, hence 1; this shows the zero above came from the
  // material mode.
  EXPECT_EQ(CalcNPreImp(m, o), 1);
  o.IsLaserEngrave = 1;
  EXPECT_EQ(CalcNPreImp(m, o), 0);
}

}  // namespace
