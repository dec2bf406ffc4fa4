/*
 * One poll copies the worker's status, converts its position for display and hands it to the tick
 * handler of the running command, then keeps the wait box up to date. Link errors and
 * remote-keypad requests come first and can end the poll before anything is painted. WorkPosShown
 * holds the status of the last poll that ran to its end; the handlers read it as the old state, so
 * it is overwritten last.
 */
#include "common/frame/state_queries.h"
#include "link/worker/work_thread.h"
#include "trace/escan/escan_record.h"
#include "trace/trace_kinds.h"
#include "work/exec/work_exec.h"
#include "work/frame/work_frame.h"
#include "work/icont/icont_progress.h"
#include "work/info/info_bar_outputs.h"
#include "work/monitor/monitor_worker.h"
#include "work/monitor/relief_paint.h"
#include "work/monitor/wait_messages.h"
#include "work/monitor/work_boxes.h"
#include "work/monitor/work_monitor.h"
#include "work/scan/edge_scan.h"

namespace {

// The position with the worker's frame counter, for commands without a trace of their own.
void ShowPlainPos(const TWorkStatus& st) {
  const int32_t pt[4] = {st.Dsp.X, st.Dsp.Y, st.Dsp.Z, st.Dsp.W4};
  ShowWorkPos(st.WFrame, pt, false);
}

// A relief scan paints the heights it received; the edge scan follows its contour, and an input
// contour takes one event of the machine per poll.
void ShowCommand(int mcmd, bool final, const TWorkStatus& st) {
  const int32_t taskTrace = GetTaskTraceId();
  switch (mcmd) {
    case MCMD_ENGRAVE:
      if (taskTrace == TR_SGRID)
        OnWorkTickSGrid(final, st);
      else
        OnWorkTickBmp(final, st);
      break;
    case MCMD_VECTOR:
      if (taskTrace == TR_CONT)
        OnWorkTickCont(final, st);
      else
        OnWorkTickVec(final, st);
      break;
    case MCMD_SURF:
      PaintScanState(final, st);
      break;
    case MCMD_ICONT:
      if (gEScan)
        UpdateProcessInfo_EScan(final, st);
      else
        UpdateProcessInfo_ICont();
      break;
    case MCMD_SWTOOL:
      ShowPlainPos(st);
      WorkFrame().UpdateStatusPanes(st.HubState);
      UpdateMovePos(final, st);
      break;
    default:
      if (IsMillMode()) ShowFeed(0);
      ShowPlainPos(st);
      WorkFrame().UpdateStatusPanes(st.HubState);
      if (mcmd == MCMD_MOVEPOS || mcmd == MCMD_TOUCH) UpdateMovePos(final, st);
      break;
  }
}

// Becomes the old state of the next poll: the relief and vector ticks compare positions with it,
// and KeepWaitMessages compares StateFlags to see a device wait begin or end.
void KeepShown(const TWorkStatus& st) {
  TWorkPosShown& s = gWorkExec.WorkPosShown;
  s.X = st.Dsp.X;
  s.Y = st.Dsp.Y;
  s.Z = st.Dsp.Z;
  s.W4 = st.Dsp.W4;
  s.StateFlags = static_cast<int32_t>(st.Dsp.Flags);
  s.Word16 = st.Dsp.Detail;
  s.Frame = st.Dsp.Index;
}

}  // namespace

void PollWorkStatus(bool final) {
  TWorkThread& w = gWorkThread;
  const int mcmd = w.Command.MCmd;
  if (mcmd == MCMD_RKBD) return;
  TWorkStatus st = w.GetWorkStatus();
  MxPosToDsp(st);
  // The final poll goes past a pending link error so that the command's last state can still be
  // shown; other polls stop here and leave WorkPosShown as it was.
  if (w.Handshake.IsRsErrPending && !final) {
    ShowRsErrorDlg(-1);
    return;
  }
  if (w.Handshake.IsRsErrDlgShown) CloseRsErrorDlg();
  UpdateEscRemoteDlg();
  if (w.Handshake.IsEscRemoteReq) return;
  ShowCommand(mcmd, final, st);
  KeepWaitMessages(final, st);
  KeepShown(st);
}
