/*
 * Moves the laser engraving settings between the options record and page texts, both ways, for the
 * laser type stored in the record. A table of member pointers picks the CO2 or diode fields, so
 * filling, reading and the speed hint share one code path. Filling turns stored values into texts
 * and choices; reading parses them back in a fixed order and stops at the first refusal, after
 * which the accepted speeds can be written out again. The X step behind the arrows' limits and the
 * hint depends on the global gToolShiftDiff, so its current contents matter to both.
 */
#include "options/laser_page_fields.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "common/motion/step_dividers.h"
#include "common/motion/timer_periods.h"
#include "common/options/options_record.h"
#include "common/texts/string_table.h"
#include "common/units/units.h"
#include "options/field_parse.h"

namespace {

constexpr int kPressureSensor = 1283, kTemperatureSensor = 1308;
// In mkm, the unit of the stored focus: 99000 is the 99 mm at which the arrows stop.
constexpr int kFocusMax = 99000;

// Both formats take a double. Callers divide by a double that is 1 for millimetres, so even a
// whole stored speed arrives as one.
const char* LaserLengthFormat(bool inches) { return inches ? "%.2lf" : "%.1lf"; }
const char* LaserSpeedFormat(bool inches) { return inches ? "%.1lf" : "%.0lf"; }

// The fields that exist once per laser type.
struct TTypeFields {
  int TOptions::*VDef;
  int TOptions::*VMax;
  int TOptions::*Fpwm;
  int TOptions::*PowerOff;
  int TOptions::*Focus;
  int TOptions::*OfsX;
  int TOptions::*OfsY;
  int TOptions::*Limit;
  // Page text times this gives the stored number, and filling divides by it: a diode limit stored
  // as 355 shows as "35.5", while with scale 1 a stored 355 shows as "355.0".
  double LimitScale;  // the diode's temperature is stored in 0.1 units
};

// Only type 1 selects the diode; any other value falls back to CO2, the same rule filling and
// reading apply to the type choice. The tables are static, so the returned reference stays valid.
const TTypeFields& Fields(int type) {
  static const TTypeFields co2 = {
      &TOptions::LaserVDef,         &TOptions::LaserVMax,        &TOptions::LaserFpwm,
      &TOptions::TLaserPumpManual,  &TOptions::ZLaserGapMkm,     &TOptions::LaserScanOfsX_Mkm,
      &TOptions::LaserScanOfsY_Mkm, &TOptions::LPumpPressureLim, 1};
  static const TTypeFields diode = {&TOptions::LaserVDefDiode,
                                    &TOptions::LaserVMaxDiode,
                                    &TOptions::LaserFpwmDiode,
                                    &TOptions::TLaserPumpManualDiode,
                                    &TOptions::ZLaserGapDiodeMkm,
                                    &TOptions::LaserScanOfsDiodeX_Mkm,
                                    &TOptions::LaserScanOfsDiodeY_Mkm,
                                    &TOptions::LTempLim,
                                    10};
  return type == 1 ? diode : co2;
}

// The text is rounded to the format's decimals, so it can carry less than the record: 7120 mkm
// shows as "7.1", which reads back as 7100. In inches 25400 shows as "1.00".
std::string LaserMkmText(int mkm, bool inches) {
  return FormatPageValue(LaserLengthFormat(inches), mkm / 1000.0 / (inches ? MM_PER_INCH : 1));
}

// The scale takes page units straight to mkm, 1000 for mm and 25400 for inches, so "0.5" inch
// becomes 12700. The bounds min and max are on the stored number, not on the typed one.
std::optional<int> ParseMkm(const std::string& text, bool inches, int min, int max) {
  return ParseNearest(text, (inches ? MM_PER_INCH : 1) * 1000, min, max);
}

// A negative shift count is undefined in C++, so the sign picks the direction: 100 with shift 2
// gives 400, with shift -1 gives 50.
int LaserShifted(int s, int shift) { return shift >= 0 ? s << shift : s >> -shift; }

int MaxFeedOf(const TOptions& o) { return o.*Fields(o.LaserType).VMax; }

}  // namespace

// The axis divider from HStep is applied first, then the tool's shift difference. The order
// matters because a right shift drops low bits: 101 shifted right by 1 and then left by 1 gives
// 100.
int LaserXStep(const TOptions& o) {
  return LaserShifted(o.StepX >> GetAxisNibble(o.HStep, AXIS_X), gToolShiftDiff[AXIS_X]);
}

