// The edge-scan mode: its start by the command and its end.

#include <memory>
#include <mutex>

#include "common/frame/main_frame.h"
#include "common/frame/message_boxes.h"
#include "common/options/options_record.h"
#include "link/wire/mx_codes.h"
#include "link/worker/work_queries.h"
#include "link/worker/work_thread.h"
#include "link/worker/work_thread_wait.h"
#include "trace/escan/escan_params.h"
#include "trace/escan/escan_record.h"
#include "work/frame/work_frame.h"
#include "work/icont/contour_mode.h"
#include "work/scan/edge_scan.h"
#include "work/scan/escan_window.h"
#include "work/start/assign_offsets.h"
#include "work/start/laser_option_questions.h"
#include "work/start/prestart_questions.h"
#include "work/start/start_calls.h"
#include "work/start/work_offsets_mode.h"

namespace {

constexpr int kEScanMsgBoardK = 1219;
constexpr int kEScanCaptionWarning = 811;
constexpr int kEScanFewRecords = 3;

// The record of the mode; gEScan points to it while the mode is on.
std::unique_ptr<TEScan>& EScanRecord() {
  // The static is made on the first call and keeps the record until EndEdgeScanMode resets it or
  // MakeRecord replaces it, both under WorkLock.
  static std::unique_ptr<TEScan> record;
  return record;
}

bool IsEScanMachineBusy() { return IsWorkRunning(true) || IsWorkThreadBusy(true, false); }

bool IsEScanLayoutView() { return gMainFrame && gMainFrame->IsLayoutView(); }

// The record made for the scan and handed to the work thread's task: the scan dividers and the
// ten values.
void MakeRecord() {
  // The record is filled and its values packed before the lock is taken, so the work thread waits
  // only for the hand-over. The record, gEScan and the task's parameters then change under one
  // lock and are seen together.
  auto record = std::make_unique<TEScan>();
  InitEScan(*record, XOptions.StepX, XOptions.StepY, XOptions);
  TEScanParams params{record->ShiftX, record->ShiftY, PackEScanParams(XOptions)};
  std::lock_guard lock(gWorkThread.WorkLock);
  EScanRecord() = std::move(record);
  gEScan = EScanRecord().get();
  gWorkThread.Task.EScan = params;
}

int StartScan() {
  TEScanValues values = GetEScanValues(XOptions);
  if (!EScanWindow().RunEScanParamDlg(values)) return 0;
  SetEScanValues(XOptions, values);
  EndEdgeScanMode(true);
  MakeRecord();
  SetContourModeView(true);
  WorkFrame().RedrawWorkView();
  // AssignOffsets takes its step sizes from gEScan, so the record has to be made before this call.
  AssignOffsets(-1, IsEScanLayoutView(), OFS_EDGE_SCAN);
  IStartCalls& calls = StartCalls();
  // Work starts only once the machine coordinates are read. If either call fails, the mode just
  // set up is taken down again.
  if (calls.ReadMachineCoords(MINF_SETWPZ, false, false) && calls.StartWork(MCMD_ICONT)) return 1;
  EndEdgeScanMode(true);
  return 0;
}

}  // namespace

int StartEdgeScan() {
  if (XOptions.BoardIC == 0) {
    ErrorWinId(kEScanMsgBoardK, kEScanCaptionWarning);
    return 0;
  }
  // The same command given while the mode is on ends it. Two records end it at once; three or more
  // go through SaveEScanContour, where any result but 1 keeps the mode and its record.
  if (gEScan) {
    if (gEScan->NArCirc < kEScanFewRecords || SaveEScanContour() == 1) {
      EndEdgeScanMode(true);
      return 1;
    }
    return 0;
  }
  if (XOptions.Mode != MD_ENGRAVE || IsEScanMachineBusy()) return 0;
  if (!PrepareForContourMode() || !AskLaserSensorOn() || !AskLaserSensorWarn(true)) return 0;
  return StartScan();
}

void EndEdgeScanMode(bool redraw) {
  if (gEScan) {
    {
      // The pointer is cleared and the record freed under one lock, so a holder of WorkLock finds
      // either a live record or null.
      std::lock_guard lock(gWorkThread.WorkLock);
      gEScan = nullptr;
      EScanRecord().reset();
      gWorkThread.Task.EScan.reset();
    }
    SetContourModeView(false);
  }
  // The redraw happens even when the mode was already off.
  if (redraw) WorkFrame().RedrawWorkView();
}
