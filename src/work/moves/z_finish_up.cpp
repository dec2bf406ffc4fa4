// The lift after work in Z steps.

#include "common/math/rounding.h"
#include "common/options/options_record.h"
#include "common/units/step_units.h"
#include "work/moves/move_machine.h"

int32_t GetZFinishUpSteps() {
  const int step = GetAxisStepLen(2);
  if (step <= 0) return 0;
  return RoundToInt(XOptions.ZFinishUpMkm / 1000.0 * 16000.0 / step);
}