std::vector<TPageEdit> LaserPageEdits(const TOptions& o, bool inches) {
  const double in = inches ? MM_PER_INCH : 1;
  // The longest timer period gives the slowest speed the arrows may reach; Z has its own step and
  // so its own lower bound. These bounds belong to the arrows: reading passes only an upper limit
  // for speeds.
  const int slowest = PeriodToSpeedClamped(GetMaxTimerPeriod(o.BoardIC), LaserXStep(o), o.BoardIC);
  int fastest = LASER_VMAX_LIMIT;
  LimitFeedToAccel(fastest, o);
  const int stepZ = o.StepZ >> GetAxisNibble(o.HStep, AXIS_Z);
  const int slowestZ = PeriodToSpeedClamped(GetMaxTimerPeriod(o.BoardIC), stepZ, o.BoardIC);
  const double speedStep = inches ? 0.1 : 1, speedCtrl = inches ? 1 : 10;
  const double lenStep = inches ? 0.01 : 0.1, lenCtrl = inches ? 0.1 : 1;
  return {
      {IDC_LASER_VDEF, slowest / in, fastest / in, speedStep, speedCtrl, LaserSpeedFormat(inches)},
      {IDC_LASER_VMAX, slowest / in, fastest / in, speedStep, speedCtrl, LaserSpeedFormat(inches)},
      {IDC_LASER_ACCEL, 1000, 30000, 100, 1000, "%d"},
      {IDC_LASER_ACCEL_EMERG, 1000, 30000, 100, 1000, "%d"},
      {IDC_LASER_PWM, 1, 50, 0.1, 1, "%.1lf"},
      {IDC_LASER_TEST_IMP, 1, 500, 1, 10, "%d"},
      {IDC_LASER_POWER_OFF, 0, 1200, 1, 10, "%d"},
      {IDC_LASER_FOCUS, 0, 99 / in, lenStep, lenCtrl, LaserLengthFormat(inches)},
      {IDC_LASER_FOCUS_LD, 0, 99 / in, lenStep, lenCtrl, LaserLengthFormat(inches)},
      {IDC_LASER_SENSOR_OFS_X, -PAGE_OFFSET_LIMIT / in, PAGE_OFFSET_LIMIT / in, lenStep, lenCtrl,
       LaserLengthFormat(inches)},
      {IDC_LASER_SENSOR_OFS_Y, -PAGE_OFFSET_LIMIT / in, PAGE_OFFSET_LIMIT / in, lenStep, lenCtrl,
       LaserLengthFormat(inches)},
      {IDC_LASER_BEAM_OFS_X, -PAGE_OFFSET_LIMIT / in, PAGE_OFFSET_LIMIT / in, lenStep, lenCtrl,
       LaserLengthFormat(inches)},
      {IDC_LASER_BEAM_OFS_Y, -PAGE_OFFSET_LIMIT / in, PAGE_OFFSET_LIMIT / in, lenStep, lenCtrl,
       LaserLengthFormat(inches)},
      {IDC_LASER_LIMIT, 0, 102, 1, 5, "%.1lf"},
      {IDC_LASER_PRESCAN_STEP, 1500, 12000, 100, 100, "%d"},
      {IDC_LASER_Z_ERROR, 0, 2000, 10, 100, "%d"},
      {IDC_LASER_DELAY, 0, 100, 1, 5, "%d"},
      {IDC_LASER_VZ_PRESCAN, slowestZ / in, LASER_VZ_PRESCAN_LIMIT / in, speedStep, speedCtrl,
       LaserSpeedFormat(inches)},
  };
}

