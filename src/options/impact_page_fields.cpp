/*
 * Supplies the impact engraving page with its edit ranges, its initial texts and choices, and its
 * change marks, and reads the page back into the options. Filling and reading mirror each other: a
 * value divided for display is multiplied by the same factor when read. Reading stops at the first
 * refused control, with the fields before it already stored. The X step and the speed range depend
 * on the global tool shift difference, which reading refreshes.
 */
#include "options/impact_page_fields.h"

#include "common/config/fopt_list.h"
#include "common/motion/step_dividers.h"
#include "common/motion/timer_periods.h"
#include "common/options/options_record.h"
#include "common/units/units.h"
#include "options/field_parse.h"

#include <tuple>

namespace {

const char* VMaxFormat(bool inches) { return inches ? "%.1lf" : "%.0lf"; }

std::optional<int> ParseRamp(const std::string& text) {
  // Stored ramps are 1000 times the shown value, so these bounds match the 0.2 to 60 of the ramp
  // edits.
  return ParseNearest(text, 1000, 200, 60000);
}

}  // namespace

int ImpactXStep(const TOptions& o) {
  // Each count of the code halves the step: StepX 400 with code 1 gives 200, and a shift
  // difference of 1 brings it back to 400.
  const int s = o.StepX >> GetAxisNibble(o.HStep, AXIS_X);
  const int shift = gToolShiftDiff[AXIS_X];
  // Shifting by a negative count is undefined, so the sign picks the direction and the count is
  // made positive.
  return shift >= 0 ? s << shift : s >> -shift;
}

std::vector<TPageEdit> ImpactPageEdits(const TOptions& o, bool inches) {
  const double in = inches ? MM_PER_INCH : 1;
  const int step = ImpactXStep(o);
  // The longest timer period gives the lowest speed at this step, which becomes the lower end of
  // the range.
  const int slowest = PeriodToSpeedClamped(GetMaxTimerPeriod(o.BoardIC), step, o.BoardIC);
  int fastest = IMPACT_VMAX_LIMIT;
  LimitFeedToAccel(fastest, o);
  // Ranges are in displayed units: the frequency limit of 801 corresponds to 8010 in the record.
  return {
      {IDC_IMPACT_VMAX, slowest / in, fastest / in, inches ? 0.1 : 1, inches ? 1.0 : 10.0,
       VMaxFormat(inches)},
      {IDC_IMPACT_FMAX, 100, 801, 10, 100, "%.0f"},
      {IDC_IMPACT_MARK_FMAX, 0.4, 801, 1, 10, "%.1lf"},
      {IDC_IMPACT_RAMP, 0.2, 60, 0.1, 1, "%.1f"},
      {IDC_IMPACT_RAMP_TURBO, 0.2, 60, 0.1, 1, "%.1f"},
      {IDC_IMPACT_MG_FILTER, 10, 10000, 1, 10, "%d"},
  };
}

TPageState ImpactPageFill(const TOptions& o, bool inches) {
  TPageState s;
  s.Texts[IDC_IMPACT_VMAX] =
      FormatPageValue(VMaxFormat(inches), o.VMax / (inches ? MM_PER_INCH : 1));
  s.Texts[IDC_IMPACT_FMAX] = FormatPageValue("%.0f", o.FMax / 10.0);
  s.Texts[IDC_IMPACT_MARK_FMAX] = FormatPageValue("%.1lf", o.MillMarkFMax / 10.0);
  s.Texts[IDC_IMPACT_RAMP] = FormatPageValue("%.1f", o.AccRampMkm / 1000.0);
  s.Texts[IDC_IMPACT_RAMP_TURBO] = FormatPageValue("%.1f", o.AccRampTurboMkm / 1000.0);
  s.Texts[IDC_IMPACT_MG_FILTER] = FormatPageValue("%d", o.MgTestOpt.VDeltaLim);
  s.Texts[IDC_IMPACT_FOPT] =
      FormatFoptList(o.Fopt, o.FoptCount, o.FoptThreshold, o.FoptRefLow, o.FoptRefHigh);
  // Choice 0 means the check is on, so the flag is inverted here and inverted back on reading.
  s.Choices[IDC_IMPACT_MG_CHECK] = o.IsMgCheck ? 0 : 1;
  return s;
}

