/*
 * Moves the surface scan's settings between XOptions and the texts of the dialog's fields. Options
 * hold lengths in whole micrometres and the speed in millimetres, while texts follow the display
 * unit, so both directions convert here. ScanProbeOffsets picks the option pair for the current
 * mode and sensor, and filling and storing both go through it, so they work on the same pair as
 * long as mode and options stay the same. Storing checks field by field and ends with a question
 * about the offsets; the reset asks first and changes only the options.
 */
#include "work/wstart/scan_settings.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "common/frame/message_boxes.h"
#include "common/frame/state_queries.h"
#include "common/frame/ui_services.h"
#include "common/options/options_record.h"
#include "common/units/step_units.h"
#include "work/start/prestart_questions.h"

namespace {

enum : int { SCAN_MSG_WRONG_VALUE = 838, SCAN_MSG_RESET = 562, SCAN_CAPTION_WARNING = 811 };

constexpr double MM_PER_INCH = 25.4;
constexpr int FINE_PER_MKM = 16;       // 1/16000 mm per micrometre
constexpr int QUANTUM_LIMIT_MKM = 400;  // the scan step's arrow step stays within 0.4 mm

bool Inches() { return XOptions.IsInches != 0; }

// A length option in micrometres as the field shows it.
std::string FormatMkm(int id, int mkm) {
  // 1500 micrometres become 1.5 mm; in inches 25400 micrometres become 25.4 mm and then 1.
  const double mm = mkm / 1000.0;
  char text[64];
  std::snprintf(text, sizeof text, GetScanEditParams(id).Format, Inches() ? mm / MM_PER_INCH : mm);
  return text;
}

// As "%lg" reads: blanks first, then the longest number; false when none starts the text.
bool ReadNumber(const std::string& text, double& value) {
  const char* begin = text.c_str();
  while (std::isspace(static_cast<unsigned char>(*begin))) ++begin;
  char* end = nullptr;
  value = std::strtod(begin, &end);
  // strtod also accepts "inf" and "nan", which isfinite turns away. Text after the number is
  // ignored, so "12abc" reads as 12.
  return end != begin && std::isfinite(value);
}

// The field's number in millimetres (or the speed in its unit per minute) times scale, rounded
// half away from zero; false when it does not read or lies outside min..max.
bool ReadField(const std::string& text, double scale, int min, int max, int& out) {
  double value = 0;
  if (!ReadNumber(text, value)) return false;
  if (Inches()) value *= MM_PER_INCH;
  // Rounding comes before the range check so that limits typed in inches still pass: 0.03937 *
  // 25.4 * 1000 = 999.998 becomes 1000, the smallest scan step.
  const double scaled = std::round(value * scale);
  // Checked while still a double, so the cast below cannot overflow; out keeps its old value when
  // the field is refused.
  if (scaled < min || scaled > max) return false;
  out = static_cast<int>(scaled);
  return true;
}

}  // namespace

int ScanStepQuantumMkm() {
  const int stepLen = GetAxisStepLen(1);
  // A missing step length would divide by zero below, so the limit itself is used.
  if (stepLen <= 0) return QUANTUM_LIMIT_MKM;
  // Finds how many whole motor steps fit into the limit. A length of 75 gives 6400 / 75 = 85
  // steps, and 85 * 75 / 16 = 398 micrometres. A motor step longer than the limit still counts as
  // one, so the result is then above 400.
  const int steps = QUANTUM_LIMIT_MKM * FINE_PER_MKM / stepLen;
  return (steps < 1 ? 1 : steps) * stepLen / FINE_PER_MKM;
}

TScanEditParams GetScanEditParams(int id) {
  const bool in = Inches();
  switch (id) {
    case SCAN_EDIT_STEP: {
      // The arrow step follows the motor, so the arrows change the scan step by whole motor steps,
      // to the micrometre.
      const double quantum = ScanStepQuantumMkm() / 1000.0;
      return in ? TScanEditParams{id, "%.2lf", 0.03937, 3.937, quantum / MM_PER_INCH, 0.03937}
                : TScanEditParams{id, "%.1lf", 1, 100, quantum, 1};
    }
    case SCAN_EDIT_EDGE:
      return in ? TScanEditParams{id, "%.2lf", 0, 1.1811, 0.003937, 0.03937}
                : TScanEditParams{id, "%.1lf", 0, 30, 0.1, 1};
    case SCAN_EDIT_SPEED:
      return in ? TScanEditParams{id, "%.1lf", 3.937, 283.46, 0.1, 1}
                : TScanEditParams{id, "%.0lf", 100, 7200, 1, 10};
    case SCAN_EDIT_PRESS_DOWN:
      return in ? TScanEditParams{id, "%.2lf", 0.03937, 0.19685, 0.01, 0.01}
                : TScanEditParams{id, "%.1lf", 1, 5, 0.1, 0.1};
    case SCAN_EDIT_OFS_X:
    case SCAN_EDIT_OFS_Y:
      // The range the options keep: ±1000 mm.
      return in ? TScanEditParams{id, "%.2lf", -39.37, 39.37, 0.01, 0.1}
                : TScanEditParams{id, "%.1lf", -1000, 1000, 0.1, 1};
    default: return {};
  }
}

