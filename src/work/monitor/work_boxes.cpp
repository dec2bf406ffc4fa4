/*
 * Opens and closes the message box and the link-error box through the work frame, keeping the
 * shown flags in step with the windows under WorkLock. The monitor's poll drives the keypad
 * request with UpdateEscRemoteDlg, wait texts come from the wait-message code, and a link error
 * takes precedence over the keypad request.
 */
#include "work/monitor/work_boxes.h"

#include <mutex>

#include "link/worker/work_thread.h"
#include "work/exec/work_exec.h"
#include "work/frame/work_frame.h"

namespace {

constexpr int kTextEscRemote = 918;

bool IsShown(TMsgBoxUse use) {
  return use == TMsgBoxUse::Wait ? gWorkExec.IsWaitMsgShown
                                 : gWorkThread.Handshake.IsEscRemoteShown.load();
}

void SetShown(TMsgBoxUse use, bool shown) {
  if (use == TMsgBoxUse::Wait)
    gWorkExec.IsWaitMsgShown = shown;
  else
    gWorkThread.Handshake.IsEscRemoteShown = shown;
}

}  // namespace

void ShowEscRemoteDlg(int textId, TMsgBoxUse use) {
  TWorkThread& w = gWorkThread;
  std::lock_guard lock(w.WorkLock);
  if (use == TMsgBoxUse::EscRemote && gWorkExec.IsWaitMsgShown) {
    WorkFrame().DestroyEscRemoteDlg();
    gWorkExec.IsWaitMsgShown = false;
  }
  WorkFrame().OpenEscRemoteDlg(textId);
  SetShown(use, true);
}

void SetEscRemoteText(int textId) { WorkFrame().SetEscRemoteText(textId); }

// There is one box, so it is destroyed whichever use is named, but only that use's flag is
// cleared. Name the use that is shown, or the other flag stays set.
void CloseEscRemoteDlg(TMsgBoxUse use) {
  TWorkThread& w = gWorkThread;
  std::lock_guard lock(w.WorkLock);
  WorkFrame().DestroyEscRemoteDlg();
  SetShown(use, false);
}

void UpdateEscRemoteDlg() {
  const TWorkThread& w = gWorkThread;
  if (w.Handshake.IsEscRemoteReq) {
    if (!IsShown(TMsgBoxUse::EscRemote) && !w.Flags.IsShutdown)
      ShowEscRemoteDlg(kTextEscRemote, TMsgBoxUse::EscRemote);
  } else if (IsShown(TMsgBoxUse::EscRemote)) {
    CloseEscRemoteDlg(TMsgBoxUse::EscRemote);
  }
}

void ShowRsErrorDlg(int remainingMs) {
  TWorkThread& w = gWorkThread;
  // A closing program has given the link up: nobody is asked about it any more.
  if (w.Flags.IsShutdown) return;
  std::lock_guard lock(w.WorkLock);
  if (w.Handshake.IsRsErrDlgShown) {
    WorkFrame().ShowRsErrorDlg(remainingMs);
    return;
  }
  // The request is withdrawn along with its box; left set, it would make UpdateEscRemoteDlg open
  // the box again.
  if (w.Handshake.IsEscRemoteShown) {
    WorkFrame().DestroyEscRemoteDlg();
    w.Handshake.IsEscRemoteShown = false;
    w.Handshake.IsEscRemoteReq = false;
  }
  WorkFrame().ShowRsErrorDlg(remainingMs);
  // Cleared only when the box opens, so a stop set while it is up survives later refreshes.
  w.Handshake.RsErrStopFlag = false;
  w.Handshake.IsRsErrDlgShown = true;
}

void CloseRsErrorDlg() {
  TWorkThread& w = gWorkThread;
  std::lock_guard lock(w.WorkLock);
  WorkFrame().CloseRsErrorDlg();
  w.Handshake.IsRsErrDlgShown = false;
  w.Handshake.RsErrDlgText = 0;
  w.Handshake.RsErrDlgCode = 0;
}
