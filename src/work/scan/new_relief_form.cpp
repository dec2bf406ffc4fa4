/*
 * Turns the typed size, step and feed of a relief scan into checked settings and estimates how
 * long the scan will take. The form works on its own copy of the options' scan block: the Take
 * methods change that copy and Store writes it back. Width and height are kept as multiples of the
 * step, so a step has to be taken before the sizes, and a new step snaps both again. Typed lengths
 * are turned into mm on entry, and only the texts, arrow steps and messages go back to the display
 * unit.
 */
#include "work/scan/new_relief_form.h"

#include <algorithm>
#include <cmath>

#include "common/config/scan_values.h"
#include "common/motion/step_dividers.h"
#include "common/motion/timer_periods.h"
#include "common/texts/append_format.h"
#include "common/texts/string_table.h"
#include "common/texts/wrong_value_text.h"
#include "trace/raster/bmp_trace.h"

namespace {

constexpr double kNewRelMmPerInch = 25.4;
constexpr double kNewRelMinSizeMm = 1.0;
constexpr double kNewRelMaxSizeMm = 2500.0;
constexpr double kNewRelFinePerMm = 16000.0;
// The smallest and largest step before they are taken to the quantum, 1/16000 mm.
constexpr int kNewRelLowestStep = 800;
constexpr int kNewRelHighestStep = 8000;
// The controller takes a row of fewer than this many doubled cells.
constexpr int kNewRelMaxDoubledCells = 12499;
constexpr int kNewRelMaxShownCells = 32760;
constexpr int kNewRelWidthCellsLimit = 6250;
constexpr int kNewRelMinFeed = 100;
constexpr int kNewRelRecommendCap = 12000;
constexpr double kNewRelResetStepMm = 0.1;
constexpr int kNewRelResetFeed = 4000;
// A remainder this small is dropped when a size is snapped to the step.
constexpr double kNewRelSnapSlackMm = 0.1;
constexpr double kNewRelEps = 1e-9;

constexpr int kNewRelMsgWrongValue = 838;
constexpr int kNewRelMsgWidthTooBig = 410;
constexpr int kNewRelTextRecommend = 61703;
constexpr int kNewRelTextMmPerMin = 200;
constexpr int kNewRelTextInch = 191;
constexpr int kNewRelTextMm = 813;
constexpr int kNewRelTextInchPerMin = 201;
constexpr int kNewRelLabelWidth = 61310, kNewRelLabelHeight = 61311;
constexpr int kNewRelLabelStep = 61701, kNewRelLabelFeed = 61702;

// The configured step is halved as often as the axis's part of HStep says: a StepX of 80 with a
// shift of 2 gives 20.
int NewRelXMotorStep(const TOptions& o) { return o.StepX >> GetAxisNibble(o.HStep, 0); }
int NewRelYMotorStep(const TOptions& o) { return o.StepY >> GetAxisNibble(o.HStep, 1); }

// The first multiple of q at or above v.
int NewRelMultipleAtOrAbove(int v, int q) { return q > 0 ? (v + q - 1) / q * q : v; }

bool NewRelParseNumber(const std::string& text, double& v) {
  // NaN has to be refused here, because it compares false with both limits and would pass the
  // range checks of width and height.
  return ScanValues(text, "%lg", {&v}) == 1 && std::isfinite(v);
}

}  // namespace

double SnapToStep(double mm, double stepMm) {
  if (!(stepMm > 0)) return mm;
  const double x = std::clamp(mm, stepMm, kNewRelMaxSizeMm);
  // The small epsilon keeps an exact multiple from falling one step short when the division comes
  // out just under a whole number. At a step of 0.4, 10.3 mm gives n = 25 and a remainder of 0.3,
  // so it goes up to 10.4; 10.05 goes down to 10.0.
  const double n = std::floor(x / stepMm + kNewRelEps);
  const double below = n * stepMm;
  if (x - below <= kNewRelSnapSlackMm + kNewRelEps) return below;
  return (n + 1) * stepMm;
}

