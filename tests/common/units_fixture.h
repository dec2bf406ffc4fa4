#pragma once
// Gives back the globals the conversions read: the options in force and the tool's divider
// difference, which starts at nothing.

#include <gtest/gtest.h>

#include "common/options/options_record.h"
#include "common/motion/step_dividers.h"
#include "support/options_guard.h"

class UnitsGlobalsTest : public ::testing::Test {
 protected:
  void SetUp() override { gToolShiftDiff = {0, 0, 0, 0}; }
  void TearDown() override { gToolShiftDiff = {0, 0, 0, 0}; }

 private:
  TOptionsGuard Options;
};
