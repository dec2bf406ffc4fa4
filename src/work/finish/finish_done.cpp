// FinishWorkDone: the task is over (no further command was started): what it leaves behind is
// applied or reported and the task's fields are reset.

#include <mutex>

#include "common/frame/main_frame.h"
#include "common/frame/message_boxes.h"
#include "common/frame/ui_services.h"
#include "common/options/options_record.h"
#include "common/texts/string_table.h"
#include "document/doc/kwelt_doc.h"
#include "document/layers/layer_table.h"
#include "document/layers/layout_marks.h"
#include "document/seams/panel_services.h"
#include "document/seams/scan_surface_services.h"
#include "document/seams/toolpath_services.h"
#include "document/seams/trace_services.h"
#include "surface/grid/scan_grid.h"
#include "surface/grid/surf_correction.h"
#include "link/wire/mx_codes.h"
#include "link/worker/work_thread.h"
#include "trace/escan/escan_record.h"
#include "trace/trace_kinds.h"
#include "work/exec/work_exec.h"
#include "work/finish/finish_work.h"
#include "work/finish/finish_work_state.h"
#include "work/finish/sensor_errors.h"
#include "work/frame/work_frame.h"
#include "work/frames/frame_panel_work.h"
#include "work/monitor/mill_work_time.h"
#include "work/scan/edge_scan.h"
#include "work/scan/finish_relief_scan.h"

namespace {

constexpr int kMsgOffToolpath = 599;
constexpr int kStatusScanApply = 796;
constexpr int kStatusReady = 132;

bool IsFramePanelOpen() { return gMainFrame && gMainFrame->IsFramePanelOpen(); }

// A scan that ended early leaves no half-scanned grid behind.
void DropIncompleteScan() {
  // The counts follow the heights the scan wrote.
  if (gScanGrid.IsOpen()) SetScanPointsStat();
  if (gScanGrid.IsOpen() && !gScanGrid.IsComplete()) {
    gScanGrid.Close(true);
    WorkFrame().RedrawWorkView();
  }
}

// The Z base's drift the controller reported over the scan.
void TakeScanBaseDelta() {
  std::lock_guard lock(gWorkThread.WorkLock);
  gScanGrid.ZScanBaseDeltaMkm = gWorkThread.Results.ZScanBaseDeltaMkm;
}

// A layout records the size of its scan grid's file: saved again, it finds the new grid when
// opened.
void SaveLayoutWithScan() {
  if (!gLayers || !gLayers->IsLayout || gLayers->LayoutPath.empty() || !gDoc) return;
  MarkLayoutChanged();
  gDoc->SaveFile({}, false, false);
}

// A finished surface scan in the engraving mode makes the scanned surface of the layers; true
// when it is to be reported.
bool FinishEngraveScan(int exitCode) {
  if (exitCode != EXIT_DONE) {
    DropIncompleteScan();
    return false;
  }
  if (!gScanGrid.IsOpen()) return false;
  TakeScanBaseDelta();
  Ui().SetStatusText(LoadStr(kStatusScanApply));
  ApplyScanSurfToPath(-1, 1, 1, 0);
  WorkFrame().RedrawWorkView();
  SaveLayoutWithScan();
  Ui().SetStatusText(LoadStr(kStatusReady));
  return true;
}

// A finished milling scan corrects the toolpath by the surface.
void FinishMillScan(int exitCode) {
  if (exitCode != EXIT_DONE) {
    DropIncompleteScan();
    return;
  }
  if (!gScanGrid.IsOpen()) return;
  TakeScanBaseDelta();
  const int applied = ApplyScanSurfToPath(-1, 1, 1, 0);
  WorkFrame().RedrawWorkView();
  if (applied) ShowSurfaceScanReport();
  ToolpathServices().CheckDeepDive(true);
}

// By work mode; true when a surface scan is to be reported.
bool FinishByMode(int mcmd, int exitCode, int32_t traceId) {
  switch (XOptions.Mode) {
    case MD_ENGRAVE:
      if (traceId == TR_SGRID) return FinishEngraveScan(exitCode);
      if (gLayers && gLayers->CurSlot >= 0 && gLayers->GetLyr(gLayers->CurSlot).IsVector() &&
          !IsFramePanelOpen())
        gLayers->FreePathPoints(true);
      return false;
    case MD_MILL:
      if (traceId == TR_SGRID) {
        FinishMillScan(exitCode);
        return false;
      }
      if (mcmd == MCMD_MOVEPOS && exitCode != EXIT_DONE && gWorkExec.WorkStateBuf &&
          gWorkExec.WorkStateBuf->IsMillStartSel)
        DestroyWorkState(true);
      if (mcmd != MCMD_INFO) FindMillWorkTime(false);
      return false;
    case MD_SURF:
      FinishReliefTask();
      return false;
    default: return false;
  }
}

bool IsServiceMCmd(int mcmd) {
  return mcmd == MCMD_INFO || mcmd == MCMD_RDSETUP || mcmd == MCMD_WRSETUP ||
         mcmd == MCMD_DINFO;
}

// A milling run stopped because the tool left the toolpath: the reason is told.
void ReportMillError(int mcmd, int exitCode) {
  TWorkExec& e = gWorkExec;
  if (mcmd != MCMD_VECTOR || exitCode != EXIT_STOP || !e.IsMillErr) return;
  e.IsMillErr = false;
  ErrorWin(e.MxErrText.empty() ? LoadStr(kMsgOffToolpath) : e.MxErrText);
}

// The work layer holds what is engraved: a vector layer's toolpath lines, a raster layer's
// picture.
bool WorkLayerHasData(int& slot) {
  std::lock_guard lock(gWorkThread.WorkLock);
  if (!gWorkThread.WorkLyr || !gLayers) return false;
  slot = gWorkThread.WorkLyr->Slot;
  if (slot < 0) return false;
  const TLayer& l = gLayers->GetLyr(slot);
  return l.IsUsed() && (!l.IsVector() || !gWorkThread.WorkLyr->File.empty());
}

}  // namespace