// Adds up one row's scan and the change to the next row in timer ticks, then multiplies by the
// number of rows. Settings that give no usable step return 0.
int64_t EstimateReliefScanTime(const TSurfScanOpt& scan, const TOptions& o) {
  const double s = scan.SurfStepS;
  const int xStep = NewRelXMotorStep(o), yStep = NewRelYMotorStep(o);
  if (!(s > 0) || xStep <= 0 || yStep <= 0) return 0;
  const int c = static_cast<int>(std::lround(s * kNewRelFinePerMm));
  const int64_t n = std::llround(scan.SurfImgWMm / s);
  const int64_t m = std::llround(scan.SurfImgHMm / s);
  // One cell in motor steps: a scan step of 0.1 mm is 1600 fine units, which makes 20 motor steps
  // of 80.
  const int64_t cx = c / xStep, cy = c / yStep;
  const int period = scan.VxSurf > 0 ? FeedToTimerPeriod(scan.VxSurf, xStep, o.BoardIC) : 0;
  int32_t rampSteps = 0, rampTime = 0;
  GetAccelRamp(0, period, o.AccRampTurboMkm, o.AccV0_X, rampSteps, rampTime);
  const int64_t k = n * cx;
  // A row long enough for both ramps runs its middle at the full period: 20000 steps with ramps of
  // 500 are 19000 steps at that period plus two ramp times. A shorter row is counted at the full
  // period throughout.
  const int64_t rowTime = k < 2 * int64_t{rampSteps}
                              ? k * period
                              : period * (k - 2 * int64_t{rampSteps}) + 2 * int64_t{rampTime};
  const int clock = o.BoardIC == 1 ? TIMER_CLOCK_M : TIMER_CLOCK_K;
  // The move to the next row and the pause after a move are not added up; the longer of the two
  // counts.
  const int64_t rowChange =
      std::max<int64_t>(int64_t{FeedToTimerPeriod(o.VyWork, yStep, o.BoardIC)} * cy,
                        int64_t{clock} * o.TDelayAfterMoveMs);
  // The clock is in ticks per millisecond, so the division gives whole milliseconds per row, and
  // the fraction is dropped before the rows are multiplied in.
  return (rowTime + rowChange) / clock * m;
}

TNewReliefForm::TNewReliefForm(const TOptions& options)
    : Scan(options.ScanOpt), Inches(options.IsInches != 0), VMax(options.VMax) {
  Quantum = 2 * NewRelXMotorStep(options);
  // TakeStep divides by the quantum, so it must not be zero.
  if (Quantum <= 0) Quantum = 1;
  // The limits are rounded up to the quantum: with a quantum of 48 the step may run from 816 to
  // 8016 fine units, which is 0.051 to 0.501 mm.
  MinStep = NewRelMultipleAtOrAbove(kNewRelLowestStep, Quantum);
  MaxStep = NewRelMultipleAtOrAbove(kNewRelHighestStep, Quantum);
  Scan.SurfImgWMm = SnapToStep(Scan.SurfImgWMm, Scan.SurfStepS);
  Scan.SurfImgHMm = SnapToStep(Scan.SurfImgHMm, Scan.SurfStepS);
}

std::string TNewReliefForm::WidthText() const {
  return Inches ? FormatF("%.3lf", Scan.SurfImgWMm / kNewRelMmPerInch) : FormatF("%.2lf", Scan.SurfImgWMm);
}

std::string TNewReliefForm::HeightText() const {
  return Inches ? FormatF("%.3lf", Scan.SurfImgHMm / kNewRelMmPerInch) : FormatF("%.2lf", Scan.SurfImgHMm);
}

std::string TNewReliefForm::StepText() const {
  return Inches ? FormatF("%.4lf", Scan.SurfStepS / kNewRelMmPerInch) : FormatF("%.3lf", Scan.SurfStepS);
}

std::string TNewReliefForm::FeedText() const {
  return Inches ? FormatF("%.1lf", Scan.VxSurf / kNewRelMmPerInch) : FormatF("%.0lf", double{1.0 * Scan.VxSurf});
}

