// The range a workpiece zero point may take on the machine.

#include <cstdint>

#include "common/frame/message_boxes.h"
#include "common/frame/state_queries.h"
#include "common/options/options_record.h"
#include "common/texts/append_format.h"
#include "common/texts/string_table.h"
#include "common/units/display_units.h"
#include "common/units/step_units.h"
#include "common/units/unit_texts.h"
#include "work/moves/move_machine.h"

namespace {

struct TAxisRange {
  char Letter;
  double LoMm, HiMm;
};

constexpr int STR_WPZ_OUT_OF_RANGE = 602;

// X and Y reach 4000 mm either way, Z 500 mm; with absolute coordinates the machine counts
// X and Y from its reference point and Z down from it.
TAxisRange AxisRange(int axis, bool abs) {
  if (axis == 2) return {'Z', -500.0, abs ? 0.0 : 500.0};
  return {axis == 0 ? 'X' : 'Y', abs ? 0.0 : -4000.0, 4000.0};
}

void ShowOutOfRange(const TAxisRange& r, int axis, int32_t steps) {
  const std::string unit = LoadStr(XOptions.IsInches == 1 ? STR_UNIT_INCH : STR_UNIT_MM);
  ErrorWin(FormatF(LoadStr(STR_WPZ_OUT_OF_RANGE).c_str(), r.Letter,
                   MmToUnits(StepsToMm(steps, axis)), MmToUnits(r.LoMm), MmToUnits(r.HiMm),
                   unit.c_str()));
}

}  // namespace

int CheckWpzRange(int32_t x, int32_t y, int32_t z, bool showMessage) {
  const bool abs = IsAbsCoordsOn();
  const int32_t values[3] = {x, y, z};
  for (int axis = 0; axis < 3; ++axis) {
    const TAxisRange r = AxisRange(axis, abs);
    if (values[axis] >= MmToSteps(axis, r.LoMm) && values[axis] <= MmToSteps(axis, r.HiMm))
      continue;
    if (showMessage) ShowOutOfRange(r, axis, values[axis]);
    return 0;
  }
  return 1;
}
