// What the main frame follows after the options dialog: the contour cell and a layer's step on
// the grid of the new Y step, and which one follow-up the changed options ask for.

#include "shell/options_follow.h"

#include <gtest/gtest.h>

#include "common/options/options_record.h"
#include "common/units/units.h"
#include "materials/material_options_fit.h"
#include "support/options_guard.h"
#include "trace/raster/contour_step.h"

namespace {

TEST(OptionsFollowSteps, TheContourCellAndTheLayerStepFollowTheYStep) {
  struct TCase {
    int StepY, YDivider;  // 1/16000 mm, the Y nibble of HStep
    int CpStep;
    int YStep, ContCellMkm, Fitted;
  };
  const TCase cases[] = {
      // 0.015 mm: 26 steps in 0.4 mm.
      {240, 0, 800, 240, 390, 720},
      // An effective step of 20 after the divider: 170 is halfway and goes down, 175 up.
      {40, 1, 170, 20, 400, 160},
      {40, 1, 175, 20, 400, 180},
      {20, 0, 175, 20, 400, 180},
      // The bounds are kept whatever the grid.
      {40, 1, 100, 20, 400, 160},
      {240, 0, 150, 240, 390, 160},
      {40, 1, 20000, 20, 400, 12800},
      {240, 0, 12801, 240, 390, 12800},
      // A step longer than the cell limit is the cell; the layer step keeps one step at least.
      {8000, 0, 3000, 8000, 500, 8000},
      // No step at all: the default cell.
      {0, 0, 300, 1, 400, 300},
  };
  for (const TCase& c : cases) {
    TOptions o;
    o.SetDefaults(0, 0);
    o.StepY = c.StepY;
    o.HStep = (o.HStep & ~0xF0) | (c.YDivider << 4);
    EXPECT_EQ(OptionsYStep(o), c.YStep) << c.StepY << "/" << c.YDivider;
    EXPECT_EQ(ContourStepMkm(o), c.ContCellMkm) << c.StepY << "/" << c.YDivider;
    EXPECT_EQ(FitStepToOptions(c.CpStep, o), c.Fitted) << c.StepY << "/" << c.YDivider << " " << c.CpStep;
  }
}

TEST(OptionsFollowSteps, TheContourCellOfTheOptionsInForce) {
  TOptionsGuard guard;
  XOptions.StepY = 240;
  XOptions.HStep &= ~0xF0;
  EXPECT_EQ(ContourStepMkm(), 390);
}

TEST(OptionsFollowKinds, OneFollowUpByWhatChanged) {
  struct TCase {
    const char* Name;
    TOptionsNote Before;
    bool Laser, Diode;
    int Pwr;
    bool ScaleLaser;
    TOptionsFollow Expected;
  };
  const TCase cases[] = {
      {"nothing", {false, false, 1}, false, false, 1, false, TOptionsFollow::Nothing},
      {"impact to laser", {false, false, 1}, true, false, 1, false, TOptionsFollow::Submode},
      {"laser to impact", {true, true, 1}, false, true, 1, true, TOptionsFollow::Submode},
      {"the scale of the other kind", {true, false, 1}, true, false, 1, false, TOptionsFollow::Submode},
      {"the submode before the laser kind", {false, false, 1}, true, true, 2, false,
       TOptionsFollow::Submode},
      {"CO2 to diode", {true, false, 1}, true, true, 1, true, TOptionsFollow::LaserKind},
      {"diode to CO2 with a new power source", {true, true, 1}, true, false, 2, true,
       TOptionsFollow::LaserKind},
      {"the laser kind under impact", {false, false, 1}, false, true, 1, false,
       TOptionsFollow::LaserKind},
      {"the power source under impact", {false, false, 1}, false, false, 2, false,
       TOptionsFollow::ImpactScale},
      {"the power source under laser", {true, false, 1}, true, false, 2, true,
       TOptionsFollow::Nothing},
  };
  for (const TCase& c : cases) {
    TOptions now;
    now.IsLaserEngrave = c.Laser ? 1 : 0;
    now.LaserType = c.Diode ? 1 : 0;
    now.Pwr = c.Pwr;
    EXPECT_EQ(OptionsFollow(c.Before, now, c.ScaleLaser), c.Expected) << c.Name;
  }
  TOptions o;
  o.IsLaserEngrave = 1;
  o.LaserType = 1;
  o.Pwr = 2;
  const TOptionsNote n = NoteOptions(o);
  EXPECT_TRUE(n.Laser);
  EXPECT_TRUE(n.Diode);
  EXPECT_EQ(n.Pwr, 2);
}

}  // namespace
