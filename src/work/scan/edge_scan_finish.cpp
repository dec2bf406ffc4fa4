// The end of the edge-scan command: what went wrong is told, the points are cleaned into one
// outline and offered for saving, and the operator decides whether the mode ends.

#include <cstdio>
#include <mutex>
#include <string>

#include "common/frame/message_boxes.h"
#include "common/frame/ui_services.h"
#include "common/log/log.h"
#include "common/log/log_sink.h"
#include "common/options/options_record.h"
#include "common/texts/string_table.h"
#include "link/wire/mx_codes.h"
#include "link/worker/work_thread.h"
#include "trace/escan/escan_clean.h"
#include "trace/escan/escan_record.h"
#include "work/frame/work_frame.h"
#include "work/scan/edge_scan.h"

namespace {

constexpr int kEScanCodeMsg = 1297;
constexpr int kEScanUnknown = 508;
constexpr int kEScanOverflowMsg = 1286;
constexpr int kEScanCleanMsg = 1287;
constexpr int kEScanSmallMsg = 1288;
constexpr int kEScanEndMsg = 1290;
constexpr int kEScanAskExit = 1307;
constexpr int kEScanWarning = 811;
constexpr int kEScanError = 812;

// The sink is loaded once, so the pointer tested is the one called even if another thread changes
// it in between.
void EScanLog(const std::string& text) {
  if (!IsLogOn()) return;
  if (TLogSinkProc sink = gLogSink.load()) sink(text.c_str(), true, false);
}

// The controller's edge-scan error code and its reason.
std::string ScanErrorText(int code) {
  static constexpr int kReasons[] = {kEScanUnknown, 1298, 1299, 1300, 1301, 1302};
  // Code 2 picks text 1298 and code 6 picks 1302; code 1 and any code outside 1 to 6 give the
  // unknown reason, so the table is never read past its ends.
  const int reason = code >= 1 && code <= 6 ? kReasons[code - 1] : kEScanUnknown;
  char text[512];
  std::snprintf(text, sizeof text, LoadStr(kEScanCodeMsg).c_str(), code, LoadStr(reason).c_str());
  return text;
}

// The controller's error code, told and cleared; true when there was one.
bool TellScanError() {
  int code = 0;
  {
    // Reading and clearing under one lock keeps a code set in between from being lost. The message
    // waits until the lock is free.
    std::lock_guard lock(gWorkThread.WorkLock);
    code = gWorkThread.Results.EspCode;
    gWorkThread.Results.EspCode = 0;
  }
  if (code == 0) return false;
  ErrorWinStr(ScanErrorText(code), kEScanError);
  return true;
}

// Both sides of the scanned region shorter than the scan circle's diameter and 4 mm more.
bool IsRegionSmall(const TEScan& e) {
  // The factor 32 doubles the radius and converts µm to sixteenths of a µm, the unit of the sides
  // below: RCircDef 1000 gives 96000, so 1900 steps of 50 (95000) are still short. One long side
  // is enough for the region to pass. The products are 64-bit because they can exceed 32 bits.
  const int64_t limit = (static_cast<int64_t>(XOptions.RCircDef) + 2000) * 32;
  return static_cast<int64_t>(e.Rect.right - e.Rect.left) * e.ScanStepX < limit &&
         static_cast<int64_t>(e.Rect.bottom - e.Rect.top) * e.ScanStepY < limit;
}

void TellScanEnd(const TEScan& e, bool closed, bool endAsked, bool full) {
  // Whole seconds, the rest cut off: 3725900 ms gives 3725 s, shown as 01:02:05 in the log.
  const int s = e.WorkTime / 1000;
  char text[512];
  std::snprintf(text, sizeof text,
                "ProcessFinishEScan(): IsContClosed=%d, IsEScanMxEnd=%d, IsArCircOverflow=%d, "
                "NArCirc=%d, WorkTime=%d ms (%02d:%02d:%02d)\nLcont=%.1lf mm, Vcont=%.2lf mm/s\n",
                closed ? 1 : 0, endAsked ? 1 : 0, full ? 1 : 0, e.NArCirc, e.WorkTime, s / 3600,
                s / 60 % 60, s % 60, e.Lcont, e.Vcont);
  EScanLog(text);
  std::snprintf(text, sizeof text, LoadStr(kEScanEndMsg).c_str(), e.NArCirc, s / 3600, s / 60 % 60,
                s % 60);
  Ui().SetStatusText(text);
}

// The cleaning succeeded and the contour was offered (true), or the question decides.
bool FinishRegion(TEScan& e, bool interrupted, bool endAsked, bool full) {
  TellScanEnd(e, e.IsContClosed != 0, endAsked, full);
  // An interrupted scan is cleaned too, which updates the record and the view, but a failure is
  // not told and nothing is offered; false then leads to the question in ProcessFinishEScan.
  if (!RemoveCrossings(!interrupted) || interrupted) return false;
  // Any result but 1 leaves the mode on, and the question is skipped all the same.
  if (SaveEScanContour() == 1) EndEdgeScanMode(true);
  return true;
}

}  // namespace

