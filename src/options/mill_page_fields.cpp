/*
 * Moves the milling page's values between an options record and the texts and choices of its
 * controls. MillPageFill shows the record, and ReadMillPage parses the texts back, stopping at the
 * first one refused. Lengths are stored in micrometres and converted here to mm or inches. The two
 * sensor fields serve different options depending on MillSwToolType, so the type has to be in the
 * record before MillPageEdits or FillMillSensor runs.
 */
#include "options/mill_page_fields.h"

#include <cctype>

#include "common/config/axis_order.h"
#include "common/options/options_record.h"
#include "options/field_parse.h"

namespace {

constexpr int kToolTip = 1033, kLevelSensorTip = 1034, kLaserBeam = 1084;
constexpr int kPositionX = 1208, kY = 1209, kThicknessZ = 1210, kPlus = 1211;
constexpr int kFeedLimit = 500000;

// Format A of lengths and format B of the Z feed.
const char* FormatA(bool inches) { return inches ? "%.2lf" : "%.1lf"; }
const char* FormatB(bool inches) { return inches ? "%.1lf" : "%.0lf"; }

// Micrometres shown in mm or inches.
std::string MillMkmText(int mkm, const char* format, bool inches) {
  // Dividing by 1000.0 keeps the fraction: 12700 gives 12.7 mm or 0.5 inch.
  return FormatPageValue(format, mkm / 1000.0 / (inches ? MM_PER_INCH : 1));
}

// The page's length rule: the text in mm (inches) as micrometres within min..max.
std::optional<int> ParseMillMm(const std::string& text, bool inches, int min, int max) {
  // The factor is micrometres per shown unit, so 0.5 inch becomes 12700; min and max stay in
  // micrometres in both units.
  return ParseNearest(text, (inches ? MM_PER_INCH : 1) * 1000, min, max);
}

std::string Upper(std::string text) {
  // The cast to unsigned char is needed because toupper is undefined for negative values other
  // than EOF.
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

}  // namespace

// Limits and steps are in the unit shown, not the one stored: the plunge gap's 5 stands for the
// 5000 micrometres ReadMillPage accepts, and becomes about 0.2 in inches. The list depends on the
// unit and the sensor type, so it is built anew on each call.
std::vector<TPageEdit> MillPageEdits(const TOptions& o, bool inches) {
  const double in = inches ? MM_PER_INCH : 1;
  const double lenStep = inches ? 0.01 : 0.1, lenCtrl = inches ? 0.1 : 1;
  const bool contact = o.MillSwToolType == MILL_SENSOR_CONTACT;
  std::vector<TPageEdit> edits = {
      {IDC_MILL_FEED, 0.05, 500, 0.1, 1, "%.2f"},
      {IDC_MILL_FAST_FEED, 0.05, 500, 0.1, 1, "%.2f"},
      {IDC_MILL_SPINDLE_ACCEL, 0, 60, 0.1, 1, "%.1lf"},
      {IDC_MILL_AUTOSAVE, 1, 60, 0.1, 1, "%.1lf"},
      {IDC_MILL_FONT, 8, 50, 1, 1, "%d"},
      {IDC_MILL_DIR_DELAY, 0, 5000, 1, 100, "%d"},
      {IDC_MILL_PLUNGE_GAP, 0, 5 / in, lenStep, lenCtrl, inches ? "%.2lf" : "%.1lf"},
      {IDC_MILL_Z_DOWN_HEIGHT, 0, 500 / in, lenStep, lenCtrl, FormatA(inches)},
      {IDC_MILL_SCAN_OFS_X, -PAGE_OFFSET_LIMIT / in, PAGE_OFFSET_LIMIT / in, lenStep, lenCtrl,
       FormatA(inches)},
      {IDC_MILL_SCAN_OFS_Y, -PAGE_OFFSET_LIMIT / in, PAGE_OFFSET_LIMIT / in, lenStep, lenCtrl,
       FormatA(inches)},
      {IDC_MILL_SENSOR_A, contact ? 0 : -PAGE_OFFSET_LIMIT / in,
       (contact ? 20000 : PAGE_OFFSET_LIMIT) / in, lenStep, lenCtrl, FormatA(inches)},
      {IDC_MILL_SENSOR_B, contact ? 0 : -PAGE_OFFSET_LIMIT / in,
       (contact ? 500 : PAGE_OFFSET_LIMIT) / in, lenStep, lenCtrl, FormatA(inches)},
      {IDC_MILL_Z_DOWN_FEED, 1 / in, 80000 / in, inches ? 0.1 : 1, inches ? 10.0 : 100.0,
       FormatB(inches)},
  };
  return edits;
}

// Refills just the controls that follow the sensor type, so it can run after ChooseMillSensorType
// without overwriting the rest of the page. Contact shows thickness and Z offset; the other types,
// off included, show the X and Y offsets.
void FillMillSensor(const TOptions& o, bool inches, TPageState& s) {
  const bool contact = o.MillSwToolType == MILL_SENSOR_CONTACT;
  s.Choices[IDC_MILL_SENSOR_TYPE] = o.MillSwToolType;
  s.Texts[IDC_MILL_SENSOR_A] =
      MillMkmText(contact ? o.MillSwToolZThk_Mkm : o.MillSwToolOfsX_Mkm, FormatA(inches), inches);
  s.Texts[IDC_MILL_SENSOR_B] =
      MillMkmText(contact ? o.MillSwToolZOfs_Mkm : o.MillSwToolOfsY_Mkm, FormatA(inches), inches);
  s.Texts[IDC_MILL_Z_DOWN_FEED] =
      FormatPageValue(FormatB(inches), o.VzSwTool / (inches ? MM_PER_INCH : 1));
}

// Feeds and times are stored in thousandths, so 2500 in MillV shows as 2.50. Flags are reduced to
// 0 or 1, while the contour type goes through as it is.
TPageState MillPageFill(const TOptions& o, bool inches) {
  TPageState s;
  s.Texts[IDC_MILL_FEED] = FormatPageValue("%.2f", o.MillV / 1000.0);
  s.Texts[IDC_MILL_FAST_FEED] = FormatPageValue("%.2f", o.MillVFast / 1000.0);
  s.Texts[IDC_MILL_SPINDLE_ACCEL] = FormatPageValue("%.1lf", o.MillSpindleAccelTimeMs / 1000.0);
  s.Texts[IDC_MILL_AUTOSAVE] = FormatPageValue("%.1lf", o.MillTimeAutoSaveMs / 1000.0);
  s.Texts[IDC_MILL_FONT] = FormatPageValue("%d", o.MillFontSize);
  s.Texts[IDC_MILL_DRIVE_MAP] = FormatAxisOrder(o.MillDriveMap);
  s.Texts[IDC_MILL_DIR_DELAY] = FormatPageValue("%d", o.VecTimeMoveDelayMs);
  s.Texts[IDC_MILL_PLUNGE_GAP] =
      MillMkmText(o.MillFastZPlungeGapMkm, inches ? "%.2lf" : "%.1lf", inches);
  s.Texts[IDC_MILL_Z_DOWN_HEIGHT] = MillMkmText(o.MillHZDown, FormatA(inches), inches);
  s.Texts[IDC_MILL_SCAN_OFS_X] = MillMkmText(o.MillScanOfsX_Mkm, FormatA(inches), inches);
  s.Texts[IDC_MILL_SCAN_OFS_Y] = MillMkmText(o.MillScanOfsY_Mkm, FormatA(inches), inches);
  s.Choices[IDC_MILL_FAST_PLUNGE] = o.IsMillFastZPlunge ? 1 : 0;
  s.Choices[IDC_MILL_RET_WZERO] = o.IsMillRetWZero ? 1 : 0;
  s.Choices[IDC_MILL_PAUSE_STOP] = o.IsMillSpindlePauseStop ? 1 : 0;
  s.Choices[IDC_MILL_AUTO_CHECK] = o.IsZLimAutoCheck ? 1 : 0;
  s.Choices[IDC_MILL_CONTOUR_TYPE] = o.MillContTipOfs;
  FillMillSensor(o, inches, s);
  return s;
}

// Splits the types as FillMillSensor does, so off also gets the position labels; the two have to
// agree or a label would not match its value.
std::pair<int, int> MillSensorLabels(int type) {
  if (type == MILL_SENSOR_CONTACT) return {kThicknessZ, kPlus};
  return {kPositionX, kY};
}

int MillPageUnitText(int label, bool inches) {
  // The default feeds keep mm/s in both units: they are shown and read in mm/s.
  if (label == 2044 || label == 2045) return STR_UNIT_MM_PER_S;
  if (label == 2104) return inches ? STR_UNIT_INCH_PER_MIN : STR_UNIT_MM_PER_MIN;
  return inches ? STR_UNIT_INCH : STR_UNIT_MM;
}

int MillContourTipText(const TOptions& o) { return o.IsLaserScan ? kLaserBeam : kLevelSensorTip; }

// Board 0 accepts only MILL_SENSOR_OFF, and choosing off there succeeds. After a false return the
// record holds off and not the type asked for, so the page has to be shown from the record.
bool ChooseMillSensorType(TOptions& o, int type) {
  const bool allowed = o.BoardIC != 0 || type == MILL_SENSOR_OFF;
  o.MillSwToolType = allowed ? type : MILL_SENSOR_OFF;
  return allowed;
}

// The two feeds are written as soon as they pass, the next fields wait in locals, and the sensor
// type is written before its own fields are parsed. A refusal at a sensor field therefore leaves
// the new feeds and type in the record, while the times, offsets and flags keep their old values.
TPageRefusal ReadMillPage(TOptions& o, const TPageState& s, bool inches, bool& fontChanged) {
  fontChanged = false;
  auto refuse = [](int control) { return TPageRefusal{control, MSG_WRONG_VALUE}; };
  const auto feed = ParseStepFieldValue(s.Text(IDC_MILL_FEED), kFeedLimit);
  if (!feed) return refuse(IDC_MILL_FEED);
  o.MillV = *feed;
  const auto fast = ParseStepFieldValue(s.Text(IDC_MILL_FAST_FEED), kFeedLimit);
  if (!fast) return refuse(IDC_MILL_FAST_FEED);
  o.MillVFast = *fast;
  // Seconds become milliseconds: 0.5 is read as 500, and the limits are in milliseconds too.
  const auto accel = ParseNearest(s.Text(IDC_MILL_SPINDLE_ACCEL), 1000, 0, 60000);
  if (!accel) return refuse(IDC_MILL_SPINDLE_ACCEL);
  const auto delay = ParseWholeIn(s.Text(IDC_MILL_DIR_DELAY), 0, 5000);
  if (!delay) return refuse(IDC_MILL_DIR_DELAY);
  std::array<int, 3> map{};
  // Upper-casing first lets the axis letters be typed in either case.
  if (!ParseAxisOrder(Upper(s.Text(IDC_MILL_DRIVE_MAP)), map)) return refuse(IDC_MILL_DRIVE_MAP);
  const auto autosave = ParseNearest(s.Text(IDC_MILL_AUTOSAVE), 1000, 1000, 60000);
  if (!autosave) return refuse(IDC_MILL_AUTOSAVE);
  const auto font = ParseWholeIn(s.Text(IDC_MILL_FONT), 8, 50);
  if (!font) return refuse(IDC_MILL_FONT);
  const auto gap = ParseMillMm(s.Text(IDC_MILL_PLUNGE_GAP), inches, 0, 5000);
  if (!gap) return refuse(IDC_MILL_PLUNGE_GAP);
  const auto height = ParseMillMm(s.Text(IDC_MILL_Z_DOWN_HEIGHT), inches, 0, 500000);
  if (!height) return refuse(IDC_MILL_Z_DOWN_HEIGHT);
  const auto ofsX =
      ParseMillMm(s.Text(IDC_MILL_SCAN_OFS_X), inches, -PAGE_OFFSET_LIMIT, PAGE_OFFSET_LIMIT);
  if (!ofsX) return refuse(IDC_MILL_SCAN_OFS_X);
  const auto ofsY =
      ParseMillMm(s.Text(IDC_MILL_SCAN_OFS_Y), inches, -PAGE_OFFSET_LIMIT, PAGE_OFFSET_LIMIT);
  if (!ofsY) return refuse(IDC_MILL_SCAN_OFS_Y);
  o.MillSwToolType = s.Choice(IDC_MILL_SENSOR_TYPE);
  const auto vz = ParseLengthFieldValue(s.Text(IDC_MILL_Z_DOWN_FEED), inches, 0);
  if (!vz) return refuse(IDC_MILL_Z_DOWN_FEED);
  // Taken from the type just stored, this picks the range below and the pair of options that
  // receive the two values at the end.
  const bool contact = o.MillSwToolType == MILL_SENSOR_CONTACT;
  const int lo = contact ? 0 : -PAGE_OFFSET_LIMIT, hi = contact ? 100000 : PAGE_OFFSET_LIMIT;
  // The sensor's arrows run wider than a contact sensor accepts: the refusal says its range.
  const double shown = (inches ? MM_PER_INCH : 1) * 1000;
  // The bounds are turned back into the shown unit for the message: 100000 becomes 100 mm or about
  // 3.94 inches.
  auto refuseSensor = [&](int control) {
    return TPageRefusal{control, MSG_WRONG_VALUE, lo / shown, hi / shown};
  };
  const auto a = ParseMillMm(s.Text(IDC_MILL_SENSOR_A), inches, lo, hi);
  if (!a) return refuseSensor(IDC_MILL_SENSOR_A);
  const auto b = ParseMillMm(s.Text(IDC_MILL_SENSOR_B), inches, lo, hi);
  if (!b) return refuseSensor(IDC_MILL_SENSOR_B);

  // From here on nothing can be refused, so the waiting values are stored together.
  o.MillSpindleAccelTimeMs = *accel;
  o.VecTimeMoveDelayMs = *delay;
  o.MillDriveMap = map;
  o.MillTimeAutoSaveMs = *autosave;
  // Compared before the new size is stored, or it would never report a change.
  fontChanged = *font != o.MillFontSize;
  o.MillFontSize = *font;
  o.MillFastZPlungeGapMkm = *gap;
  o.MillHZDown = *height;
  o.MillScanOfsX_Mkm = *ofsX;
  o.MillScanOfsY_Mkm = *ofsY;
  o.VzSwTool = *vz;
  (contact ? o.MillSwToolZThk_Mkm : o.MillSwToolOfsX_Mkm) = *a;
  (contact ? o.MillSwToolZOfs_Mkm : o.MillSwToolOfsY_Mkm) = *b;
  o.IsMillFastZPlunge = s.Choice(IDC_MILL_FAST_PLUNGE) ? 1 : 0;
  o.IsMillRetWZero = s.Choice(IDC_MILL_RET_WZERO) ? 1 : 0;
  o.IsMillSpindlePauseStop = s.Choice(IDC_MILL_PAUSE_STOP) ? 1 : 0;
  o.IsZLimAutoCheck = s.Choice(IDC_MILL_AUTO_CHECK) ? 1 : 0;
  o.MillContTipOfs = s.Choice(IDC_MILL_CONTOUR_TYPE);
  return {};
}

std::vector<TPageMark> MillPageMarks() {
  // Each of the two sensor fields carries two bits, as it stands for one of two options depending
  // on the sensor type.
  return {{IDC_MILL_PAUSE_STOP, 0x1},        {IDC_MILL_SENSOR_TYPE_LABEL, 0x10},
          {IDC_MILL_SPINDLE_ACCEL, 0x2},     {IDC_MILL_SCAN_OFS_X, 0x4},
          {IDC_MILL_SCAN_OFS_Y, 0x8},        {IDC_MILL_SENSOR_A, 0x20 | 0x80},
          {IDC_MILL_SENSOR_B, 0x40 | 0x100}, {IDC_MILL_DIR_DELAY, 0x100},
          {IDC_MILL_Z_DOWN_FEED, 0x200}};
}