// Produces the texts that ReadLaserPage parses, so each scale here must be undone there: a PWM
// value of 205 shows as "20.5" and is read back times 10.
TPageState LaserPageFill(const TOptions& o, bool inches) {
  const TTypeFields& f = Fields(o.LaserType);
  const double in = inches ? MM_PER_INCH : 1;
  TPageState s;
  s.Texts[IDC_LASER_VDEF] = FormatPageValue(LaserSpeedFormat(inches), o.*f.VDef / in);
  s.Texts[IDC_LASER_VMAX] = FormatPageValue(LaserSpeedFormat(inches), o.*f.VMax / in);
  s.Texts[IDC_LASER_ACCEL] = FormatPageValue("%d", o.AccLaserMmSec2);
  s.Texts[IDC_LASER_ACCEL_EMERG] = FormatPageValue("%d", o.AccLaserEmergMmSec2);
  s.Texts[IDC_LASER_PWM] = FormatPageValue("%.1lf", o.*f.Fpwm / 10.0);
  s.Texts[IDC_LASER_TEST_IMP] = FormatPageValue("%d", o.LaserTestImpMs);
  // Stored as 1000 times the page's number, so 5000 shows as "5". The division is between integers
  // and drops any remainder.
  s.Texts[IDC_LASER_POWER_OFF] = FormatPageValue("%d", o.*f.PowerOff / 1000);
  s.Texts[IDC_LASER_FOCUS] = LaserMkmText(o.*f.Focus, inches);
  s.Texts[IDC_LASER_FOCUS_LD] = LaserMkmText(o.ZLaserGapLdMkm, inches);
  s.Texts[IDC_LASER_SENSOR_OFS_X] = LaserMkmText(o.*f.OfsX, inches);
  s.Texts[IDC_LASER_SENSOR_OFS_Y] = LaserMkmText(o.*f.OfsY, inches);
  s.Texts[IDC_LASER_BEAM_OFS_X] = LaserMkmText(o.LaserLScanOfsX_Mkm, inches);
  s.Texts[IDC_LASER_BEAM_OFS_Y] = LaserMkmText(o.LaserLScanOfsY_Mkm, inches);
  s.Texts[IDC_LASER_LIMIT] = FormatPageValue("%.1lf", o.*f.Limit / f.LimitScale);
  s.Texts[IDC_LASER_PRESCAN_STEP] = FormatPageValue("%d", o.DxPScanMkm);
  s.Texts[IDC_LASER_Z_ERROR] = FormatPageValue("%d", o.LaserPrescanZErrMaxMkm);
  s.Texts[IDC_LASER_DELAY] = FormatPageValue("%d", o.TzLaserDelay);
  s.Texts[IDC_LASER_VZ_PRESCAN] = FormatPageValue(LaserSpeedFormat(inches), o.VzMaxPrescan / in);
  s.Choices[IDC_LASER_TYPE] = o.LaserType == 1 ? 1 : 0;
  // This choice is inverted: entry 0 means automatic focus is on. The reading side inverts it
  // again.
  s.Choices[IDC_LASER_AUTO_FOCUS] = o.IsLaserSetGapAuto ? 0 : 1;
  s.Choices[IDC_LASER_R_CHECK] = o.IsLaserRCheck ? 1 : 0;
  s.Choices[IDC_LASER_PUMP_SENSOR] = o.IsLaserPumpSensor ? 1 : 0;
  s.Choices[IDC_LASER_FOCUS_AT_WPZ] = o.IsSetFocusAtWpz ? 1 : 0;
  s.Choices[IDC_LASER_LD_LEVEL] = o.IsLdLevelLaser ? 1 : 0;
  return s;
}

int LaserPageUnitText(int label, bool inches) {
  // These three labels stand beside speeds; any other label gets the length unit.
  if (label == 1845 || label == 1820 || label == 1862)
    return inches ? STR_UNIT_INCH_PER_MIN : STR_UNIT_MM_PER_MIN;
  return inches ? STR_UNIT_INCH : STR_UNIT_MM;
}

std::string LaserSensorGroupCaption(const TOptions& o) {
  return LoadStr(o.LaserType == 1 ? kTemperatureSensor : kPressureSensor) + ":";
}

// Compares the speed reachable with the typed acceleration, capped by the edited max feed, with
// the max feed in force. Each record uses its own laser type, so switching the type alone can make
// the hint appear.
std::string LaserAccelHint(const TOptions& edit, const TOptions& inForce,
                           const std::string& accelText, bool inches) {
  const auto accel = ParseWholeIn(accelText, 1000, 30000);
  if (!accel) return " ???";
  const double s = LaserXStep(edit);
  // The root of mm/s2 times a length in mm is mm/s, and 60 makes it mm/min. With acceleration 1000
  // and step 50 this is 60 * sqrt(156225), about 23715; a max feed of 12000 would cap it to 12000.
  const double v = 60 * std::sqrt(49992.0 * *accel * s / 16000.0);
  const int reach = std::min(static_cast<int>(std::lround(v)), MaxFeedOf(edit));
  if (reach == MaxFeedOf(inForce)) return {};
  char text[128];
  if (inches)
    std::snprintf(text, sizeof text, " %.1lf %s", reach / MM_PER_INCH,
                  LoadStr(STR_UNIT_INCH_PER_MIN).c_str());
  else
    std::snprintf(text, sizeof text, " %d %s", reach, LoadStr(STR_UNIT_MM_PER_MIN).c_str());
  return text;
}

