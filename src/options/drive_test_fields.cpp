/*
 * Carries the drive test values between an options record and the dialog's texts. A struct of
 * member pointers is picked once for the axis, so formatting, storing, resetting and comparing run
 * the same code for X, Y and Z. Storing writes into the record as it goes, so a refusal part of
 * the way leaves it partly updated.
 */
#include "options/drive_test_fields.h"

#include <cstdio>
#include <optional>
#include <utility>

#include "common/motion/step_dividers.h"
#include "common/options/options_record.h"
#include "options/drive_test_file.h"
#include "options/field_parse.h"

namespace {

// The drive settings of one axis within a record.
// Rec is TOptions or const TOptions; the pointers take its constness.
template <class Rec>
struct TAxisDrive {
  decltype(&std::declval<Rec&>().MillVStart_X) VStart;
  decltype(&std::declval<Rec&>().MillAMax_X) AMax;
  decltype(&std::declval<Rec&>().MillVMax_X) VMax;
  // MDrive holds a pair of entries for each axis, so X, Y and Z point at entries 0, 2 and 4.
  decltype(&std::declval<Rec&>().MDrive[0]) RefVoltage;
  decltype(&std::declval<Rec&>().MillTestDirX) Direction;
};

template <class Rec>
TAxisDrive<Rec> AxisDrive(Rec& o, int axis) {
  switch (DriveTestAxis(axis)) {
    case AXIS_Y:
      return {&o.MillVStart_Y, &o.MillAMax_Y, &o.MillVMax_Y, &o.MDrive[2], &o.MillTestDirY};
    case AXIS_Z:
      return {&o.MillVStart_Z, &o.MillAMax_Z, &o.MillVMax_Z, &o.MDrive[4], &o.MillTestDirZ};
    default: return {&o.MillVStart_X, &o.MillAMax_X, &o.MillVMax_X, &o.MDrive[0], &o.MillTestDirX};
  }
}

std::string FormatReal(const char* format, double v) {
  char text[64];
  std::snprintf(text, sizeof text, format, v);
  return text;
}

std::string FormatInt(int v) { return std::to_string(v); }

// A value in mm (mm/s) as micrometres, rounded, within lo..hi micrometres.
std::optional<int> ReadMkm(const std::string& text, int lo, int hi) {
  const std::optional<double> v = ReadDecimal(text);
  // The range is tested on the double first, with half a unit of slack, so that a huge value never
  // reaches the conversion to int. With lo at 50, a typed 0.0496 gives 49.6, passes and rounds to
  // 50.
  if (!v || !(*v * 1000.0 >= lo - 0.5) || !(*v * 1000.0 < hi + 0.5)) return std::nullopt;
  const int mkm = RoundHalfAway(*v * 1000.0);
  if (mkm < lo || mkm > hi) return std::nullopt;
  return mkm;
}

std::optional<int> ReadInRange(const std::string& text, int lo, int hi) {
  const std::optional<int> v = ReadWhole(text);
  if (!v || *v < lo || *v > hi) return std::nullopt;
  return v;
}

}  // namespace

TDriveTestTexts FormatDriveTestFields(const TOptions& o, int axis) {
  const auto d = AxisDrive(o, axis);
  TDriveTestTexts t;
  t[DTF_LENGTH] = FormatReal("%.0lf", o.MillTestLenMkm / 1000.0);
  t[DTF_PASSES] = FormatInt(o.MillTestNPass);
  t[DTF_START_V] = FormatReal("%.2f", *d.VStart / 1000.0);
  t[DTF_MAX_V] = FormatReal("%.2f", *d.VMax / 1000.0);
  t[DTF_ACCEL] = FormatInt(*d.AMax);
  t[DTF_REF_VOLTAGE] = FormatInt(*d.RefVoltage);
  return t;
}

int StoreDriveTestFields(TOptions& o, int axis, int direction, const TDriveTestTexts& texts) {
  // Normalised before use, so that the stored channel and the selected pointers name the same
  // axis.
  axis = DriveTestAxis(axis);
  const auto d = AxisDrive(o, axis);
  o.MillTestCurCh = axis;
  *d.Direction = direction == 1 ? 1 : 0;
  std::optional<int> v = ReadMkm(texts[DTF_LENGTH], 1000, 1000000);
  if (!v) return DTF_LENGTH;
  o.MillTestLenMkm = *v;
  if (!(v = ReadInRange(texts[DTF_PASSES], 1, 10000))) return DTF_PASSES;
  o.MillTestNPass = *v;
  if (!(v = ReadMkm(texts[DTF_START_V], 50, 50000))) return DTF_START_V;
  *d.VStart = *v;
  if (!(v = ReadMkm(texts[DTF_MAX_V], 50, 500000))) return DTF_MAX_V;
  *d.VMax = *v;
  if (!(v = ReadInRange(texts[DTF_ACCEL], 10, 10000))) return DTF_ACCEL;
  *d.AMax = *v;
  // The upper bound of 127 lets the value fit the uint8_t cast below without loss.
  if (!(v = ReadInRange(texts[DTF_REF_VOLTAGE], 0, 127))) return DTF_REF_VOLTAGE;
  *d.RefVoltage = static_cast<uint8_t>(*v);
  return DTF_COUNT;
}

void ResetDriveTestValues(TOptions& o, int axis) {
  TOptions defaults;
  o.MillTestLenMkm = defaults.MillTestLenMkm;
  o.MillTestNPass = defaults.MillTestNPass;
  const auto d = AxisDrive(o, axis);
  // The const view selects pointers to const, so the defaults can only be read in the assignments
  // below.
  const auto n = AxisDrive(std::as_const(defaults), axis);
  *d.VStart = *n.VStart;
  *d.VMax = *n.VMax;
  *d.AMax = *n.AMax;
  *d.RefVoltage = *n.RefVoltage;
}

bool DriveTestSettingsChanged(const TOptions& before, const TOptions& after, int axis) {
  const auto b = AxisDrive(before, axis);
  const auto a = AxisDrive(after, axis);
  // Stroke length, passes and direction are left out: a change in those alone gives false.
  return *b.VStart != *a.VStart || *b.AMax != *a.AMax || *b.VMax != *a.VMax ||
         *b.RefVoltage != *a.RefVoltage;
}
