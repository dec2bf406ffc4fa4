/*
 * Fills the three coordinate fields from the frame's zero point and, on OK, turns their texts back
 * into motor steps. OK builds the fields again, so its ranges and the Z rule follow the unit and
 * work mode in force at that moment. The frame gets a new point only after each enabled field and
 * then the machine's range have accepted it.
 */
#include "work/wpz/wpz_change.h"

#include "common/config/ini_state.h"
#include "common/config/scan_values.h"
#include "common/frame/message_boxes.h"
#include "common/frame/state_queries.h"
#include "common/options/options_record.h"
#include "common/units/display_units.h"
#include "common/units/step_units.h"
#include "work/frame/work_frame.h"
#include "work/moves/move_machine.h"
#include "work/wpz/wpz_ref_dlg.h"

namespace {

constexpr int STR_WRONG_VALUE = 838;
constexpr double kXyRangeMm = 3000.0;
constexpr double kZLowMm = -500.0;

int StepLength(int axis) {
  const TOptions& o = XOptions;
  return axis == 0 ? o.StepX : axis == 1 ? o.StepY : o.StepZ;
}

}  // namespace

std::array<TWpzChangeField, 3> MakeWpzChangeFields() {
  const TWpz zero = WorkFrame().GetWZero();
  const int values[3] = {zero.X, zero.Y, zero.Z};
  std::array<TWpzChangeField, 3> fields;
  for (int axis = 0; axis < 3; ++axis) {
    TWpzChangeField& f = fields[static_cast<size_t>(axis)];
    f.Enabled = axis < 2 || IsMillMode();
    f.Text = f.Enabled ? WpzValueText(values[axis], axis) : std::string();
    f.Min = MmToUnits(axis < 2 ? -kXyRangeMm : kZLowMm);
    f.Max = MmToUnits(axis < 2 ? kXyRangeMm : 0.0);
    // Step lengths count 1/16000 mm: a length of 80 gives 4 * 80 / 16000 = 0.02 mm, which is then
    // converted to the display unit.
    f.Step = MmToUnits(4.0 * StepLength(axis) / 16000.0);
  }
  return fields;
}

TWpzChangeResult WpzChangeOk(const std::array<std::string, 3>& texts) {
  const std::array<TWpzChangeField, 3> fields = MakeWpzChangeFields();
  // Starts from the current zero point, so a skipped Z goes back unchanged.
  TWpz point = WorkFrame().GetWZero();
  int* targets[3] = {&point.X, &point.Y, &point.Z};
  for (int axis = 0; axis < 3; ++axis) {
    const TWpzChangeField& f = fields[static_cast<size_t>(axis)];
    if (!f.Enabled) continue;
    double value = 0;
    if (ScanValues(texts[static_cast<size_t>(axis)], "%lg", {&value}) != 1 || value < f.Min ||
        value > f.Max) {
      ErrorWinId(STR_WRONG_VALUE, 0);
      return {false, axis};
    }
    *targets[axis] = MmToSteps(axis, UnitsToMm(value));
  }
  if (!CheckWpzRange(point.X, point.Y, point.Z, true)) return {};
  WorkFrame().SetWPZ(point);
  return {true, -1};
}
