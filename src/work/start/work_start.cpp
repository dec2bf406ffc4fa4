// The three start commands of the main frame and the milling of a toolpath selection.

#include "work/start/work_start.h"

#include <climits>
#include <mutex>

#include "common/frame/message_boxes.h"
#include "common/frame/state_queries.h"
#include "common/frame/ui_services.h"
#include "common/options/options_record.h"
#include "document/layers/layer_table.h"
#include "document/seams/doc_frame_services.h"
#include "document/seams/mill_view_services.h"
#include "document/seams/toolpath_services.h"
#include "document/work_layers/work_layer_sequence.h"
#include "link/modal/modal_mcmd.h"
#include "link/usb/usb_link.h"
#include "link/wire/mx_codes.h"
#include "link/work_state/work_state_capture.h"
#include "link/worker/start_work.h"
#include "link/worker/work_thread.h"
#include "toolpath/model/toolpath.h"
#include "trace/trace_kinds.h"
#include "work/exec/work_exec.h"
#include "work/frame/work_frame.h"
#include "work/moves/coord_query.h"
#include "work/moves/move_flags.h"
#include "work/resume/continue_task.h"
#include "work/scan/new_relief.h"
#include "work/start/prestart_questions.h"
#include "work/start/process_start.h"
#include "work/start/start_calls.h"
#include "work/start/start_helpers.h"
#include "work/wstate/work_state_load.h"

namespace {

// A picture transform waits to be applied: the start command applies it and does nothing else.
bool ApplyPendingTransform() {
  if (!gLayers || !gLayers->IsTransform) return false;
  DocFrameServices().ApplyPendingTransform();
  return true;
}

// "Work/Process endlessly" is on: the user confirms that the task will not end by itself.
bool ConfirmEndless() {
  if (!gWorkExec.IsProcessEndless) return true;
  const bool asked = IsMillMode() || (IsEngraveMode() && MillViewServices().Has3DView());
  if (!asked) return true;
  return YesNoDialogId(644, 811, MB_YESNO | MB_ICONWARNING) == IDYES;
}

void ResetStartState() {
  {
    std::lock_guard lock(gWorkThread.WorkLock);
    gWorkThread.Command.ExpectedStartPos[0] = INT_MAX;
  }
  ClearTaskResumeFlags();
  gWorkExec.IsRestoreWorkSpeed = false;
  ResetVectorCtl();
}

bool HasToolpathSelection() {
  int begin = -1, end = -1;
  ToolpathServices().GetToolpathSelRange(begin, end);
  return begin >= 0;
}

// Data acquisition needs the machine on a COM port and on USB at once.
bool CheckDataAcqLink() {
  if (!gWorkExec.IsDataAcqOn) return true;
  const int port = XOptions.MxPort;
  if (port >= 1 && port <= 100 && IsUsbMachinePresent()) return true;
  ErrorWinId(679, 812);
  return false;
}

int StartMilling() {
  {
    std::lock_guard lock(gWorkThread.WorkLock);
    gWorkThread.Command.TaskTraceId = -1;
  }
  if (ToolpathServices().GetToolpathCmdCount() <= 0) return 0;
  if (!HasToolpathSelection()) return PrepareStartWork(-1, MINF_SETWPZ, CHKABS, -1);
  const int answer = WorkFrame().RunMillRunSelWarn();
  if (answer == IDYES) return StartMillWork();
  if (answer == IDNO) return PrepareStartWork(-1, MINF_RDPOS, CHKABS, -1);
  return 0;
}

// A loaded relief is closed first, with the document's save question (a refusal ends the
// command, whose end refreshes the panels); a new one is made for the scan.
int StartRelief() {
  if (!CloseReliefBeforeScan()) return 0;
  return PrepareStartWork(-1, MINF_SETWPZ, 0, -1);
}

// Whether any used layer is visible.
bool HasVisibleLayer() {
  for (int pos = 0; pos < gLayers->Count; ++pos) {
    const TLayer* l = gLayers->GetLyrAt(pos);
    if (l && l->IsVisible()) return true;
  }
  return false;
}

int StartEngraving() {
  if (!CheckDataAcqLink()) return 0;
  const int sensorOk = AskLaserSensorWarn(false);
  int selAnswer = IDNO;
  const TLayer* cur = CurLayer();
  if (!IsStone() && cur && cur->IsVector() && HasToolpathSelection())
    selAnswer = WorkFrame().RunMillRunSelWarn();
  if (selAnswer == IDCANCEL || !sensorOk) return 0;
  if (selAnswer == IDYES) return StartMillWork();
  if (!gLayers || !HasVisibleLayer()) {
    WarnId(429);
    return 0;
  }
  cur = CurLayer();
  if (!cur || !cur->IsVisible()) {
    WarnId(652);
    return 0;
  }
  if (!SetNextWorkLyr(nullptr)) {
    WarnId(429);
    return 0;
  }
  cur = CurLayer();
  return PrepareStartWork(cur && cur->IsVector() ? TR_VEC : TR_BMP, MINF_SETWPZ, CHKABS, -1);
}

// Milling of the toolpath's selected commands once the start dialog's Start was pressed: the
// tool's position becomes the workpiece zero point on the machine and here, and the run goes
// from the selection's first command to its last; a start inside the toolpath continues a work
// state made for that start, as a resumed task would.
int StartMillSelection() {
  CloseRemotePanel();
  IStartCalls& calls = StartCalls();
  if (!calls.CheckMxPort(false) ||
      !calls.DoMCoordInfo(MINF_SETWPZ, MODAL_SHOW_ERROR, MX_PORT_OF_OPTIONS, -1))
    return 0;
  TWpz zero;
  {
    std::lock_guard lock(gWorkThread.WorkLock);
    const auto& w = gWorkThread.CoordInfo.xyz_wpz;
    zero = {w[0], w[1], w[2]};
  }
  WorkFrame().SetWPZ(zero);
  // The record made for a start inside the toolpath counts from the new zero point.
  CopyWZeroToWorker();
  if (!AskScanGridWpzShift()) return 0;
  DestroyWorkState(true);
  ResetVectorCtl();
  const int32_t first = gToolpath.SelFirstCmd;
  {
    std::lock_guard lock(gWorkThread.WorkLock);
    gWorkThread.Command.TaskTraceId = IsMillMode() ? -1 : TR_VEC;
    gWorkThread.Command.TaskStartFrame = first;
    gWorkThread.Loop.VecStartIndex = first;
    gWorkThread.Loop.MillEndFrame_Sel = gToolpath.SelLastCmd;
  }
  if (first == 0) return calls.StartWork(MCMD_VECTOR);
  gWorkExec.WorkStateBuf = std::make_shared<TWorkState>();
  if (PrepareWorkCtl(WS_START_MILL, *gWorkExec.WorkStateBuf, first) && DoProcessContinue(0, 0))
    return 1;
  DestroyWorkState(true);
  return 0;
}

// Refreshes every tool panel when a command ended without a task.
void EndCommand(int started) {
  if (!started) WorkFrame().UpdateToolDlgs(-1, 0x80000000u);
}

}  // namespace

