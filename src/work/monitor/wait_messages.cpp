/*
 * Decides on each poll whether the wait box opens, changes its text or closes. Engraving and
 * vector work open it when the machine starts to report a device wait; other commands that have a
 * text open it on a poll that finds none shown, and a tool change then swaps the text as the
 * sub-state changes. IsWaitMsgShown and LastWaitTextId carry the state between polls.
 */
#include "work/monitor/wait_messages.h"

#include "common/frame/state_queries.h"
#include "link/worker/work_thread.h"
#include "trace/trace_kinds.h"
#include "work/exec/work_exec.h"
#include "work/monitor/work_boxes.h"
#include "work/monitor/work_monitor.h"

namespace {

// The state flag of a machine that waits for a device: spindle run-up, water pump,
// temperature sensor.
constexpr uint32_t kDeviceWait = 0x4000;

enum : int {
  kTextSpindleStart = 538,
  kTextTempSensor = 1333,
  kTextWaterPump = 336,
  kTextScannerClearance = 563,
  kTextAutoFocus = 778,
  kTextClearance = 109,
  kTextPositioning = 107,
  kTextMachineCommand = 113,
  kTextToolHeight = 1014
};

int DeviceWaitText() {
  if (IsMillMode() || !gWorkThread.Command.IsLaserEngrave) return kTextSpindleStart;
  return IsLaserDiode() ? kTextTempSensor : kTextWaterPump;
}

void ShowWaitText(int id) { ShowEscRemoteDlg(id, TMsgBoxUse::Wait); }

// Works on the change of the flag bit since the last completed poll. WorkPosShown must therefore
// still hold the old status, which is why the poll stores the new one after this call.
void KeepDeviceWaitBox(const TWorkStatus& st) {
  const uint32_t now = st.Dsp.Flags & kDeviceWait;
  const uint32_t shown = static_cast<uint32_t>(gWorkExec.WorkPosShown.StateFlags) & kDeviceWait;
  if (now == shown) return;
  if (!now) {
    if (gWorkExec.IsWaitMsgShown) CloseEscRemoteDlg(TMsgBoxUse::Wait);
  } else if (!gWorkExec.IsWaitMsgShown) {
    ShowWaitText(DeviceWaitText());
  }
}

void ShowCommandWaitText(int mcmd, const TWorkStatus& st) {
  switch (mcmd) {
    case MCMD_TOUCH:
      if (gWorkThread.Command.TaskTraceId == TR_SGRID)
        ShowWaitText(kTextScannerClearance);
      else
        ShowWaitText(gWorkThread.Command.IsLaserEngrave ? kTextAutoFocus : kTextClearance);
      break;
    case MCMD_MOVEPOS: ShowWaitText(kTextPositioning); break;
    case MCMD_SWTOOL:
      gWorkExec.LastWaitTextId = GetStatusIconId(static_cast<int16_t>(st.Dsp.Detail));
      ShowWaitText(gWorkExec.LastWaitTextId);
      break;
    case MCMD_SURF:
    case MCMD_TEST:
    case MCMD_ICONT: break;
    default: ShowWaitText(kTextMachineCommand); break;
  }
}

}  // namespace

int GetStatusIconId(int16_t code) {
  return code == 12 || code == 30 ? kTextToolHeight : kTextPositioning;
}

void KeepWaitMessages(bool final, const TWorkStatus& st) {
  TWorkExec& e = gWorkExec;
  if (final) {
    if (e.IsWaitMsgShown) CloseEscRemoteDlg(TMsgBoxUse::Wait);
    return;
  }
  const TWorkThread& w = gWorkThread;
  // One box serves both uses, so wait texts are left alone while it shows the keypad request; the
  // other flags here hold them back too.
  if (w.Handshake.IsEscRemoteShown || w.Handshake.IsRsErrPending || w.Handshake.RsErrStopFlag ||
      w.Command.IsResume_SaveExit)
    return;
  const int mcmd = w.Command.MCmd;
  if (mcmd == MCMD_ENGRAVE || mcmd == MCMD_VECTOR) {
    KeepDeviceWaitBox(st);
  } else if (e.IsWaitMsgShown) {
    if (mcmd != MCMD_SWTOOL) return;
    const int id = GetStatusIconId(static_cast<int16_t>(st.Dsp.Detail));
    // When Detail goes from 12 to 30 the id stays 1014 and nothing is done; from 12 to 5 it
    // becomes 107 and the open box only gets a new text.
    if (id == e.LastWaitTextId) return;
    SetEscRemoteText(id);
    e.LastWaitTextId = id;
  } else {
    ShowCommandWaitText(mcmd, st);
  }
}
