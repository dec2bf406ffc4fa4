// The command sequences of the work thread.

#include <mutex>

#include "common/frame/clock.h"
#include "link/wire/mx_names.h"
#include "link/exchange/mx_protocol.h"
#include "link/exchange/setup_exchange.h"
#include "link/worker/work_log.h"
#include "link/worker/work_thread.h"
#include "link/worker/work_thread_proc.h"

namespace {

constexpr uint32_t SETTLE_MS = 500;
constexpr uint32_t SETUP_WRITE_MS = 1500;
constexpr uint32_t DINFO_PREPARE_MS = 800;
constexpr uint32_t HANDSHAKE_STEP_MS = 100;
constexpr int DINFO_SUBCMD_EXINFO = 2;

TWorkThread& W() { return gWorkThread; }
int Hub() { return gWorkThread.Link.HubState; }
void SleepPoll() { Clock().SleepMs(static_cast<uint32_t>(gWorkThread.Link.PollPeriodMs.load())); }

bool IsControllerActive(int hub) { return hub >= HS_BUSY && hub <= HS_WORK; }

// Save & Exit's request: the controller is stopped and the thread ends as at the program's end.
void AnswerShutdownReq() {
  TWorkThread& w = W();
  DoStopCmd();
  std::lock_guard lock(w.WorkLock);
  w.Flags.IsShutdown = true;
  w.Flags.IsShutdownReq = false;
}

// Waits in handshake steps while the condition holds; false when the thread must end.
template <typename TCond>
bool WaitWhile(TCond cond) {
  while (cond()) {
    if (W().Flags.IsShutdown) return false;
    Clock().SleepMs(HANDSHAKE_STEP_MS);
  }
  return !W().Flags.IsShutdown;
}

void RunWriteSetup(int& tries) {
  TWorkThread& w = W();
  if (!DoWorkCmd(CMD_PC_WRSETUP, tries)) return;
  Clock().SleepMs(SETUP_WRITE_MS);
  TSetupBytes written;
  {
    std::lock_guard lock(w.WorkLock);
    written = SerializeSetupState(w.Setup);
  }
  if (!DoWorkCmd(CMD_PC_RDSETUP, tries)) return;
  std::lock_guard lock(w.WorkLock);
  const int offset = CompareWrittenSetup(written, SerializeSetupState(w.Setup));
  w.Results.SetupDiffOffset = offset;
  w.Results.IsCantWrSetup = offset >= 0;
}

// INFO until it succeeds, up to the INFO tries. A user who gave up on a link error in the
// communication-error dialog has ended the command: no further try is made behind his back.
void RunInfo(int& tries) {
  TWorkThread& w = W();
  if (w.Flags.StopWorkFlag) return;
  while (!DoWorkCmd(CMD_PC_INFO, tries)) {
    if (++tries >= w.Link.InfoTries) return;
    if (w.Handshake.IsRsErrDlgAllowed && w.Handshake.RsErrStopFlag) return;
    SleepPoll();
    if (w.Flags.StopWorkFlag) return;
  }
}

// Raises the request to bring the machine's remote to its main menu and waits until the user
// interface shows it; false when the thread must end or the command is stopped meanwhile.
bool RaiseEscRemote() {
  TWorkThread& w = W();
  if (w.Handshake.IsEscRemoteReq) return true;
  {
    std::lock_guard lock(w.WorkLock);
    w.Handshake.IsEscRemoteReq = true;
  }
  if (!w.Handshake.IsEscRemoteDlgAllowed) return true;
  return WaitWhile([&w] { return !w.Handshake.IsEscRemoteShown && !w.Flags.StopWorkFlag; });
}

// START until the controller waits for the command block (or has stopped with an error).
// False when the sequence must end.
bool RunSetupLoop(int& tries) {
  TWorkThread& w = W();
  WorkLogF("Enter setup loop...\n");
  bool ended = false;
  bool failed = false;
  while (!w.Flags.StopWorkFlag) {
    if (!DoWorkCmd(CMD_PC_START, tries)) {
      failed = true;
      break;
    }
    const int hub = Hub();
    if (hub == HS_SETUP || hub == HS_ERROR) {
      ended = true;
      break;
    }
    if ((hub == HS_WAIT || hub == HS_DISABLE) && !RaiseEscRemote()) return false;
    Clock().SleepMs(SETTLE_MS);
  }
  if (w.Handshake.IsEscRemoteReq) {
    std::lock_guard lock(w.WorkLock);
    w.Handshake.IsEscRemoteReq = false;
  }
  if (!WaitWhile([&w] { return w.Handshake.IsEscRemoteShown.load(); })) return false;
  return ended && !failed;
}

// GET until the controller has taken the block and waits for data (works, for an input
// contour). 1 to go on with the work loop, 0 when the sequence ends.
bool RunBlockPolls(int& tries) {
  TWorkThread& w = W();
  const int started = w.Command.MCmd == MCMD_ICONT ? HS_WORK : HS_WAIT;
  bool blockTaken = false;
  for (;;) {
    if (!DoWorkCmd(CMD_PC_GET, tries)) return false;
    const int hub = Hub();
    if (hub == HS_ERROR || w.Results.IsMxReset) return false;
    if (w.Results.IsVersionsDiffer || w.Results.IsBoardDiffer) return true;
    if (hub == HS_SETUP && w.Results.IsSetupReady) blockTaken = true;
    if (blockTaken && hub == started) return true;
    if (w.Flags.StopWorkFlag) {
      DoStopCmd();
      return false;
    }
    if (w.Flags.IsShutdownReq) {
      AnswerShutdownReq();
      return false;
    }
    Clock().SleepMs(SETTLE_MS);
  }
}

void RunWorkLoop(int& tries) {
  TWorkThread& w = W();
  WorkLogF("Enter work loop...\n");
  uint32_t last = Clock().TickMs();
  for (;;) {
    const uint32_t roundStart = Clock().TickMs();
    const bool ok = DoWorkCmd(w.Flags.IsWaitShutdown ? CMD_PC_VIEW : CMD_PC_GET, tries) != 0;
    if (w.Flags.IsShutdown || w.Handshake.RsErrStopFlag || w.Results.IsMxReset || !ok) break;
    if (w.Flags.StopWorkFlag) {
      DoStopCmd();
      break;
    }
    if (w.Flags.IsShutdownReq) {
      AnswerShutdownReq();
      break;
    }
    const int hub = Hub();
    if (w.Flags.IsWaitShutdown) {
      if (hub != HS_WORK) {
        DoStopCmd();
        std::lock_guard lock(w.WorkLock);
        w.Flags.IsShutdown = true;
        w.Flags.IsWaitShutdown = false;
        break;
      }
    } else if (hub != HS_WAIT && hub != HS_WORK && hub != HS_BUSY) {
      break;
    }
    const uint32_t now = Clock().TickMs();
    {
      std::lock_guard lock(w.WorkLock);
      // Paused time does not count as work.
      if (!w.PauseBlock.RasterPause && !w.PauseBlock.VecPause)
        w.WorkStatus.WorkTimeMs += static_cast<int32_t>(now - last);
    }
    last = now;
    const uint32_t spent = Clock().TickMs() - roundStart;
    const uint32_t period = static_cast<uint32_t>(w.Link.PollPeriodMs.load());
    if (spent < period) Clock().SleepMs(period - spent);
  }
  const int hub = Hub();
  const int err = w.WorkStatus.HubErr;
  WorkLogF("Exit work loop: HubState=HS_%s (0x%02X), HubErr=OE_%s (0x%02X)\n",
           GetHubStateName(hub), static_cast<unsigned>(hub), GetOeName(err),
           static_cast<unsigned>(err));
}

void RunWorkCommand(int& tries) {
  TWorkThread& w = W();
  if (!RunSetupLoop(tries)) return;
  if (w.Flags.StopWorkFlag) {
    DoStopCmd();
    return;
  }
  if (!RunBlockPolls(tries)) return;
  if (w.Results.IsSettingsDiffer || w.Results.IsVersionsDiffer || w.Results.IsBoardDiffer) {
    DoStopCmd();
    return;
  }
  RunWorkLoop(tries);
}

}  // namespace

