/*
 * Shows and stores the surface scanner panel's two scan settings and decides when a scan may
 * start. The options hold millimetres, so values are divided by Scale for display and multiplied
 * by it on the way back; typed and stepped values both end in StoreMm. The readiness checks build
 * on each other, from the picture through the complete relief to the start itself.
 */
#include "work/relief_panel/surf_panel_values.h"

#include <algorithm>
#include <cmath>

#include "common/frame/number_stepping.h"
#include "common/options/options_record.h"
#include "common/texts/append_format.h"
#include "common/texts/string_table.h"
#include "document/layers/layer_pictures.h"
#include "document/layers/layer.h"
#include "link/worker/work_thread_wait.h"
#include "surface/relief/relief.h"
#include "surface/relief_plan/refine_grid.h"

namespace {

constexpr int kDetailPercentText = 178;

const TSurfEditRule kMaxZRule{"%.1lf", "%.2lf", 1, 1, 0.1, 0.1, 1, 400, 1, 400};
// The arrows stop at 2500 although up to 5000 may be typed.
const TSurfEditRule kZVelocityRule{"%.0lf", "%.1lf", 1, 10, 0.1, 1, 100, 2500, 100, 5000};

// Millimetres in one display unit.
double Scale() { return XOptions.IsInches ? 25.4 : 1.0; }

void StoreMm(TSurfEdit edit, double mm) {
  TSurfScanOpt& s = XOptions.ScanOpt;
  if (edit == TSurfEdit::MaxZMove)
    s.ZMaxProbeMm = mm;
  else
    s.VzSurf = static_cast<int>(std::lround(mm));
}

}  // namespace

const TSurfEditRule& SurfEditRule(TSurfEdit edit) {
  return edit == TSurfEdit::MaxZMove ? kMaxZRule : kZVelocityRule;
}

std::string FormatSurfEdit(TSurfEdit edit) {
  const TSurfEditRule& rule = SurfEditRule(edit);
  const TSurfScanOpt& s = XOptions.ScanOpt;
  const double mm = edit == TSurfEdit::MaxZMove ? s.ZMaxProbeMm : double{1.0 * s.VzSurf};
  // A feed of 400 mm/min shows as 15.7 in inches.
  return FormatF(XOptions.IsInches ? rule.FormatInch : rule.FormatMm, mm / Scale());
}

bool ApplySurfEditText(TSurfEdit edit, const std::string& text) {
  const std::optional<double> value = ParseEditNumber(text, false);
  if (!value || !std::isfinite(*value)) return false;
  const TSurfEditRule& rule = SurfEditRule(edit);
  double mm = *value * Scale();
  // Rounding comes before the range test, so a feed of 99.6 becomes 100 and is accepted.
  if (edit == TSurfEdit::ZVelocity) mm = std::round(mm);
  // A hair of rounding in the inch display must not refuse the range's own ends.
  constexpr double kSlack = 1e-6;
  if (mm < rule.TypedMin - kSlack || mm > rule.TypedMax + kSlack) return false;
  // The clamp removes the slack again, so the stored value lies within the typed range.
  StoreMm(edit, std::clamp(mm, rule.TypedMin, rule.TypedMax));
  return true;
}

void ApplySurfEditStep(TSurfEdit edit, double shown) {
  const TSurfEditRule& rule = SurfEditRule(edit);
  // In inches, 100 becomes 2540 mm/min and is held at the arrows' limit of 2500.
  double mm = std::clamp(shown * Scale(), rule.ArrowMin, rule.ArrowMax);
  StoreMm(edit, mm);
}

void ResetSurfPanelOptions() {
  TSurfScanOpt& s = XOptions.ScanOpt;
  s.ZMaxProbeMm = 60.0;
  s.VzSurf = 400;
  s.IsShowAlphaMask = 1;
}

bool IsReliefWorkBusy() { return IsWorkThreadBusy(true, false) != 0; }

bool HasReliefPicture() {
  const TLayer* layer = GetRasterLyr(-1);
  return layer && layer->Img.Pixels;
}

bool IsReliefReady() { return HasReliefPicture() && gRelief.IsOpen() && gRelief.NVoid == 0; }

bool CanStartReliefScan(bool maskDlgOpen) {
  return !IsReliefWorkBusy() && !maskDlgOpen && IsReliefReady() &&
         XOptions.ScanOpt.IsShowAlphaMask != 0 && IsHalfStepAllowed(XOptions.ScanOpt.SurfStepS);
}

std::string DetailPercentText(int detailPoints) {
  const int32_t unmasked = gRelief.IsOpen() ? gRelief.NUnmasked : 0;
  // 25 detail points of 200 unmasked ones give 12.5; the test also keeps a zero count out of the
  // division.
  const double percent = unmasked > 0 ? detailPoints * 100.0 / unmasked : 0.0;
  return FormatF(LoadStr(kDetailPercentText).c_str(), percent);
}
