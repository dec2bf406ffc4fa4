#include "toolpath/deep_dive_check/dive_check.h"

#include <cstdio>

#include "common/frame/main_frame.h"
#include "common/frame/message_boxes.h"
#include "common/frame/ui_services.h"
#include "common/options/options_record.h"
#include "common/texts/caption_ids.h"
#include "common/texts/string_table.h"
#include "document/seams/scan_surface_services.h"
#include "document/seams/view_services.h"
#include "toolpath/deep_dive/deep_dive.h"
#include "toolpath/deep_dive/dive_errors.h"
#include "toolpath/deep_dive_check/dive_dlg_services.h"
#include "toolpath/deep_dive_check/dive_summary.h"
#include "toolpath/model/toolpath.h"
#include "toolpath/services/cur_mill_line.h"

namespace {

constexpr int kCheckMsgWait = 1087;
constexpr int kCheckMsgError = 1094;
constexpr int kCheckMsgScanGridOff = 1095;
// The text of each error code, M_0 to M_10.
constexpr int kCheckErrorTexts[] = {396, 1100, 1144, 1145, 1090, 1091, 1092, 1093, 1097, 1142, 1221};

// The scanned surface corrects the loaded toolpath.
bool IsScanSurfApplied() {
  return ScanSurfaceServices().HasScanGrid() && XOptions.IsMillScanGridOn != 0;
}

TDiveSummary SummaryOfRun() {
  TDeepDive& d = gDeepDive;
  TDiveSummary s;
  s.ZLimit = d.ZLim;
  s.LineStep = d.LineStep;
  s.XYFeed = d.XyFeed;
  s.LinkDives = d.LinkDives;
  s.LinePassDives = d.LinePassDives;
  s.SingleLineDives = d.SingleDives;
  s.TotalDives = d.TotalDives;
  s.MaxDepth = d.MaxDepth;
  const TDivePoint* deepest = d.MaxDepthDive >= 0 ? d.GetDive(d.MaxDepthDive) : nullptr;
  s.MaxDepthLine = deepest ? GetVecCmdLine(*deepest) : -1;
  return s;
}

// The views show the new marks: the 2D view at once (the mill 3D view is not built yet).
void RedrawDiveViews() {
  if (gMainFrame) gMainFrame->RedrawMainView(REDRAW_PLAIN);
}

// One run over the loaded toolpath; a failure is reported when asked for, and leaves the checker
// reset.
bool RunOnce(bool report, bool timeLimited) {
  if (report) Ui().SetStatusText(LoadStr(kCheckMsgWait));
  const TDiveSettings settings = DiveSettingsFromOptions(timeLimited, IsScanSurfApplied());
  ViewServices().SetWaitCursor(true);
  const TDiveRunResult result = gDeepDive.Run(gToolpath, settings, [] { return Ui().PollEscape(); });
  ViewServices().SetWaitCursor(false);
  RedrawDiveViews();
  if (result.Ok) return true;
  if (report && result.Error != DIVE_ERR_BREAK) ReportDeepDiveError(result.Error);
  gDeepDive.Reset();
  return false;
}

// A writer's failure fails the run: reported (Fix made the check interactive) and reset.
bool WriterFailed(int ok) {
  if (ok) return false;
  ReportDeepDiveError(gDeepDive.Error ? gDeepDive.Error : DIVE_ERR_WRITE);
  gDeepDive.Reset();
  return true;
}

bool WantsLinePasses() {
  return (XOptions.IsZLimNPasses || XOptions.IsZLimFSlowDown) && gDeepDive.LinePassDives > 0;
}

}  // namespace

void ReportDeepDiveError(int code) {
  const int count = static_cast<int>(sizeof kCheckErrorTexts / sizeof kCheckErrorTexts[0]);
  const int textId = kCheckErrorTexts[code >= 0 && code < count ? code : 0];
  char text[600];
  std::snprintf(text, sizeof text, LoadStr(kCheckMsgError).c_str(), code, LoadStr(textId).c_str());
  ErrorWinStr(text, STR_CAPTION_ERROR);
}

int CheckDeepDives(bool isAuto, bool quiet, bool timeLimited) {
  if (!gMainFrame || XOptions.Mode != MD_MILL) return 0;
  if (!isAuto) {
    if (IsScanSurfApplied() &&
        YesNoDialogId(kCheckMsgScanGridOff, STR_CAPTION_WARNING, MB_YESNO) == IDYES)
      ScanSurfaceServices().ShowScanSurface(0);
    if (IsScanSurfApplied() && gDeepDive.ShowDives) return 1;
  } else if (!XOptions.IsZLimAutoCheck) {
    return 0;
  }
  bool linesPending = false;
  for (;;) {
    if (!RunOnce(!isAuto, timeLimited)) return 0;
    const bool offered = !quiet && !IsScanSurfApplied() &&
                         (!isAuto || (XOptions.IsShowZLimFileOpen && gDeepDive.TotalDives > 0));
    if (!offered) break;
    if (linesPending) {
      // The single-line fix opened its program; its line passes are corrected now that the
      // run has found them, before the dialog shows what remains.
      linesPending = false;
      if (WantsLinePasses() &&
          WriterFailed(gDeepDive.CorrectLinePasses(XOptions.IsZLimNPasses, XOptions.IsZLimFSlowDown)))
        return 0;
      continue;
    }
    const TDiveSummary summary = SummaryOfRun();
    Ui().SetStatusText(FormatDiveSummary(summary));
    const int answer = DeepDiveDlgs().RunZLimResult(summary);
    if (answer == ZLR_RECALCULATE) continue;
    if (answer == ZLR_SHOW) SetCurMillLine(summary.MaxDepthLine);
    if (answer != IDOK) break;
    isAuto = false;
    if (XOptions.IsZLimFixXLines && gDeepDive.SingleDives > 0) {
      // Opening the fixed program resets the checker: its line passes wait for the next run.
      linesPending = WantsLinePasses();
      if (WriterFailed(gDeepDive.FixSingleLines())) return 0;
    }
    if (WantsLinePasses() &&
        WriterFailed(gDeepDive.CorrectLinePasses(XOptions.IsZLimNPasses, XOptions.IsZLimFSlowDown)))
      return 0;
  }
  gDeepDive.FinishRun();
  return 1;
}
