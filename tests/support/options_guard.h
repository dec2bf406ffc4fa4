#pragma once
// Gives the options in force (XOptions) back as they were when the guard was made, whatever the
// test changed in them, so that no test leaks its options into the next one. Reading a
// configuration file also sets values derived from the options (the vector edit step, the tool
// shifts); they come back too.

#include <array>

#include "common/motion/step_dividers.h"
#include "common/options/options_record.h"
#include "common/units/units.h"

class TOptionsGuard {
 public:
  TOptionsGuard() : Saved(XOptions), SavedVecEditStep(gVecEditStep), SavedShift(gToolShiftDiff) {}
  ~TOptionsGuard() {
    XOptions = Saved;
    gVecEditStep = SavedVecEditStep;
    gToolShiftDiff = SavedShift;
  }
  TOptionsGuard(const TOptionsGuard&) = delete;
  TOptionsGuard& operator=(const TOptionsGuard&) = delete;

 private:
  const TOptions Saved;
  const int SavedVecEditStep;
  const std::array<int, 4> SavedShift;
};
