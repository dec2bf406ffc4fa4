// The common gate of every start: refuses while a machine command runs, checks the chosen
// trace, reads the machine position and hands the request over to ProcessStartWork.

#include <algorithm>
#include <climits>
#include <cstdio>
#include <mutex>

#include "common/frame/main_frame.h"
#include "common/frame/message_boxes.h"
#include "common/frame/panel_rules.h"
#include "common/frame/state_queries.h"
#include "common/frame/ui_services.h"
#include "common/log/log.h"
#include "common/motion/timer_periods.h"
#include "common/options/options_record.h"
#include "common/texts/caption_ids.h"
#include "common/texts/string_table.h"
#include "document/layers/layer_table.h"
#include "document/seams/doc_frame_services.h"
#include "document/seams/toolpath_services.h"
#include "document/seams/trace_services.h"
#include "document/work_layers/layer_work_prep.h"
#include "document/work_layers/work_layer_sequence.h"
#include "link/modal/modal_mcmd.h"
#include "link/wire/mx_codes.h"
#include "link/worker/start_work.h"
#include "link/worker/work_queries.h"
#include "link/worker/work_thread.h"
#include "surface/grid/scan_grid.h"
#include "trace/frame_set.h"
#include "trace/frames/next_line_frame.h"
#include "trace/thread/trace_check.h"
#include "trace/thread/trace_work_rect.h"
#include "trace/trace_kinds.h"
#include "views/selection/selection.h"
#include "views/selection/selection_ops.h"
#include "views/selection/selection_rules.h"
#include "work/exec/mill_work_status.h"
#include "work/exec/work_exec.h"
#include "work/frame/work_frame.h"
#include "work/frames/frame_panel_work.h"
#include "work/moves/move_flags.h"
#include "work/scan/new_relief.h"
#include "work/start/assign_offsets.h"
#include "work/start/prestart_questions.h"
#include "work/start/process_start.h"
#include "work/start/start_calls.h"
#include "work/start/start_helpers.h"
#include "work/start/work_start.h"
#include "work/wstart/zctl_mode.h"

