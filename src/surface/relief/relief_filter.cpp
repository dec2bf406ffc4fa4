/*
 * Removes spikes from the relief's mapped heights, fills voids and smooths the rows, then reports
 * how many points were corrected. FinalInterpolation_Laser finds the last row holding a height and
 * hands it down as the limit of the work. The passes edit the heights in place, so their order
 * matters: each works on what the one before left. The correction count builds up in
 * gReliefFilterCounts and feeds both the log and the status bar.
 */
#include "surface/relief/relief_filter.h"

#include <cstdio>
#include <cstdlib>

#include "common/frame/main_frame.h"
#include "common/frame/ui_services.h"
#include "common/log/log.h"
#include "common/log/log_sink.h"
#include "common/options/options_record.h"
#include "common/texts/append_format.h"
#include "common/texts/string_table.h"
#include "document/seams/view_services.h"
#include "surface/relief/relief_spikes.h"
#include "surface/relief/relief_void_fill.h"

namespace {

constexpr int kFilteringText = 343;  // "Filtering, please wait..."
constexpr int kFilteredText = 342;   // "Filtering is done, points corrected: ..."

// The last row holding a height, -1 when none does.
int32_t LastRowWithHeights(const TRelief& rel) {
  for (int32_t r = rel.Rows - 1; r >= 0; --r) {
    const int16_t* h = rel.Heights + int64_t{r} * rel.Columns;
    for (int32_t c = 0; c < rel.Columns; ++c)
      if (h[c] != 0) return r;
  }
  return -1;
}

void ClearAndFill(TRelief& rel, int32_t lastRow) {
  ClearMarkedSpikes(rel, lastRow);
  // The count adds up over the calls: with SurfScanFiltCy 3 this runs four times in one filter
  // run.
  gReliefFilterCounts.NCorrected += FillVoidsRadial(rel, lastRow);
}

void RunPasses(TRelief& rel, int32_t lastRow) {
  const TSurfScanOpt& s = XOptions.ScanOpt;
  const TSpikeThresholds t = SpikeThresholds(rel.Hdr ? rel.Hdr->StepZ : 0);
  const int32_t w = SpikeWindowCells(s.SurfRad, s.SurfStepS);
  FilterRowSpikes(rel, lastRow, t.T2);
  // With 0 cycles the row passes before and after the loop still run.
  for (int cycle = 0; cycle < s.SurfScanFiltCy; ++cycle) {
    FilterColumnSpikes(rel, lastRow, w, t.T1, t.T2);
    FilterRowSpikeWindows(rel, lastRow, w, t.T1, t.T2);
    ClearAndFill(rel, lastRow);
  }
  FilterRowSpikes(rel, lastRow, t.T3);
  ClearAndFill(rel, lastRow);
  SmoothRows(rel, lastRow);
  rel.UpdateStats();
  rel.MakeMaskImage();
}

void LogCounts() {
  if (!IsLogOn()) return;
  const TReliefFilterCounts& n = gReliefFilterCounts;
  char line[200];
  std::snprintf(line, sizeof line,
                "FinalInterpolation_Laser(): NSpikeCorrX=%6d, NSpikeCorrY=%6d, "
                "NSpikeZPositive=%6d, NCorrected=%6d\n\n",
                n.NSpikeCorrX, n.NSpikeCorrY, n.NSpikeZPositive, n.NCorrected);
  if (TLogSinkProc sink = gLogSink.load()) sink(line, true, false);
}

}  // namespace

void SmoothRows(TRelief& rel, int32_t lastRow) {
  // Stops one row short because each row reads the one below, which is still unsmoothed at that
  // point.
  for (int32_t r = 0; r < lastRow; ++r) {
    int16_t* h = rel.Heights + int64_t{r} * rel.Columns;
    const int16_t* below = h + rel.Columns;
    for (int32_t c = 0; c < rel.Columns; ++c) {
      const int32_t a = -std::abs(static_cast<int32_t>(h[c]));
      const int32_t b = -std::abs(static_cast<int32_t>(below[c]));
      // A void in either row leaves the cell alone, since averaging with 0 would halve the height.
      // For stored values -101 and 104 the sum is -205, and the division drops the fraction: -102.
      if (a != 0 && b != 0) h[c] = static_cast<int16_t>((a + b) / 2);
    }
  }
}

void FinalInterpolation_Laser(TRelief& rel) {
  gReliefFilterCounts.NCorrected = 0;
  if (!rel.IsOpen() || rel.Columns < 3 || rel.Rows < 3) {
    Ui().SetStatusText(FormatF(LoadStr(kFilteredText).c_str(), 0, 0.0, rel.NUnmasked));
    return;
  }
  ViewServices().SetWaitCursor(true);
  Ui().SetStatusText(LoadStr(kFilteringText));
  const int32_t lastRow = LastRowWithHeights(rel);
  if (lastRow >= 2) RunPasses(rel, lastRow);
  LogCounts();
  ViewServices().SetWaitCursor(false);
  const int32_t corrected = gReliefFilterCounts.NCorrected;
  // 50 corrected points over 2000 unmasked cells give 2.5; with no unmasked cells the division is
  // skipped.
  const double percent = rel.NUnmasked > 0 ? corrected * 100.0 / rel.NUnmasked : 0.0;
  Ui().SetStatusText(FormatF(LoadStr(kFilteredText).c_str(), corrected, percent, rel.NUnmasked));
}