int DoWorkCmd(int pcCmd, int& tries) {
  TWorkThread& w = W();
  int ok = MxCmd(pcCmd);
  if (w.Command.MCmd != MCMD_INFO) return ok;
  while (!ok && !w.Handshake.IsRsErrDlgAllowed && ++tries < w.Link.InfoTries) {
    SleepPoll();
    w.Handshake.RsErrStopFlag = false;
    ok = MxCmd(pcCmd);
  }
  return ok;
}

int DoStopCmd() {
  TWorkThread& w = W();
  WorkLogF("Enter DoStopCmd()...\n");
  int result = 1;
  while (IsControllerActive(Hub())) {
    if (!MxCmd(CMD_PC_STOP)) {
      result = 0;
      break;
    }
    SleepPoll();
    if (!MxCmd(CMD_PC_VIEW)) {
      result = 0;
      break;
    }
    SleepPoll();
  }
  const int hub = Hub();
  const int err = w.WorkStatus.State.Err;
  WorkLogF("Exit DoStopCmd(): MxCmd()=%d: HubState=HS_%s (0x%02X), HubErr=OE_%s (0x%02X), "
           "StopWorkFlag=%d, IsWaitShutdown = %d, IsVersionsDiffer=%d, IsBoardDiffer=%d, "
           "IsSettingsDiffer=%d\n",
           result, GetHubStateName(hub), static_cast<unsigned>(hub), GetOeName(err),
           static_cast<unsigned>(err), w.Flags.StopWorkFlag ? 1 : 0, w.Flags.IsWaitShutdown ? 1 : 0,
           w.Results.IsVersionsDiffer ? 1 : 0, w.Results.IsBoardDiffer ? 1 : 0,
           w.Results.IsSettingsDiffer ? 1 : 0);
  return result;
}