TPageRefusal ReadImpactPage(TOptions& o, const TPageState& s, bool inches) {
  auto refuse = [](int control) { return TPageRefusal{control, MSG_WRONG_VALUE}; };
  // Updates the shared difference that ImpactXStep reads; with laser engraving on it stays as it
  // was.
  if (!o.IsLaserEngrave) GetAxisShiftDiff(o.HStep, o.HStepImpact, gToolShiftDiff);
  const auto vmax = ParseLengthFieldValue(s.Text(IDC_IMPACT_VMAX), inches, IMPACT_VMAX_LIMIT);
  if (!vmax) return refuse(IDC_IMPACT_VMAX);
  o.VMax = *vmax;
  const std::string fmaxText = s.Text(IDC_IMPACT_FMAX);
  // Text that is no number skips this field, but a number outside the range is still refused: 900
  // would be 9000, above 8010.
  if (ReadDecimal(fmaxText)) {
    const auto fmax = ParseNearest(fmaxText, 10, 1000, 8010);
    if (!fmax) return refuse(IDC_IMPACT_FMAX);
    o.FMax = *fmax;
  }
  const auto filter = ParseCountFieldValue(s.Text(IDC_IMPACT_MG_FILTER));
  if (!filter) return refuse(IDC_IMPACT_MG_FILTER);
  o.MgTestOpt.VDeltaLim = *filter;
  const auto mark = ParseNearest(s.Text(IDC_IMPACT_MARK_FMAX), 10, 4, 8010);
  if (!mark) return refuse(IDC_IMPACT_MARK_FMAX);
  o.MillMarkFMax = *mark;
  // The standard ramp counts in Y steps, the turbo ramp in X steps.
  for (const auto& [control, field, useX] :
       {std::tuple{IDC_IMPACT_RAMP, &TOptions::AccRampMkm, false},
        std::tuple{IDC_IMPACT_RAMP_TURBO, &TOptions::AccRampTurboMkm, true}}) {
    const auto ramp = ParseRamp(s.Text(control));
    if (!ramp) return refuse(control);
    o.*field = *ramp;
    // The check works on the record's own member, so the typed length is stored first. Returning
    // here leaves the controls that follow unread, and the corrected length remains in the record.
    if (QuantizeRampLength(o.*field, o, useX)) return {control, MSG_RAMP_FIXED};
  }
  o.IsMgCheck = s.Choice(IDC_IMPACT_MG_CHECK) == 0 ? 1 : 0;
  const std::string fopt = s.Text(IDC_IMPACT_FOPT).substr(0, FOPT_TEXT_MAX);
  // Parsed into locals, so a refused list leaves all five stored Fopt values untouched.
  TFoptArray list{};
  int count = 0, threshold = 0, low = 0, high = 0;
  if (!ParseFoptList(fopt, list, count, threshold, low, high)) return refuse(IDC_IMPACT_FOPT);
  o.Fopt = list;
  o.FoptCount = count;
  o.FoptThreshold = threshold;
  o.FoptRefLow = low;
  o.FoptRefHigh = high;
  return {};
}

std::vector<TPageMark> ImpactPageMarks() {
  // Each control has its own bit, so one word can hold any combination of marks. For the check
  // choice the label carries the mark.
  return {{IDC_IMPACT_DIV_X, 0x1},
          {IDC_IMPACT_DIV_Y, 0x2},
          {IDC_IMPACT_DIV_Z, 0x4},
          {IDC_IMPACT_VMAX, 0x8},
          {IDC_IMPACT_FMAX, 0x10},
          {IDC_IMPACT_MARK_FMAX, 0x20},
          {IDC_IMPACT_RAMP, 0x40},
          {IDC_IMPACT_RAMP_TURBO, 0x80},
          {IDC_IMPACT_MG_CHECK_LABEL, 0x100},
          {IDC_IMPACT_LD_LEVEL, 0x200}};
}