int RemoveCrossings(bool show) {
  TEScan* e = gEScan;
  if (!e) return 0;
  // The larger distance wins: StepMax 64 gives 50 and Rc 300 gives 60, so 60 is used. A StepMax of
  // 0 counts as 1 to avoid dividing by zero.
  const double dist = std::max(3200.0 / std::max(e->StepMax, 1), e->Rc * 0.2);
  TEScanClean clean;
  const int code = TraceEScanContour(e->Rect, dist, e->ScanStepX / 3200.0, e->ScanStepY / 3200.0,
                                     e->Points.data(), e->NArCirc, clean);
  // The results go into the record before the code is looked at, so after a failure too the redraw
  // below works with what this cleaning returned.
  e->Order = std::move(clean.Order);
  e->NOrder = clean.NOrder;
  e->NOff = clean.NOff;
  e->NRemoved = clean.NRemoved;
  char text[80];
  std::snprintf(text, sizeof text, "RemoveCrossings(), ecode = %d\n", code);
  EScanLog(text);
  WorkFrame().RedrawWorkView();
  if (code == ESC_OK) return 1;
  if (show) {
    char message[256];
    std::snprintf(message, sizeof message, LoadStr(kEScanCleanMsg).c_str(), code);
    ErrorWinStr(message, kEScanError);
  }
  return 0;
}

void ProcessFinishEScan(int exitCode) {
  TEScan* e = gEScan;
  if (!e) return;
  WorkFrame().RedrawWorkView();
  // TellScanError has to stand first: behind the test for EXIT_STOP it would be skipped on a stop,
  // and the error code would stay set for the next scan.
  const bool interrupted = TellScanError() || exitCode == EXIT_STOP;
  bool full = false, endAsked = false;
  {
    // Both flags are copied under the lock, as the messages that follow must not hold it.
    std::lock_guard lock(gWorkThread.WorkLock);
    full = e->IsArCircOverflow != 0;
    endAsked = gWorkThread.Results.IsEScanMxEnd;
  }
  // A full record is neither cleaned nor offered; after the message only the question remains.
  if (full) {
    if (!interrupted) {
      char text[256];
      std::snprintf(text, sizeof text, LoadStr(kEScanOverflowMsg).c_str(), e->NArCirc);
      ErrorWinStr(text, kEScanError);
    }
  } else if (e->NArCirc <= 2) {
    // Two points or fewer enclose no area, so the mode ends without a question.
    EndEdgeScanMode(true);
    return;
  } else if (IsRegionSmall(*e)) {
    if (!interrupted) ErrorWinId(kEScanSmallMsg, kEScanError);
  } else if (FinishRegion(*e, interrupted, endAsked, full)) {
    return;
  }
  // Reached after an overflow, a small region, an interruption or a failed cleaning. Any answer
  // but Yes keeps the mode and its record; without a record there is nothing to ask.
  if (gEScan && YesNoDialogId(kEScanAskExit, kEScanWarning, MB_YESNO | MB_ICONQUESTION) == IDYES)
    EndEdgeScanMode(true);
}
