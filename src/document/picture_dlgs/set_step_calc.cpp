/*
 * Holds the new step as whole 1/16000 mm and turns it into millimetres only for the edits and
 * texts. ArrowStep merely proposes a value; the step changes when the caller hands that value to
 * SetNewStep, which checks and snaps it.
 */
#include "document/picture_dlgs/set_step_calc.h"

#include <algorithm>

#include "common/frame/message_boxes.h"
#include "common/frame/number_stepping.h"
#include "common/math/rounding.h"
#include "common/texts/append_format.h"
#include "common/texts/caption_ids.h"
#include "common/texts/string_table.h"
#include "common/units/units.h"
#include "raster/material/material_step.h"

namespace {

constexpr int STEP_MSG_WRONG_VALUE = 838;  // "Wrong value, please correct"
constexpr int STEP_STR_RESOLUTION = 105;   // "%.2lf pix/cm"

double SetStepMm(int step) { return static_cast<double>(step) / FINE_PER_MM; }

}  // namespace

TSetStepCalc::TSetStepCalc(int currentStep, int unit)
    : Current(currentStep), Unit(unit), New(currentStep) {}

bool TSetStepCalc::SetNewStep(std::optional<double> mm, bool showError) {
  // Rounding comes before the range test, so 0.00997 mm (159.52) counts as 160 and is taken.
  const int c = mm ? RoundToInt(*mm * FINE_PER_MM) : 0;
  if (!mm || c < MIN_SET_STEP || c > MAX_SET_STEP) {
    if (showError) {
      ErrorWinId(STEP_MSG_WRONG_VALUE, STR_CAPTION_ERROR);
      return false;
    }
    // The kept step is snapped too, because the starting step may lie off the unit.
    New = RoundCpStep(New, Unit);
    return true;
  }
  New = RoundCpStep(c, Unit);
  return true;
}

std::optional<double> TSetStepCalc::ArrowStep(const std::string& text, bool up) const {
  const std::optional<double> mm = ParseEditNumber(text, false);
  if (!mm) return std::nullopt;
  const double v = *mm + (up ? 1 : -1) * SetStepMm(Unit);
  return std::clamp(v, SetStepMm(MIN_SET_STEP), SetStepMm(MAX_SET_STEP));
}

std::string TSetStepCalc::StepText(int step) { return FormatF("%.3lf", SetStepMm(step)); }

std::string TSetStepCalc::ResolutionText(int step) {
  // A step of 800 is 0.05 mm and gives 200 pix/cm; the test keeps a step of 0 from dividing by
  // zero.
  return step > 0 ? FormatF(LoadStr(STEP_STR_RESOLUTION).c_str(), 10 / SetStepMm(step))
                  : std::string();
}