// Accepted values stay in the record when a later field is refused, and the choices other than the
// type are stored only after every number has passed. A caller that must be able to cancel should
// pass a copy.
TPageRefusal ReadLaserPage(TOptions& o, const TPageState& s, bool inches) {
  // The type comes first because it decides which fields all the later stores go to.
  o.LaserType = s.Choice(IDC_LASER_TYPE) == 1 ? 1 : 0;
  if (o.IsLaserEngrave) GetAxisShiftDiff(o.HStep, o.HStepLaser, gToolShiftDiff);
  const TTypeFields& f = Fields(o.LaserType);
  // Each accepted value is stored at once; the default feed is limited by the max feed just stored.
  auto store = [&o](int control, int TOptions::*field, std::optional<int> v) -> TPageRefusal {
    if (!v) return {control, MSG_WRONG_VALUE};
    o.*field = *v;
    return {};
  };
  TPageRefusal r;
  if ((r = store(IDC_LASER_PWM, f.Fpwm, ParseNearest(s.Text(IDC_LASER_PWM), 10, 10, 500))))
    return r;
  if ((r = store(IDC_LASER_TEST_IMP, &TOptions::LaserTestImpMs,
                 ParseWholeIn(s.Text(IDC_LASER_TEST_IMP), 1, 500))))
    return r;
  const auto powerOff = ParseWholeIn(s.Text(IDC_LASER_POWER_OFF), 0, 1200);
  // Multiplied only when the parse succeeded; an empty result is passed on for store to refuse.
  // The top value, 1200, is stored as 1200000.
  if ((r = store(IDC_LASER_POWER_OFF, f.PowerOff,
                 powerOff ? std::optional<int>(*powerOff * 1000) : std::nullopt)))
    return r;
  if ((r = store(IDC_LASER_PRESCAN_STEP, &TOptions::DxPScanMkm,
                 ParseWholeIn(s.Text(IDC_LASER_PRESCAN_STEP), 1500, 12000))))
    return r;
  if ((r = store(IDC_LASER_Z_ERROR, &TOptions::LaserPrescanZErrMaxMkm,
                 ParseWholeIn(s.Text(IDC_LASER_Z_ERROR), 0, 2000))))
    return r;
  if ((r = store(IDC_LASER_DELAY, &TOptions::TzLaserDelay,
                 ParseWholeIn(s.Text(IDC_LASER_DELAY), 0, 100))))
    return r;
  if ((r = store(IDC_LASER_VMAX, f.VMax,
                 ParseLengthFieldValue(s.Text(IDC_LASER_VMAX), inches, LASER_VMAX_LIMIT))))
    return r;
  // Must follow the max feed, since o.*f.VMax is the upper limit here and has to be the new one.
  if ((r = store(IDC_LASER_VDEF, f.VDef,
                 ParseLengthFieldValue(s.Text(IDC_LASER_VDEF), inches, o.*f.VMax))))
    return r;
  if ((r = store(
           IDC_LASER_VZ_PRESCAN, &TOptions::VzMaxPrescan,
           ParseLengthFieldValue(s.Text(IDC_LASER_VZ_PRESCAN), inches, LASER_VZ_PRESCAN_LIMIT))))
    return r;
  if ((r = store(IDC_LASER_ACCEL, &TOptions::AccLaserMmSec2,
                 ParseWholeIn(s.Text(IDC_LASER_ACCEL), 1000, 30000))))
    return r;
  if ((r = store(IDC_LASER_ACCEL_EMERG, &TOptions::AccLaserEmergMmSec2,
                 ParseWholeIn(s.Text(IDC_LASER_ACCEL_EMERG), 1000, 30000))))
    return r;
  if ((r = store(IDC_LASER_FOCUS, f.Focus,
                 ParseMkm(s.Text(IDC_LASER_FOCUS), inches, 0, kFocusMax))))
    return r;
  if ((r = store(IDC_LASER_FOCUS_LD, &TOptions::ZLaserGapLdMkm,
                 ParseMkm(s.Text(IDC_LASER_FOCUS_LD), inches, 0, kFocusMax))))
    return r;
  for (const auto& [control, field] :
       {std::pair{IDC_LASER_SENSOR_OFS_X, f.OfsX}, std::pair{IDC_LASER_SENSOR_OFS_Y, f.OfsY},
        std::pair{IDC_LASER_BEAM_OFS_X, &TOptions::LaserLScanOfsX_Mkm},
        std::pair{IDC_LASER_BEAM_OFS_Y, &TOptions::LaserLScanOfsY_Mkm}}) {
    if ((r = store(control, field,
                   ParseMkm(s.Text(control), inches, -PAGE_OFFSET_LIMIT, PAGE_OFFSET_LIMIT))))
      return r;
  }
  // The bounds apply after scaling, so the diode's text can go up to 102.3, stored as 1023.
  if ((r = store(IDC_LASER_LIMIT, f.Limit,
                 ParseNearest(s.Text(IDC_LASER_LIMIT), f.LimitScale, 0, 1023))))
    return r;
  o.IsLaserSetGapAuto = s.Choice(IDC_LASER_AUTO_FOCUS) == 0 ? 1 : 0;
  o.IsLaserRCheck = s.Choice(IDC_LASER_R_CHECK) ? 1 : 0;
  o.IsLaserPumpSensor = s.Choice(IDC_LASER_PUMP_SENSOR) ? 1 : 0;
  o.IsSetFocusAtWpz = s.Choice(IDC_LASER_FOCUS_AT_WPZ) ? 1 : 0;
  o.IsLdLevelLaser = s.Choice(IDC_LASER_LD_LEVEL) ? 1 : 0;
  return {};
}

