/*
 * Drives the velocity page from one table: each row ties a control to a member of the options
 * record and to a kind, and the kind decides how the value is formatted, parsed and stepped by the
 * arrows. Only lengths depend on the display unit. Parsing returns the value without storing it,
 * so the caller writes it through the row's member pointer.
 */
#include "options/velocity_fields.h"

#include "common/options/options_record.h"
#include "options/field_parse.h"
#include "options/opt_page_format.h"

namespace {

constexpr double kVelMmPerInch = 25.4;
constexpr int kStartMin = 10, kStartMax = 6000, kDelayMax = 5000;

// Both ends are accepted: for 10..6000, "10" and "6000" pass while "9" and "6001" give nothing, as
// does text that is no whole number.
std::optional<int> WholeIn(const std::string& text, int lo, int hi) {
  const auto v = ReadWhole(text);
  if (!v || *v < lo || *v > hi) return std::nullopt;
  return v;
}

}  // namespace

// The row order is part of the behaviour, because it decides which field is read first; a new row
// belongs where its turn comes.
const std::vector<TVelField>& VelocityFields() {
  static const std::vector<TVelField> fields = {
      {1223, &TOptions::VxFast, VEL_LENGTH_VMAX, 100, 80000},
      {1225, &TOptions::VxSlow, VEL_LENGTH_VMAX, 100, 80000},
      {1231, &TOptions::VyFast, VEL_LENGTH_VMAX, 100, 80000},
      {1235, &TOptions::VySlow, VEL_LENGTH_VMAX, 100, 80000},
      {1241, &TOptions::VzFast, VEL_LENGTH, 100, 80000},
      {1240, &TOptions::VzSlow, VEL_LENGTH, 100, 80000},
      {1245, &TOptions::VyWork, VEL_LENGTH, 100, 80000},
      {1060, &TOptions::VContour, VEL_LENGTH_VMAX, 100, 3000},
      {1062, &TOptions::VContourOvr, VEL_PERCENT, 10, 99},
      {1871, &TOptions::AccV0_X, VEL_START, 10, kStartMax},
      {1872, &TOptions::AccV0_Y, VEL_START, 10, kStartMax},
      {1873, &TOptions::AccV0_Z, VEL_START, 10, kStartMax},
      {1246, &TOptions::TDelayAfterMoveMs, VEL_DELAY, 100, kDelayMax},
  };
  return fields;
}

std::string FormatVelField(const TVelField& f, const TOptions& o, bool inches) {
  const int v = o.*f.Field;
  switch (f.Kind) {
    case VEL_LENGTH:
    case VEL_LENGTH_VMAX: return FormatPageLength(v, inches);
    case VEL_PERCENT: return FormatNumber("%.0lf", v);
    // Start speeds and delays leave the switch and are shown as plain integers, whatever the
    // display unit.
    case VEL_START:
    case VEL_DELAY: break;
  }
  return std::to_string(v);
}

std::optional<int> ParseVelField(const TVelField& f, const std::string& text, bool inches,
                                 int vmax) {
  switch (f.Kind) {
    // The 0 takes the place of vmax, so the caller's limit does not reach these fields.
    case VEL_LENGTH: return ParseLengthFieldValue(text, inches, 0);
    case VEL_LENGTH_VMAX: return ParseLengthFieldValue(text, inches, vmax);
    case VEL_PERCENT: return ParsePercentFieldValue(text);
    case VEL_START: return WholeIn(text, kStartMin, kStartMax);
    case VEL_DELAY: return WholeIn(text, 0, kDelayMax);
  }
  return std::nullopt;
}

TVelArrows VelFieldArrows(const TVelField& f, bool inches) {
  switch (f.Kind) {
    case VEL_LENGTH:
    case VEL_LENGTH_VMAX: {
      const bool contour = f.ArrowMax < 80000;
      if (!inches) return {1, f.ArrowMax, 1, f.CtrlStep, "%.0lf"};
      // The record stays in millimetres, so the ends are converted for display: 1 mm/min becomes
      // about 0.04 and 80000 about 3149.6.
      return {1 / kVelMmPerInch, contour ? f.ArrowMax : f.ArrowMax / kVelMmPerInch, 0.1, 10,
              "%.1lf"};
    }
    case VEL_PERCENT: return {1, 99, 1, f.CtrlStep, "%.0lf"};
    // The ends come from the constants that ParseVelField checks, not from the row's ArrowMax, so
    // the arrows cannot step to a value that is then refused.
    case VEL_START: return {kStartMin, kStartMax, 1, f.CtrlStep, "%d"};
    case VEL_DELAY: return {0, kDelayMax, 1, f.CtrlStep, "%d"};
  }
  return {0, 0, 1, 1, "%d"};
}
