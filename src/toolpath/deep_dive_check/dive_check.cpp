#include "toolpath/deep_dive_check/dive_check.h"

#include <cstdio>

#include "common/frame/main_frame.h"
#include "common/frame/message_boxes.h"
#include "common/frame/ui_services.h"
#include "common/frame/write_failure.h"
#include "common/options/options_record.h"
#include "common/texts/caption_ids.h"
#include "common/texts/string_table.h"
#include "document/seams/scan_surface_services.h"
#include "document/seams/view_services.h"
#include "surface/grid/scan_grid.h"
#include "toolpath/deep_dive/deep_dive.h"
#include "toolpath/deep_dive/dive_errors.h"
#include "toolpath/deep_dive/fix_line_passes.h"
#include "toolpath/deep_dive/pass_correction.h"
#include "toolpath/deep_dive_check/dive_dlg_services.h"
#include "toolpath/deep_dive_check/dive_summary.h"
#include "toolpath/deep_dive_check/surface_profile.h"
#include "toolpath/model/toolpath.h"
#include "toolpath/services/cur_mill_line.h"

namespace {

constexpr int kCheckMsgWait = 1087;
constexpr int kCheckMsgError = 1094;
constexpr int kCheckMsgScanGridOff = 1095;
// The text of each error code, M_0 to M_10.
constexpr int kCheckErrorTexts[] = {396,  1100, 1144, 1145, 1090, 1091,
                                    1092, 1093, 1097, 1142, 1221};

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

// The views show the new marks at once: the 2D view and the mill 3D view, when open.
void RedrawDiveViews() {
  if (!gMainFrame) return;
  gMainFrame->RedrawMainView(REDRAW_PLAIN);
  gMainFrame->Redraw3DView(true);
}

// One run over the loaded toolpath; a failure is reported when asked for, and leaves the checker
// reset.
bool RunOnce(bool report, bool timeLimited) {
  if (report) Ui().SetStatusText(LoadStr(kCheckMsgWait));
  const TDiveSettings settings = DiveSettingsFromOptions(timeLimited, IsScanSurfApplied());
  ViewServices().SetWaitCursor(true);
  const TDiveRunResult result =
      gDeepDive.Run(gToolpath, settings, [] { return Ui().PollEscape(); });
  ViewServices().SetWaitCursor(false);
  RedrawDiveViews();
  if (result.Ok) return true;
  if (report && result.Error != DIVE_ERR_BREAK) ReportDeepDiveError(result.Error);
  gDeepDive.Reset();
  return false;
}

bool WantsLinePasses() {
  return (XOptions.IsZLimNPasses || XOptions.IsZLimFSlowDown) && gDeepDive.LinePassDives > 0;
}

// How a correction writer ended for the check.
enum class TFixEnd {
  Written,  // the corrected program is the loaded toolpath: another run follows
  Kept,     // the operator kept the file there or stopped the writing: nothing changed
  Failed,   // reported (Fix made the check interactive); the checker is reset
};

// wrote: set when a corrected program replaced the loaded one.
TFixEnd TakeFixResult(int result, bool& wrote) {
  if (result == 1) {
    wrote = true;
    return TFixEnd::Written;
  }
  if (result == WRITE_KEPT) return TFixEnd::Kept;
  // A failed open of the written program has shown its own message.
  if (gDeepDive.Error) ReportDeepDiveError(gDeepDive.Error);
  gDeepDive.Reset();
  return TFixEnd::Failed;
}

TFixEnd CorrectLinePassesNow(bool& wrote) {
  if (!WantsLinePasses()) return TFixEnd::Written;
  return TakeFixResult(CorrectLinePasses(gDeepDive, gToolpath, XOptions.IsZLimNPasses != 0,
                                         XOptions.IsZLimFSlowDown != 0, UiWriteProgress()),
                       wrote);
}

// Fix: the single-line fix when asked for and found, then the line-pass correction. Opening the
// fixed program resets the checker, so its line passes wait (pending) for the run that models
// it.
TFixEnd RunFixes(bool& linesPending, bool& wrote) {
  if (XOptions.IsZLimFixXLines && gDeepDive.SingleDives > 0) {
    linesPending = WantsLinePasses();
    const TFixEnd fixed =
        TakeFixResult(FixSingleLines(gDeepDive, gToolpath, UiWriteProgress()), wrote);
    if (fixed != TFixEnd::Written) {
      linesPending = false;
      return fixed;
    }
  }
  return CorrectLinePassesNow(wrote);
}

}  // namespace

void ReportDeepDiveError(int code) {
  const int count = static_cast<int>(sizeof kCheckErrorTexts / sizeof kCheckErrorTexts[0]);
  const int textId = kCheckErrorTexts[code >= 0 && code < count ? code : 0];
  char text[600];
  std::snprintf(text, sizeof text, LoadStr(kCheckMsgError).c_str(), code, LoadStr(textId).c_str());
  std::string shown = text;
  if (code == DIVE_ERR_WRITE && !gDeepDive.UnwrittenFile.empty())
    shown += "\n\n" + WriteFailureText(gDeepDive.UnwrittenFile, gDeepDive.UnwrittenErrno);
  ErrorWinStr(shown, STR_CAPTION_ERROR);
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
  // A program corrected while a scanned surface was loaded gets the surface again at the end:
  // opening the corrected program closed the grid.
  const bool gridAtStart = gScanGrid.IsOpen();
  bool wrote = false;
  bool linesPending = false;
  for (;;) {
    if (!RunOnce(!isAuto, timeLimited)) return 0;
    const bool offered = !quiet && !IsScanSurfApplied() &&
                         (!isAuto || (XOptions.IsShowZLimFileOpen && gDeepDive.TotalDives > 0));
    if (!offered) break;
    TFixEnd fixEnd = TFixEnd::Written;
    if (linesPending) {
      // The program the single-line fix opened has been modelled: its line passes are
      // corrected before the dialog shows what remains.
      linesPending = false;
      fixEnd = CorrectLinePassesNow(wrote);
    } else {
      const TDiveSummary summary = SummaryOfRun();
      Ui().SetStatusText(FormatDiveSummary(summary));
      const int answer = DeepDiveDlgs().RunZLimResult(summary);
      if (answer == ZLR_SHOW) SetCurMillLine(summary.MaxDepthLine);
      if (answer != IDOK && answer != ZLR_RECALCULATE) break;
      if (answer == IDOK) {
        isAuto = false;
        fixEnd = RunFixes(linesPending, wrote);
      }
    }
    if (fixEnd == TFixEnd::Failed) return 0;
    if (fixEnd == TFixEnd::Kept) break;
  }
  gDeepDive.FinishRun();
  if (wrote && gridAtStart) ApplySurfaceProfile();
  return 1;
}
