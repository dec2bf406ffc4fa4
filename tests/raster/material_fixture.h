#pragma once
// The machine a material test runs on: impact (no main frame) or laser (a fake main frame and
// the laser head in XOptions), with the amplitude scale of that tool. XOptions and the scale
// are given back afterwards.

#include <gtest/gtest.h>

#include <memory>

#include "common/options/options_record.h"
#include "common/units/units.h"
#include "raster/material/material.h"
#include "support/fake_main_frame.h"
#include "support/options_guard.h"

class MaterialMachineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    XOptions = TOptions();
    SetAmpScale(false);
  }
  void TearDown() override {
    Frame.reset();
    SetAmpScale(false);
  }

  // laserType 0 is a CO2 tube, 1 a diode.
  void UseLaser(int laserType) {
    Frame.reset();  // a frame's destructor clears gMainFrame
    Frame = std::make_unique<TFakeMainFrame>();
    XOptions.IsLaserEngrave = 1;
    XOptions.LaserType = laserType;
    SetAmpScale(true);
  }

  // The default dot material of the machine in use.
  static TMaterial DefaultMaterial() {
    TMaterial m;
    m.SetDefaultMaterial(false, XOptions);
    return m;
  }

  TOptionsGuard Options;
  std::unique_ptr<TFakeMainFrame> Frame;
};