void DoWork() {
  TWorkThread& w = W();
  const int mcmd = w.Command.MCmd;
  WorkLogF("Enter DoWork()\n");
  int tries = 0;
  Clock().SleepMs(SETTLE_MS);
  if (!DoWorkCmd(CMD_PC_VIEW, tries)) return;
  // The controller still works from an earlier command.
  while (Hub() == HS_WORK) {
    if (w.Flags.StopWorkFlag) {
      DoStopCmd();
      return;
    }
    if (mcmd == MCMD_INFO && tries == 0) DoStopCmd();
    SleepPoll();
    if (!DoWorkCmd(CMD_PC_VIEW, tries)) return;
  }
  if (!DoWorkCmd(CMD_PC_RESET, tries)) return;
  if (mcmd != MCMD_TEST) Clock().SleepMs(SETTLE_MS);
  WorkLogF("Executing MCmd=%s (%d)\n", GetMCmdName(mcmd), mcmd);
  switch (mcmd) {
    case MCMD_INFO: RunInfo(tries); break;
    case MCMD_RDSETUP: DoWorkCmd(CMD_PC_RDSETUP, tries); break;
    case MCMD_WRSETUP: RunWriteSetup(tries); break;
    case MCMD_TEST: DoWorkCmd(CMD_PC_TEST, tries); break;
    case MCMD_DINFO:
      if (w.Command.DInfoSubCmd != DINFO_SUBCMD_EXINFO) break;
      if (!DoWorkCmd(CMD_PC_VIEW, tries)) break;
      DoWorkCmd(CMD_PC_UPDDINFO, tries);
      Clock().SleepMs(DINFO_PREPARE_MS);
      DoWorkCmd(CMD_PC_EXINFO, tries);
      break;
    default: RunWorkCommand(tries); break;
  }
}