double TNewReliefForm::SizeArrowStep() const {
  return Inches ? Scan.SurfStepS / kNewRelMmPerInch : Scan.SurfStepS;
}

double TNewReliefForm::StepArrowStep() const {
  const double mm = Quantum / kNewRelFinePerMm;
  return Inches ? mm / kNewRelMmPerInch : mm;
}

bool TNewReliefForm::ParseLength(const std::string& text, double& mm) const {
  double v = 0;
  if (!NewRelParseNumber(text, v)) return false;
  mm = Inches ? v * kNewRelMmPerInch : v;
  return true;
}

bool TNewReliefForm::TakeWidth(const std::string& text) {
  double mm = 0;
  if (!ParseLength(text, mm) || mm < kNewRelMinSizeMm - kNewRelEps || mm > kNewRelMaxSizeMm + kNewRelEps) return false;
  double w = SnapToStep(mm, Scan.SurfStepS);
  const double pitch = Scan.SurfStepS;
  // The width is cut to 32760 cells rather than refused: at a step of 0.05 mm that is 1638 mm.
  if (pitch > 0 && w / pitch > kNewRelMaxShownCells) w = pitch * kNewRelMaxShownCells;
  Scan.SurfImgWMm = w;
  return true;
}

bool TNewReliefForm::TakeHeight(const std::string& text) {
  double mm = 0;
  if (!ParseLength(text, mm) || mm < kNewRelMinSizeMm - kNewRelEps || mm > kNewRelMaxSizeMm + kNewRelEps) return false;
  Scan.SurfImgHMm = SnapToStep(mm, Scan.SurfStepS);
  return true;
}

bool TNewReliefForm::TakeStep(const std::string& text) {
  double mm = 0;
  if (!ParseLength(text, mm) || !(mm > 0) || mm > 1.0 + kNewRelEps) return false;
  int fine = static_cast<int>(std::lround(mm * kNewRelFinePerMm));
  // Rounds to the nearest quantum: 0.13 mm is 2080 fine units, and with a quantum of 48 it becomes
  // 2064, or 0.129 mm.
  fine = (fine + Quantum / 2) / Quantum * Quantum;
  // A step the scan cannot take is refused: put silently within its limits it would not be the
  // step the operator asked for.
  if (fine < MinStep || fine > MaxStep) return false;
  Scan.SurfStepS = fine / kNewRelFinePerMm;
  Scan.SurfImgWMm = SnapToStep(Scan.SurfImgWMm, Scan.SurfStepS);
  Scan.SurfImgHMm = SnapToStep(Scan.SurfImgHMm, Scan.SurfStepS);
  return true;
}

bool TNewReliefForm::TakeFeed(const std::string& text) {
  double v = 0;
  if (!NewRelParseNumber(text, v)) return false;
  // The limits and the stored feed are in mm per minute, so a feed typed in inches is converted
  // before the check.
  if (Inches) v *= kNewRelMmPerInch;
  const long feed = std::lround(v);
  if (feed < kNewRelMinFeed || feed > VMax) return false;
  Scan.VxSurf = static_cast<int>(feed);
  return true;
}

bool TNewReliefForm::Recommend(const std::string& stepText, int& feedOut,
                               std::string& line) const {
  double mm = 0;
  if (!ParseLength(stepText, mm) || !(mm > 0) || mm > 1.0 + kNewRelEps) return false;
  // This comes to 40000 mm/min for each mm of step: 0.1 mm gives about 4000, and 0.002 mm gives
  // about 80, which is raised to 100.
  int f = static_cast<int>(mm / 1.5 * 1000 * 60);
  if (f < kNewRelMinFeed) f = kNewRelMinFeed;
  // A feed the dialog itself would refuse is never recommended.
  if (f > kNewRelRecommendCap || f > VMax) f = VMax;
  feedOut = f;
  line = FormatF(LoadStr(kNewRelTextRecommend).c_str(), f) + LoadStr(kNewRelTextMmPerMin);
  return true;
}

