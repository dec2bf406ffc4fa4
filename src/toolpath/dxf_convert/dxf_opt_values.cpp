/*
 * Converts the dialog's numbers between stored integers and edit texts, driven by one table that
 * gives each field its unit, range and steps. Formatting and the edit's limits go through
 * DxfOptToShown, parsing through its inverse DxfOptToStored. The range is tested on the stored
 * integer, after conversion and rounding, so it is the same in either display unit.
 */
#include "toolpath/dxf_convert/dxf_opt_values.h"

#include <cmath>

#include "common/math/rounding.h"

namespace {

constexpr double kDxfOptMmPerInch = 25.4;
constexpr double kDxfOptMkmPerMm = 1000.0;

// The stored value of a number typed in the display unit: inches to millimetres first, then
// millimetres to micrometres.
double DxfOptToStored(const TDxfOptField& field, double shown, bool inches) {
  if (field.Unit == TDxfOptUnit::Count) return shown;
  return (inches ? shown * kDxfOptMmPerInch : shown) * kDxfOptMkmPerMm;
}

// Example: a stored length of 25400 gives 25.4 in millimetres and 1 in inches.
double DxfOptToShown(const TDxfOptField& field, double stored, bool inches) {
  if (field.Unit == TDxfOptUnit::Count) return stored;
  const double mm = stored / kDxfOptMkmPerMm;
  return inches ? mm / kDxfOptMmPerInch : mm;
}

// In millimetres the last decimal of a length is one micrometre, so each stored length shows
// exactly. In inches it is 2.54 micrometres, so neighbouring values can share a text.
const char* DxfOptFormat(const TDxfOptField& field, bool inches) {
  switch (field.Unit) {
    case TDxfOptUnit::Length: return inches ? "%.04lf" : "%.03lf";
    case TDxfOptUnit::Feed: return inches ? "%.03lf" : "%.02lf";
    case TDxfOptUnit::Count: break;
  }
  return "%d";
}

}  // namespace

const std::array<TDxfOptField, DXF_OPT_N_EDITS>& DxfOptFields() {
  using U = TDxfOptUnit;
  // The order is also the index into TDxfOptForm::Edits. Min and Max are in stored units, so
  // 5000000 for a length means 5000 mm; the four steps after them are already in display units.
  static const std::array<TDxfOptField, DXF_OPT_N_EDITS> fields = {{
      {DXF_Z_EDIT, &TOptions::DxfZ_Mkm, U::Length, 0, 5000000, 0.1, 1, 0.01, 0.1},
      {DXF_ZFF_EDIT, &TOptions::DxfZff_Mkm, U::Length, 0, 5000000, 0.1, 1, 0.01, 0.1},
      {DXF_F_EDIT, &TOptions::DxfF_MkmS, U::Feed, 10, 5000000, 0.1, 1, 0.01, 0.1},
      {DXF_FZ_EDIT, &TOptions::DxfFz_MkmS, U::Feed, 10, 5000000, 0.1, 1, 0.01, 0.1},
      {DXF_S_EDIT, &TOptions::DxfS_Rpm, U::Count, 0, 100000, 1000, 1000, 1000, 1000},
      {DXF_CONNECT_EDIT, &TOptions::DxfConnectLmin_Mkm, U::Length, 0, 5000000, 0.001, 0.1, 0.0001,
       0.01},
      {DXF_NDIGITS_EDIT, &TOptions::DxfNDigits, U::Count, 1, 6, 1, 1, 1, 1},
      {DXF_NDIGITSF_EDIT, &TOptions::DxfNDigitsF, U::Count, 1, 6, 1, 1, 1, 1},
  }};
  return fields;
}

TNumberEditParams DxfOptEditParams(const TDxfOptField& field, bool inches) {
  TNumberEditParams p;
  p.Options = NUMEDIT_STEP_KEYS;
  p.Min = DxfOptToShown(field, field.Min, inches);
  p.Max = DxfOptToShown(field, field.Max, inches);
  // Unlike the limits, the steps are not converted: the table holds separate round figures for
  // each unit.
  p.Step = inches ? field.StepIn : field.StepMm;
  p.CtrlStep = inches ? field.CtrlStepIn : field.CtrlStepMm;
  p.Format = DxfOptFormat(field, inches);
  return p;
}

std::string FormatDxfOptValue(const TDxfOptField& field, int value, bool inches) {
  return FormatEditNumber(DxfOptToShown(field, value, inches), DxfOptFormat(field, inches));
}

bool ParseDxfOptValue(const TDxfOptField& field, const std::string& text, bool inches, int& value) {
  const std::optional<double> typed = ParseEditNumber(text, false);
  // A text such as "inf" or "nan" can read as a number, so it is refused before the rounding.
  if (!typed || !std::isfinite(*typed)) return false;
  // A value beyond the int range saturates, and so lies outside every key's range.
  const int rounded = RoundToInt(DxfOptToStored(field, *typed, inches));
  if (rounded < field.Min || rounded > field.Max) return false;
  value = rounded;
  return true;
}
