/*
 * Turns the step positions and the plunge speed of a paused task into dialog text, and reads the
 * operator's speed back. Lengths take one path: steps less the zero point, StepsToMm for the axis,
 * then ContinueUnits, which divides by 25.4 only while IsInches is set. Speeds are whole µm/s
 * outside the dialog and become mm/s or inch/s just for the edit. ReadMillZDown takes a typed
 * speed only within MillZDownLimits, worked out anew from the options at each call.
 */
#include "work/resume/continue_texts.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "common/math/rounding.h"
#include "common/motion/step_dividers.h"
#include "common/motion/timer_periods.h"
#include "common/options/options_record.h"
#include "common/texts/string_table.h"
#include "common/units/display_units.h"
#include "common/units/step_units.h"
#include "common/units/unit_texts.h"
#include "link/work_state/work_state.h"

namespace {

constexpr double kContinueMmPerInch = 25.4;
constexpr int kInchPerSecond = 619;
constexpr int kMmPerSecond = 620;
constexpr int32_t kZDownFloorMkmS = 50;
constexpr float kLongestPeriodMs = 80.0f;
constexpr float kShortestPeriodMsM = 0.01f;
constexpr float kShortestPeriodMs = 0.0375f;

bool ContinueInches() { return XOptions.IsInches != 0; }

double ContinueUnits(double mm) { return ContinueInches() ? mm / kContinueMmPerInch : mm; }

}  // namespace

// The format must take an int, two doubles and a string in this order, as it is only known at run
// time; a text longer than 255 characters is cut.
std::string FormatContinueEngrText(const std::string& format, int32_t frame, const TMxState& pos,
                                   const TWpz& zero) {
  const double x = ContinueUnits(StepsToMm(pos.X - zero.X, AXIS_X));
  const double y = ContinueUnits(StepsToMm(pos.Y - zero.Y, AXIS_Y));
  const std::string unit = LoadStr(ContinueInches() ? STR_UNIT_INCH : STR_UNIT_MM);
  char text[256];
  std::snprintf(text, sizeof text, format.c_str(), frame, x, y, unit.c_str());
  return text;
}

std::string FormatMillResumePoint(const TWorkState& ws) {
  const double x = ContinueUnits(StepsToMm(ws.StartPos[0] - ws.WZero[0], AXIS_X));
  const double y = -ContinueUnits(StepsToMm(ws.StartPos[1] - ws.WZero[1], AXIS_Y));
  const double z = ContinueUnits(StepsToMm(ws.StartPos[2] - ws.WZero[2], AXIS_Z));
  char text[160];
  if (ContinueInches()) {
    std::snprintf(text, sizeof text, " X = %.4lf, Y = %.4lf, Z = %.5lf ", x, y, z);
    return text + LoadStr(STR_UNIT_INCH_MARK);
  }
  std::snprintf(text, sizeof text, " X = %.3lf, Y = %.3lf, Z = %.4lf ", x, y, z);
  return text + LoadStr(STR_UNIT_MM);
}

// The range here knows only the axis maximum (20000 µm/s gives 20 mm/s); the step periods of the
// board count later, in ReadMillZDown.
TMillZDownEdit MillZDownEdit() {
  const double maxMm = XOptions.MillVMax_Z / 1000.0;
  if (ContinueInches())
    return {0.05 / kContinueMmPerInch, maxMm / kContinueMmPerInch, 0.01, 1, "%.2lf"};
  return {0.05, maxMm, 0.1, 1, "%.1lf"};
}

// The text is rounded, so it need not read back to the same speed: 2500 µm/s in inches shows as
// 0.10, which ReadMillZDown turns into 2540.
std::string FormatMillZDown(int32_t speedMkmS) {
  char text[64];
  std::snprintf(text, sizeof text, MillZDownEdit().Format.c_str(),
                ContinueUnits(speedMkmS / 1000.0));
  return text;
}

std::string MillZDownUnitText() { return LoadStr(ContinueInches() ? kInchPerSecond : kMmPerSecond); }

TMillZDownLimits MillZDownLimits() {
  const bool boardM = XOptions.BoardIC == 1;
  const float clock = static_cast<float>(boardM ? TIMER_CLOCK_M : TIMER_CLOCK_K);
  // After the shift the step counts in sixteenths of a µm, hence the factor 0.0625 below: 80
  // stands for 5 µm.
  const float step = static_cast<float>(XOptions.StepZ >> GetAxisNibble(XOptions.HStep, AXIS_Z));
  // µm per second at one step per period: ticks per second × µm per step.
  const float rate = clock * 1000.0f * 0.0625f * step;
  const float longest = std::trunc(clock * kLongestPeriodMs);
  const float shortest = std::trunc(clock * (boardM ? kShortestPeriodMsM : kShortestPeriodMs));
  TMillZDownLimits l;
  // The longest period gives the slowest speed: a 5 µm step every 80 ms is about 62 µm/s, while a
  // 2.5 µm step gives about 31 and is raised to 50.
  l.Lo = std::max(kZDownFloorMkmS, static_cast<int32_t>(rate / longest));
  l.Hi = std::min(XOptions.MillVMax_Z, static_cast<int32_t>(rate / shortest));
  return l;
}

bool ReadMillZDown(const std::string& text, int32_t& speedMkmS) {
  double value = 0;
  char rest = 0;
  // The %c catches anything but white space after the number: "12x" yields 2 fields and is
  // refused, "12 " yields 1 and passes, an empty text yields none.
  if (std::sscanf(text.c_str(), "%lg %c", &value, &rest) != 1) return false;
  if (!std::isfinite(value) || std::abs(value) > 1e9) return false;
  const int32_t v = RoundToInt((ContinueInches() ? value * kContinueMmPerInch : value) * 1000.0);
  const TMillZDownLimits l = MillZDownLimits();
  if (v < l.Lo || v > l.Hi) return false;
  speedMkmS = v;
  return true;
}