std::string TNewReliefForm::WorkTimeText() const {
  // The scan settings are the form's own, while the drives are read from the global XOptions at
  // the time of the call. 3725 seconds show as 01 : 02 : 05.
  const int64_t seconds = EstimateReliefScanTime(Scan, XOptions) / 1000;
  return FormatF(" %02d : %02d : %02d", static_cast<int>(seconds / 3600),
                 static_cast<int>(seconds / 60 % 60), static_cast<int>(seconds % 60));
}

TNewReliefRefusal TNewReliefForm::WrongValue(TNewReliefField field) const {
  // The limits are held in mm and divided by the unit for display, so the width's 1 to 2500 mm
  // reads 0.039 to 98.425 in inches.
  const double unit = Inches ? kNewRelMmPerInch : 1.0;
  const std::string length = LoadStr(Inches ? kNewRelTextInch : kNewRelTextMm);
  std::string text;
  switch (field) {
    case TNewReliefField::Width:
    case TNewReliefField::Height:
      text = WrongValueText(
          LoadStr(field == TNewReliefField::Width ? kNewRelLabelWidth : kNewRelLabelHeight),
          kNewRelMinSizeMm / unit, kNewRelMaxSizeMm / unit, Inches ? "%.3lf" : "%.2lf", length);
      break;
    case TNewReliefField::Step:
      text = WrongValueText(LoadStr(kNewRelLabelStep), MinStep / kNewRelFinePerMm / unit,
                            MaxStep / kNewRelFinePerMm / unit, Inches ? "%.4lf" : "%.3lf", length);
      break;
    default:
      text = WrongValueText(LoadStr(kNewRelLabelFeed), kNewRelMinFeed / unit, VMax / unit,
                            Inches ? "%.1lf" : "%.0lf",
                            LoadStr(Inches ? kNewRelTextInchPerMin : kNewRelTextMmPerMin));
      break;
  }
  return {field, kNewRelMsgWrongValue, text};
}

TNewReliefRefusal TNewReliefForm::Check(const std::string& width, const std::string& height,
                                        const std::string& step, const std::string& feed) {
  // The step goes first because both sizes are snapped to it. Fields accepted before a refusal
  // stay in Scan, but the options don't change until Store.
  if (!TakeStep(step)) return WrongValue(TNewReliefField::Step);
  if (!TakeFeed(feed)) return WrongValue(TNewReliefField::Feed);
  if (!TakeWidth(width)) return WrongValue(TNewReliefField::Width);
  if (!TakeHeight(height)) return WrongValue(TNewReliefField::Height);
  const long cells = std::lround(Scan.SurfImgWMm / Scan.SurfStepS);
  // 6249 cells double to 12498 and pass; 6250 double to 12500 and are refused.
  if (2 * cells < kNewRelMaxDoubledCells) return {};
  const double maxMm = Scan.SurfStepS * kNewRelWidthCellsLimit;
  const std::string text =
      FormatF(LoadStr(kNewRelMsgWidthTooBig).c_str(), Inches ? maxMm / kNewRelMmPerInch : maxMm) +
      LoadStr(Inches ? kNewRelTextInch : kNewRelTextMm);
  return {TNewReliefField::Width, kNewRelMsgWidthTooBig, text};
}

void TNewReliefForm::Store(TOptions& options) const {
  TSurfScanOpt s = Scan;
  s.SurfIsEllipse = 0;
  options.ScanOpt = s;
}

void TNewReliefForm::Reset() {
  Scan.SurfStepS = kNewRelResetStepMm;
  Scan.VxSurf = kNewRelResetFeed;
  // At 0.1 mm the remainder is always small enough to be dropped, so the sizes only go down here:
  // 10.27 becomes 10.2.
  Scan.SurfImgWMm = SnapToStep(Scan.SurfImgWMm, Scan.SurfStepS);
  Scan.SurfImgHMm = SnapToStep(Scan.SurfImgHMm, Scan.SurfStepS);
}