void OnWorkStart() {
  if (ApplyPendingTransform()) return;
  if (!ConfirmEndless()) return EndCommand(0);
  ResetStartState();
  int started = 0;
  if (IsMillMode())
    started = StartMilling();
  else if (IsSurfMode())
    started = StartRelief();
  else
    started = StartEngraving();
  EndCommand(started);
}

void OnMoveAlongContour() {
  if (ApplyPendingTransform()) return;
  if (!SaveModifiedLayers() || !AskLaserSensorWarn(true)) return;
  if (IsEngraveMode()) DocFrameServices().SetLayoutView(true);
  PrepareStartWork(TR_CONT, MINF_SETWPZ, CHKABS, -1);
}

void OnScanSurface() {
  if (!IsMillMode()) {
    if (ApplyPendingTransform()) return;
    if (!AskLaserSensorWarn(true)) return;
    if (IsEngraveMode()) DocFrameServices().SetLayoutView(true);
  }
  PrepareStartWork(TR_SGRID, MINF_SETWPZ, CHKABS, -1);
}

int StartMillWork() {
  int begin = -1, end = -1;
  ToolpathServices().GetToolpathSelRange(begin, end);
  if (begin < 0) {
    ErrorWinId(550, 0);
    return 0;
  }
  if (!AskUseScanSurface()) return 0;
  CloseRemotePanel();
  IStartCalls& calls = StartCalls();
  const bool relative = IsSurfMode() || (IsEngraveMode() && !XOptions.IsAbsCoords);
  const int read = relative ? calls.CheckMxPort(false) &&
                                  calls.DoMCoordInfo(MINF_RDPOS, MODAL_SHOW_ERROR,
                                                     MX_PORT_OF_OPTIONS, -1)
                            : calls.CheckMachineRef(MINF_RDPOS, true);
  if (!read) return 0;
  if (!IsMillMode()) {
    bool ask = true;
    return calls.AskWpzWarn(true, begin, TR_VEC, SELVEC, &ask);
  }
  const int answer = WorkFrame().RunWStartMill(TMillStartForm::Selection);
  if (answer == IDYES) return StartMillSelection();
  if (answer == 1250 || answer == 1251) return MoveBeforeMillStart(answer, false, true);
  return 0;
}
