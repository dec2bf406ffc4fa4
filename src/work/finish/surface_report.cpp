/*
 * Builds the closing report of a surface scan. A summary is first collected from the scan grid and
 * the work thread's results, then turned into text by a function that needs only the summary and
 * the options. Showing it opens the scan surface first and then puts the report in an information
 * box.
 */
#include "work/finish/surface_report.h"

#include <cmath>
#include <mutex>

#include "common/frame/message_boxes.h"
#include "common/frame/ui_services.h"
#include "common/options/options_record.h"
#include "common/texts/append_format.h"
#include "common/texts/caption_ids.h"
#include "common/texts/string_table.h"
#include "common/units/unit_texts.h"
#include "document/seams/scan_surface_services.h"
#include "link/worker/work_thread.h"
#include "surface/grid/scan_grid.h"
#include "work/finish/finish_work.h"

namespace {

constexpr int kReport = 567;
constexpr int kToleranceTooBig = 569;
constexpr int kNotAllScanned = 572;
constexpr int kUnknown = 386;
constexpr double kMaxToleranceMillMkm = 200;
constexpr double kMaxToleranceMkm = 600;

std::string LengthText(double mkm) {
  // Micrometres become millimetres and then inches: 25400 gives 1.0000. The inch mark follows the
  // number directly, while the millimetre format brings its own space.
  if (XOptions.IsInches) return FormatF("%.4lf", mkm / 1000.0 / 25.4) + LoadStr(STR_UNIT_INCH_MARK);
  return FormatF("%.3lf ", mkm / 1000.0) + LoadStr(STR_UNIT_MM);
}

// What the scan grid tells of the scan: its points, the spread of the heights as the slope and
// the Z base's drift over the scan as the tolerance; and how long the scanning command ran.
TSurfScanSummary GetSurfScanSummary() {
  const TScanGrid& g = gScanGrid;
  TSurfScanSummary s;
  // Without an open grid the defaults stand: 0 of 0 points and no tolerance, so neither warning is
  // added to the report.
  if (!g.IsOpen()) return s;
  s.Scanned = g.NPointsScanned;
  s.Total = g.NScanPoints;
  {
    std::lock_guard lock(gWorkThread.WorkLock);
    s.TimeMs = gWorkThread.Results.ScanTimeMs;
  }
  // SG_NO_Z marks a missing height and must not be printed as a length. A missing slope becomes 0,
  // a missing tolerance stays empty and is shown as unknown.
  s.SlopeMkm = g.ZDeltaMkm == SG_NO_Z ? 0.0 : g.ZDeltaMkm;
  if (g.ZScanBaseDeltaMkm != SG_NO_Z) s.ToleranceMkm = g.ZScanBaseDeltaMkm;
  return s;
}

}  // namespace

std::string FormatSurfaceScanReport(const TSurfScanSummary& s) {
  // Fractions of a second are dropped: 125900 ms gives 125 s, shown as 2 and 5.
  const int64_t seconds = s.TimeMs / 1000;
  const std::string slope = LengthText(s.SlopeMkm);
  const std::string tolerance = s.ToleranceMkm ? LengthText(*s.ToleranceMkm) : LoadStr(kUnknown);
  std::string text = FormatF(LoadStr(kReport).c_str(), s.Scanned, s.Total,
                             static_cast<int>(seconds / 60), static_cast<int>(seconds % 60),
                             slope.c_str(), tolerance.c_str());
  const double limit = XOptions.Mode == MD_MILL ? kMaxToleranceMillMkm : kMaxToleranceMkm;
  // The drift may have either sign, and the limit itself already counts as too big: in milling
  // both 200 and -200 add the warning.
  if (s.ToleranceMkm && std::fabs(*s.ToleranceMkm) >= limit)
    text += "\n\n" + LoadStr(kToleranceTooBig);
  if (s.Scanned < s.Total) text += "\n\n" + LoadStr(kNotAllScanned);
  return text;
}

void ShowSurfaceScanReport() {
  ScanSurfaceServices().ShowScanSurface(1);
  YesNoDialog(FormatSurfaceScanReport(GetSurfScanSummary()), STR_CAPTION_INFO,
              MB_OK | MB_ICONINFORMATION);
}
