#pragma once
// Saves and restores the globals the conversions read: the options in force and the tool's
// divider difference.

#include <gtest/gtest.h>

#include "common/options/options_record.h"
#include "common/motion/step_dividers.h"

class UnitsGlobalsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = XOptions;
    gToolShiftDiff = {0, 0, 0, 0};
  }
  void TearDown() override {
    XOptions = saved_;
    gToolShiftDiff = {0, 0, 0, 0};
  }

 private:
  TOptions saved_;
};
