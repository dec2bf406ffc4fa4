#pragma once
// Gives the options in force (XOptions) back as they were when the guard was made, whatever the
// test changed in them, so that no test leaks its options into the next one. Reading a
// configuration file also sets values derived from the options (the vector edit step, the tool
// shifts), and emptying the toolpath takes its step sizes and fast plunge level from them
// (gToolpath keeps them until it is emptied again, and a milling scan grid lays its points on
// them); they come back too, as does the intensity scale a laser or impact machine sets.

#include <array>
#include <cstdint>

#include "common/motion/step_dividers.h"
#include "common/options/options_record.h"
#include "common/units/units.h"

// What emptying the toolpath (TToolpath::Reset) takes from the options.
struct TToolpathSteps {
  std::array<int, 3> Step{};
  int StepMkmX = 0, StepMkmY = 0;
  double MinStepMkm = 0, CurveTol = 0;
  int32_t FastPlungeZ = 0;
};
TToolpathSteps SaveToolpathSteps();
void RestoreToolpathSteps(const TToolpathSteps& s);

class TOptionsGuard {
 public:
  TOptionsGuard()
      : Saved(XOptions),
        SavedVecEditStep(gVecEditStep),
        SavedShift(gToolShiftDiff),
        SavedSteps(SaveToolpathSteps()),
        SavedAmpScale(gAmpScale) {}
  ~TOptionsGuard() {
    XOptions = Saved;
    gVecEditStep = SavedVecEditStep;
    gToolShiftDiff = SavedShift;
    RestoreToolpathSteps(SavedSteps);
    gAmpScale = SavedAmpScale;
  }
  TOptionsGuard(const TOptionsGuard&) = delete;
  TOptionsGuard& operator=(const TOptionsGuard&) = delete;

 private:
  const TOptions Saved;
  const int SavedVecEditStep;
  const std::array<int, 4> SavedShift;
  const TToolpathSteps SavedSteps;
  const TAmpScale SavedAmpScale;
};