// The order of the tests matters: milling wins over everything, then a laser sensor whose level
// flag is set for the head in use, then laser type 1, and the last pair takes the rest. The
// pointers lead straight into XOptions, so writing through them changes the options; fetch them
// again after the mode or these options change.
TScanProbeOfsRefs ScanProbeOffsets() {
  TOptions& o = XOptions;
  if (IsMillMode()) return {&o.MillScanOfsX_Mkm, &o.MillScanOfsY_Mkm};
  const bool ldLevels = o.IsLaserEngrave ? o.IsLdLevelLaser : o.IsLdLevelImpact;
  if (o.IsLaserScan && ldLevels) return {&o.LaserLScanOfsX_Mkm, &o.LaserLScanOfsY_Mkm};
  if (o.LaserType == 1) return {&o.LaserScanOfsDiodeX_Mkm, &o.LaserScanOfsDiodeY_Mkm};
  return {&o.LaserScanOfsX_Mkm, &o.LaserScanOfsY_Mkm};
}

TScanFields ScanFieldsFromOptions() {
  const TOptions& o = XOptions;
  TScanFields f;
  f.Step = FormatMkm(SCAN_EDIT_STEP, o.MillScanStepMkm);
  f.Edge = FormatMkm(SCAN_EDIT_EDGE, o.ScanWpEdgeMkm);
  // Touch and laser scans keep separate speeds; storing picks the same one by the same flag.
  const int speed = o.IsLaserScan ? o.MillScanVxLaser : o.MillScanVxTch;
  char text[64];
  std::snprintf(text, sizeof text, GetScanEditParams(SCAN_EDIT_SPEED).Format,
                Inches() ? speed / MM_PER_INCH : static_cast<double>(speed));
  f.Speed = text;
  f.PressDown = FormatMkm(SCAN_EDIT_PRESS_DOWN, o.ZMillScanClrMkm);
  const TScanProbeOfsRefs ofs = ScanProbeOffsets();
  f.OfsX = FormatMkm(SCAN_EDIT_OFS_X, *ofs.X);
  f.OfsY = FormatMkm(SCAN_EDIT_OFS_Y, *ofs.Y);
  f.Dir2 = o.IsMillScanDir2 != 0;
  return f;
}

int StoreScanSettings(const TScanFields& fields, int& badField) {
  TOptions& o = XOptions;
  struct TField {
    int Id;
    const std::string* Text;
    double Scale;
    int Min, Max;
    int* Option;
  };
  const TScanProbeOfsRefs ofs = ScanProbeOffsets();
  const bool laser = o.IsLaserScan != 0;
  // Fields are checked in this order, so the first bad one gets the message and is named in
  // badField. Min and Max are in the option's own unit, after scaling: a step of 1 to 100 mm is
  // 1000 to 100000. A null Option means that the field is not in use.
  const TField order[] = {
      {SCAN_EDIT_STEP, &fields.Step, 1000, 1000, 100000, &o.MillScanStepMkm},
      {SCAN_EDIT_EDGE, &fields.Edge, 1000, 0, 30000, &o.ScanWpEdgeMkm},
      {SCAN_EDIT_SPEED, &fields.Speed, 1, 100, 7200, laser ? &o.MillScanVxLaser : &o.MillScanVxTch},
      {SCAN_EDIT_PRESS_DOWN, &fields.PressDown, 1000, 1000, 5000,
       laser ? nullptr : &o.ZMillScanClrMkm},
      {SCAN_EDIT_OFS_X, &fields.OfsX, 1000, -1000000, 1000000, ofs.X},
      {SCAN_EDIT_OFS_Y, &fields.OfsY, 1000, -1000000, 1000000, ofs.Y}};
  for (const TField& f : order) {
    // A laser scan does not touch the workpiece, so whatever the press-down text holds is neither
    // checked nor stored.
    if (!f.Option) continue;
    int value = 0;
    if (!ReadField(*f.Text, f.Scale, f.Min, f.Max, value)) {
      // Fields before the refused one are already in the options at this point; this one and those
      // after it keep their old values.
      ErrorWinId(SCAN_MSG_WRONG_VALUE, 0);
      badField = f.Id;
      return 0;
    }
    *f.Option = value;
  }
  // Cleared before the question, so a zero result with badField 0 means that the offsets were
  // turned down there, not a field.
  badField = 0;
  o.IsMillScanDir2 = fields.Dir2 ? 1 : 0;
  return AskScanProbeOffsets(*ofs.X, *ofs.Y);
}

bool AskResetScanSettings() {
  // The second button is the default, so pressing Enter at once answers No and resets nothing.
  if (YesNoDialogId(SCAN_MSG_RESET, SCAN_CAPTION_WARNING,
                    MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2) != IDYES)
    return false;
  // Defaults come from two sources: step, speeds and direction from a newly built record,
  // press-down and probe offsets from one filled for the board and drive in use.
  const TOptions fresh;
  TOptions board;
  board.SetBoardDefaults(XOptions.BoardIC, XOptions.DriveIC);
  TOptions& o = XOptions;
  o.MillScanStepMkm = fresh.MillScanStepMkm;
  o.MillScanVxTch = fresh.MillScanVxTch;
  o.MillScanVxLaser = fresh.MillScanVxLaser;
  o.IsMillScanDir2 = fresh.IsMillScanDir2;
  o.ZMillScanClrMkm = board.ZMillScanClrMkm;
  // Only the milling offsets are reset, and only in milling; the laser pairs and the edge distance
  // keep their values.
  if (IsMillMode()) {
    o.MillScanOfsX_Mkm = board.MillScanOfsX_Mkm;
    o.MillScanOfsY_Mkm = board.MillScanOfsY_Mkm;
  }
  return true;
}