void FinishWorkDone(int finishedMCmd, int exitCode) {
  TWorkThread& w = gWorkThread;
  int32_t traceId = -1;
  {
    std::lock_guard lock(w.WorkLock);
    traceId = w.Command.TaskTraceId;
  }
  bool report = false;
  if (traceId == TR_CONT)
    StopFramePanelContour();
  else
    report = FinishByMode(finishedMCmd, exitCode, traceId);
  {
    std::lock_guard lock(w.WorkLock);
    w.Command.WorkTraceId = -1;
    w.Command.TaskTraceId = -1;
    w.Command.TaskStartFrame = 1;
  }
  // A Save/Exit whose pause never came before the task ended must not close the program at a
  // later task's pause.
  gWorkExec.IsSaveExitReq = false;
  // The edge scan's command, or the return to the zero point after it.
  if ((exitCode == EXIT_DONE || exitCode == EXIT_STOP) && gEScan) {
    ProcessFinishEScan(exitCode);
  } else if (exitCode == EXIT_DONE || exitCode == EXIT_STOP) {
    ReportMillError(finishedMCmd, exitCode);
    if (IsServiceMCmd(finishedMCmd)) return;
    if (!XOptions.IsRepeatPass) ReportSensorErrors();
  }
  if (report) {
    int slot = -1;
    if (XOptions.Mode != MD_MILL && WorkLayerHasData(slot)) {
      int msgId = 0;
      TraceServices().InitFramesPrescanBuf(slot, 1, false, true, msgId);
    }
    ShowSurfaceScanReport();
  }
  WorkFrame().UpdateToolDlgs(ALL_PANELS, PANEL_ALL_AND_ENABLE);
}