namespace {

constexpr int32_t NEW_TOOL_Z = 1000000;
constexpr int kAskReplaceScan = 559;
constexpr int kAskDropScanSelection = 961;
constexpr int kErrNoScanOverlap = 1011;

bool IsWorkerBusy() {
  std::lock_guard lock(gWorkThread.WorkLock);
  return gWorkThread.Flags.WorkRunning || gWorkThread.Flags.StartPending;
}

void LogRequest(int32_t trace, int32_t minf, uint32_t flags, int32_t frame) {
  if (!IsLogOn()) return;
  char line[160];
  std::snprintf(line, sizeof line,
                "PrepareStartWork(): idtr=%s (%d), MInfCmd_Start=%d, Flags=0x%04X, StartFrame=%d\n",
                TraceName(trace), trace, minf, flags, frame);
  gWorkThread.LogUi(line);
}

// The task's Z values and touch bases become "no value".
void ResetTaskZ() {
  gWorkExec.WorkTB = TWorkTB{};
  std::lock_guard lock(gWorkThread.WorkLock);
  gWorkThread.Command.ZTchBase = INT_MAX;
  gWorkThread.Command.ZTchBasePScan = INT_MAX;
}

// The contour move: the current layer's contour in the Frames panel.
int PrepareContour(uint32_t flags) {
  SetLyr_Work(CurLayer());
  if (!IsFramePanelActive()) {
    const TOptions& o = XOptions;
    const bool withRunUps =
        !IsMillMode() && (!o.IsLaserEngrave || (o.IsLaserScan && o.IsLdLevelLaser));
    XOptions.IsContNoAccel = withRunUps ? 0 : 1;
    if (IsStone() && gLayers && gLayers->IsTransform &&
        !DocFrameServices().ApplyPendingTransform())
      return 0;
    if (!ShowFramePanelContour()) return 0;
  }
  ClearTaskResumeFlags();
  {
    std::lock_guard lock(gWorkThread.WorkLock);
    gWorkThread.VecCtl = TVectorCtl{};
    gWorkThread.VecCtl.IsVecBack = (flags & CONTBACK) != 0;
  }
  gWorkExec.IsContourMove = true;
  LightContourButton((flags & CONTBACK) ? CONT_LIT_BACK : CONT_LIT_FORWARD);
  return 1;
}

// A new scan replaces the grid there is: a complete one only when the operator agrees.
bool DropScanGrid() {
  if (gScanGrid.IsComplete() &&
      YesNoDialogId(kAskReplaceScan, STR_CAPTION_WARNING,
                    MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
    return false;
  gScanGrid.Close(true);
  WorkFrame().RedrawWorkView();
  return true;
}

// The workpiece surface scan grid.
int PrepareScanStart() {
  ClearTaskResumeFlags();
  if (IsMillMode()) {
    if (ToolpathServices().GetToolpathCmdCount() <= 0) return 0;
  } else if ((!gLayers || !gLayers->HasLayers()) && IsSelectionEmpty()) {
    WarnId(370);
    return 0;
  }
  if (!XOptions.IsZCtl) {
    ErrorWinId(574, 812);
    return 0;
  }
  if (!SaveModifiedLayers() || !DropScanGrid()) return 0;
  if (!IsMillMode()) AssignOffsets(TR_SGRID, IsStone(), 2);
  SetLyr_Work(CurLayer());
  return 1;
}

// Pictures moved or edited since the workpiece layout was last viewed: the operator may look at
// the layout first, which ends this start. False ends the start.
bool AskStoneOfsWarn() {
  if (!gMainFrame || !gMainFrame->GetStoneOfsChanged() || !XOptions.IsShowWarnStoneOfs)
    return true;
  const int answer = WorkFrame().RunWarnStoneOfsDlg();
  if (answer == WARN_STONE_OFS_PREVIEW) {
    DocFrameServices().SetLayoutView(true);
    gMainFrame->ClearStoneOfsChanged();
    return false;
  }
  if (answer != WARN_STONE_OFS_START) return false;
  gMainFrame->ClearStoneOfsChanged();
  return true;
}

// A raster layer's trace, its width and the frame the work starts from.
int PrepareRaster(int32_t& frame) {
  TLayer* work = WorkLayer();
  if (!work || !work->Img.Pixels || work->Img.Width <= 0 || work->Img.Height <= 0) return 0;
  const TRect r = GetLayerSelRectChecked(*work, 0);
  const int limit = GetMaxWorkWidthPix();
  if (r.right - r.left > limit) {
    char text[160];
    std::snprintf(text, sizeof text, LoadStr(875).c_str(), limit);
    ErrorWin(text);
    return 0;
  }
  if (!CheckWorkTrace()) return 0;
  if (!gFrameSet.HasFrames(TR_BMP)) {
    ErrorWinId(351, 0);
    return 0;
  }
  if (!IsFramePanelActive() && !IsContinueActive() && !AskStoneOfsWarn()) return 0;
  if (frame > 1) {
    const int32_t asked = frame;
    frame = FindNextLineFrame(frame);
    int count = 0;
    {
      std::lock_guard lock(gFrameSet.Lock);
      count = gFrameSet.Lists[TR_BMP].GetCount();
    }
    if (frame >= count - 1) {
      ErrorWinId(352, 0);
      return 0;
    }
    if (frame != asked) FramePanelShowFrame(frame);
  }
  return 1;
}

// A selection made from the scan area over the applied scanned surface: the same area keeps
// the rest of the picture from being engraved, so the operator may drop it (Cancel ends the
// start); one changed since is cut to the scan area, which it must meet.
int CheckScanAreaSelection() {
  if (!IsScanSurfApplied() || !IsSelFromScanArea()) return 1;
  TRect area{gScanGrid.Rect[0], gScanGrid.Rect[1], gScanGrid.Rect[2], gScanGrid.Rect[3]};
  NormalizeRect(area);
  TRect sel = gSelection.Rect;
  NormalizeRect(sel);
  if (sel == area) {
    const int answer =
        YesNoDialogId(kAskDropScanSelection, STR_CAPTION_WARNING, MB_YESNOCANCEL | MB_ICONQUESTION);
    if (answer == IDYES) CommitSelection();
    return answer == IDYES || answer == IDNO;
  }
  const TRect cut = IntersectRect(sel, area);
  if (cut.left == cut.right || cut.top == cut.bottom) {
    ErrorWinId(kErrNoScanOverlap, STR_CAPTION_ERROR);
    return 0;
  }
  if (cut != gSelection.Rect) {
    gSelection.Rect = cut;
    if (gLayers) gLayers->InvalidateLyrFrames(nullptr);
  }
  return 1;
}

// Engraving mode, every trace but the scan grid.
int PrepareEngraving(int32_t trace, int32_t& frame) {
  if (trace != TR_CONT && !CheckScanAreaSelection()) return 0;
  if (!SaveModifiedLayers()) return 0;
  // The layers' work follows a complete scanned surface that corrects it.
  if ((trace == TR_BMP || trace == TR_VEC) && IsScanSurfApplied() &&
      gScanGrid.IsComplete() && !RecalcAllLyrsWork(false))
    return 0;
  if (trace != TR_CONT && !AskLaserCoolingSensor()) return 0;
  if (!AskSensorProbeOffsets()) return 0;
  if (trace == TR_VEC && !IsFramePanelActive()) {
    TLayer* work = WorkLayer();
    if (!work) return 0;
    const int flags = OLG_BUILD_FRAMES | OLG_SHOW_EMPTY | OLG_EMPTY_FAILS |
                      (XOptions.ZCtlMode == 1 ? OLG_APPLY_SURFACE : 0);
    int msgId = 0;
    if (!OpenLyrGFile(*work, flags, &msgId, nullptr)) return 0;
  }
  if (trace == TR_BMP) return PrepareRaster(frame);
  return 1;
}

// The machine position, read or with the reference point checked.
int ReadStartPosition(uint32_t flags) {
  IStartCalls& calls = StartCalls();
  if ((flags & CHKABS) && IsAbsCoordsOn()) return calls.CheckMachineRef(MINF_RDPOS, true);
  return calls.CheckMxPort(false) &&
         calls.DoMCoordInfo(MINF_RDPOS, MODAL_SHOW_ERROR, MX_PORT_OF_OPTIONS, -1);
}

// The questions of an engraving start and the hand-over.
int DispatchEngraving(int32_t trace, int32_t minf, uint32_t flags, int32_t frame) {
  if (!IsContinueActive()) {
    if (!AskNoLevelControl()) return 0;
    if (trace == TR_BMP) {
      const TLayer* work = WorkLayer();
      if (work && (!AskEngraveTones(*work) || !AskManyPasses(*work) || !AskCellMode(*work)))
        return 0;
    }
  }
  WorkFrame().SaveConfig();
  return ProcessStartWork(MCMD_MOVEPOS, trace, frame, minf, flags);
}

int Dispatch(int32_t trace, int32_t minf, uint32_t flags, int32_t frame) {
  if (trace == TR_SGRID) {
    const int mcmd = !IsMillMode() ? MCMD_MOVEPOS
                                   : (XOptions.IsLaserScan ? MCMD_ENGRAVE : MCMD_TOUCH);
    const int res = ProcessStartWork(mcmd, TR_SGRID, 1, minf, flags);
    if (!res) {
      gScanGrid.Close(true);
      WorkFrame().RedrawWorkView();
    }
    return res;
  }
  if (trace == TR_CONT) {
    if (IsMillMode()) {
      const int answer = StartCalls().CheckMillStartPos(false, false, true);
      if (answer == 1250) {
        StopFramePanelContour();
        return StartCalls().MoveMachinePos(0, 0, 0, ZWPZ | OUTZSW, NEXTACTION_NONE, MINF_WRWPZ,
                                           nullptr);
      }
      if (answer != 6) return 0;
    }
    return ProcessStartWork(MCMD_MOVEPOS, TR_CONT, frame, minf, flags);
  }
  if (IsEngraveMode()) return DispatchEngraving(trace, minf, flags, frame);
  if (IsSurfMode()) {
    if (!NewRelief()) return 0;
    WorkFrame().SaveConfig();
    return ProcessStartWork(MCMD_SURF, -1, frame, minf, flags);
  }
  // No word of the controller's answers is known to carry its milling capability: every machine
  // counts as able to mill (docs/stand-ins.md, "Left unsaid").
  const int res = ProcessStartWork(MCMD_VECTOR, -1, frame, minf, flags);
  if (res) {
    if (gWorkExec.ZToolPosWZeroZ == NEW_TOOL_Z) gWorkExec.ZToolPosWZeroZ = WorkFrame().GetWZero().Z;
    WorkFrame().SaveConfig();
  }
  return res;
}

int PrepareAndStart(int32_t trace, int32_t minf, uint32_t flags, int32_t frame) {
  if (trace == TR_CONT && !PrepareContour(flags)) return 0;
  if (trace == TR_SGRID && !PrepareScanStart()) return 0;
  if (IsEngraveMode() && trace != TR_SGRID && !PrepareEngraving(trace, frame)) return 0;
  if (IsSurfMode()) {
    std::lock_guard lock(gWorkThread.WorkLock);
    gWorkThread.WorkStatus = TWorkStatus{};
  }
  if (IsMillMode() &&
      (ToolpathServices().GetToolpathCmdCount() <= 0 || !SaveModifiedLayers()))
    return 0;

  gWorkExec.WorkListIndex = -1;
  gWorkExec.IsSecondPass = false;
  gWorkExec.SensorErrBits = 0;
  // The time an earlier task folded in when its override changed is not this task's.
  gWorkExec.WorkTimeAccumMs = 0;
  if (IsMillMode() || (IsEngraveMode() && trace == TR_VEC)) ResetMillWorkStatus();
  CloseRemotePanel();
  if (!ReadStartPosition(flags)) return 0;
  {
    std::lock_guard lock(gWorkThread.WorkLock);
    gWorkExec.WorkTB.ZPosStart = gWorkThread.Results.MCmdEndCoords.State.Z;
  }
  return Dispatch(trace, minf, flags, frame);
}

}  // namespace

int CheckWorkTrace() {
  const TLayer* work = WorkLayer();
  if (TraceServices().CheckIfBmpTraceExists(TRACE_WAIT, work ? work->Slot : -1)) return 1;
  if (IsLogOn()) gWorkThread.LogUi("StartWork() = 0, CheckIfBmpTraceExists() = 0\n");
  return 0;
}

int PrepareStartWork(int32_t traceId, int32_t minfCmdStart, uint32_t flags, int32_t startFrame) {
  if (IsWorkerBusy()) return 0;
  LogRequest(traceId, minfCmdStart, flags, startFrame);
  gWorkExec.NextAction = NEXTACTION_NONE;
  // The first work-state save of the task goes to file 1.
  gWorkExec.WorkStateSaveCount = 0;
  const int32_t frame = std::max(startFrame, 1);
  ResetTaskZ();
  const int res = PrepareAndStart(traceId, minfCmdStart, flags, frame);
  // A contour move that did not start leaves no Frames panel behind.
  if (traceId == TR_CONT && !res && IsFramePanelActive()) WorkFrame().CloseToolDlg(PANEL_FRAMES);
  return res;
}
