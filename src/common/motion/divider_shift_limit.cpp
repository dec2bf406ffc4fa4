/*
 * Finds the largest divider code that the step length allows, then applies the board's limit.
 */
#include "common/motion/divider_shift_limit.h"

#include <algorithm>

#include "common/options/options_record.h"
#include "common/motion/step_dividers.h"

namespace {

constexpr int MIN_DIVIDED_STEP = 48;
constexpr int MAX_SHIFT = 4;
constexpr int MIN_TESTED_SHIFT = 2;

}  // namespace

int GetMaxDividerShift(const TOptions& o, int axis) {
  if (axis < AXIS_X || axis > AXIS_Z) return 0;
  const int step = axis == AXIS_X ? o.StepX : axis == AXIS_Y ? o.StepY : o.StepZ;
  int n = MAX_SHIFT;
  // Step 400 gives 25 at shift 4 and 50 at 3, so n is 3. Step 100 is still 25 at shift 2, so n
  // becomes 1.
  while ((step >> n) < MIN_DIVIDED_STEP) {
    if (--n < MIN_TESTED_SHIFT) {
      n = 1;
      break;
    }
  }
  return std::min(n, GetAxisNibble(GetBoardDividerLimits(o.BoardIC, o.DriveIC), axis));
}