// Takes the record after ReadLaserPage has run. A refusal at the default feed yields only the max
// feed's text; without a refusal all three speeds are written.
TPageState LaserSpeedsTaken(const TOptions& o, const TPageRefusal& r, bool inches) {
  // OK's order of the numeric fields.
  static const int order[] = {
      IDC_LASER_PWM,        IDC_LASER_TEST_IMP,     IDC_LASER_POWER_OFF,    IDC_LASER_PRESCAN_STEP,
      IDC_LASER_Z_ERROR,    IDC_LASER_DELAY,        IDC_LASER_VMAX,         IDC_LASER_VDEF,
      IDC_LASER_VZ_PRESCAN, IDC_LASER_ACCEL,        IDC_LASER_ACCEL_EMERG,  IDC_LASER_FOCUS,
      IDC_LASER_FOCUS_LD,   IDC_LASER_SENSOR_OFS_X, IDC_LASER_SENSOR_OFS_Y, IDC_LASER_BEAM_OFS_X,
      IDC_LASER_BEAM_OFS_Y, IDC_LASER_LIMIT};
  const TTypeFields& f = Fields(o.LaserType);
  const double in = inches ? MM_PER_INCH : 1;
  TPageState s;
  for (int control : order) {
    if (r && control == r.Control) break;
    if (control == IDC_LASER_VMAX)
      s.Texts[control] = FormatPageValue(LaserLengthFormat(inches), o.*f.VMax / in);
    if (control == IDC_LASER_VDEF)
      s.Texts[control] = FormatPageValue(LaserLengthFormat(inches), o.*f.VDef / in);
    if (control == IDC_LASER_VZ_PRESCAN)
      s.Texts[control] = FormatPageValue(LaserLengthFormat(inches), o.VzMaxPrescan / in);
  }
  return s;
}

// Each control owns one separate bit, from 0x1 to 0x40000, so a new mark needs an unused bit.
// Controls missing from the list, such as the default feed, get no mark from it.
std::vector<TPageMark> LaserPageMarks() {
  return {{IDC_LASER_DIV_X, 0x1},           {IDC_LASER_DIV_Y, 0x2},
          {IDC_LASER_DIV_Z, 0x4},           {IDC_LASER_VMAX, 0x8},
          {IDC_LASER_ACCEL, 0x10},          {IDC_LASER_ACCEL_EMERG, 0x20},
          {IDC_LASER_FOCUS, 0x40},          {IDC_LASER_PWM, 0x80},
          {IDC_LASER_TEST_IMP, 0x100},      {IDC_LASER_R_CHECK, 0x200},
          {IDC_LASER_PUMP_SENSOR, 0x400},   {IDC_LASER_POWER_OFF, 0x800},
          {IDC_LASER_SENSOR_OFS_X, 0x1000}, {IDC_LASER_SENSOR_OFS_Y, 0x2000},
          {IDC_LASER_LIMIT, 0x4000},        {IDC_LASER_LD_LEVEL, 0x8000},
          {IDC_LASER_FOCUS_LD, 0x10000},    {IDC_LASER_BEAM_OFS_X, 0x20000},
          {IDC_LASER_BEAM_OFS_Y, 0x40000}};
}
