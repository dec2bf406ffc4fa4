// The command sequences of the work thread.

#include <mutex>

#include "common/frame/clock.h"
#include "link/protocol/mx_names.h"
#include "link/protocol/mx_protocol.h"
#include "link/protocol/setup_exchange.h"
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
int Hub() { return gWorkThread.HubState; }
void SleepPoll() { Clock().SleepMs(static_cast<uint32_t>(gWorkThread.PollPeriodMs.load())); }

bool IsControllerActive(int hub) { return hub >= HS_BUSY && hub <= HS_WORK; }

// Waits in handshake steps while the condition holds; false when the thread must end.
template <typename TCond>
bool WaitWhile(TCond cond) {
  while (cond()) {
    if (W().IsShutdown) return false;
    Clock().SleepMs(HANDSHAKE_STEP_MS);
  }
  return !W().IsShutdown;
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
  w.SetupDiffOffset = offset;
  w.IsCantWrSetup = offset >= 0;
}

void RunInfo(int& tries) {
  TWorkThread& w = W();
  if (w.StopWorkFlag) return;
  while (!DoWorkCmd(CMD_PC_INFO, tries)) {
    if (++tries >= w.InfoTries) return;
    SleepPoll();
    if (w.StopWorkFlag) return;
  }
}

// Raises the request to bring the machine's remote to its main menu and waits until the user
// interface shows it; false when the thread must end or the command is stopped meanwhile.
bool RaiseEscRemote() {
  TWorkThread& w = W();
  if (w.IsEscRemoteReq) return true;
  {
    std::lock_guard lock(w.WorkLock);
    w.IsEscRemoteReq = true;
  }
  if (!w.IsEscRemoteDlgAllowed) return true;
  return WaitWhile([&w] { return !w.IsEscRemoteShown && !w.StopWorkFlag; });
}

// START until the controller waits for the command block (or has stopped with an error).
// False when the sequence must end.
bool RunSetupLoop(int& tries) {
  TWorkThread& w = W();
  WorkLogF("Enter setup loop...\n");
  bool ended = false;
  bool failed = false;
  while (!w.StopWorkFlag) {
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
  if (w.IsEscRemoteReq) {
    std::lock_guard lock(w.WorkLock);
    w.IsEscRemoteReq = false;
  }
  if (!WaitWhile([&w] { return w.IsEscRemoteShown.load(); })) return false;
  return ended && !failed;
}

// GET until the controller has taken the block and waits for data (works, for an input
// contour). 1 to go on with the work loop, 0 when the sequence ends.
bool RunBlockPolls(int& tries) {
  TWorkThread& w = W();
  const int started = w.MCmd == MCMD_ICONT ? HS_WORK : HS_WAIT;
  bool blockTaken = false;
  for (;;) {
    if (!DoWorkCmd(CMD_PC_GET, tries)) return false;
    const int hub = Hub();
    if (hub == HS_ERROR || w.IsMxReset) return false;
    if (w.IsVersionsDiffer || w.IsBoardDiffer) return true;
    if (hub == HS_SETUP && w.IsSetupReady) blockTaken = true;
    if (blockTaken && hub == started) return true;
    if (w.StopWorkFlag) {
      DoStopCmd();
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
    const bool ok = DoWorkCmd(w.IsWaitShutdown ? CMD_PC_VIEW : CMD_PC_GET, tries) != 0;
    if (w.IsShutdown || w.RsErrStopFlag || w.IsMxReset || !ok) break;
    if (w.StopWorkFlag) {
      DoStopCmd();
      break;
    }
    const int hub = Hub();
    if (w.IsWaitShutdown) {
      if (hub != HS_WORK) {
        DoStopCmd();
        std::lock_guard lock(w.WorkLock);
        w.IsShutdown = true;
        w.IsWaitShutdown = false;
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
    const uint32_t period = static_cast<uint32_t>(w.PollPeriodMs.load());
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
  if (w.StopWorkFlag) {
    DoStopCmd();
    return;
  }
  if (!RunBlockPolls(tries)) return;
  if (w.IsSettingsDiffer || w.IsVersionsDiffer || w.IsBoardDiffer) {
    DoStopCmd();
    return;
  }
  RunWorkLoop(tries);
}

}  // namespace

int DoWorkCmd(int pcCmd, int& tries) {
  TWorkThread& w = W();
  int ok = MxCmd(pcCmd);
  if (w.MCmd != MCMD_INFO) return ok;
  while (!ok && !w.IsRsErrDlgAllowed && ++tries < w.InfoTries) {
    SleepPoll();
    w.RsErrStopFlag = false;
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
           static_cast<unsigned>(err), w.StopWorkFlag ? 1 : 0, w.IsWaitShutdown ? 1 : 0,
           w.IsVersionsDiffer ? 1 : 0, w.IsBoardDiffer ? 1 : 0, w.IsSettingsDiffer ? 1 : 0);
  return result;
}

void DoWork() {
  TWorkThread& w = W();
  const int mcmd = w.MCmd;
  WorkLogF("Enter DoWork()\n");
  int tries = 0;
  Clock().SleepMs(SETTLE_MS);
  if (!DoWorkCmd(CMD_PC_VIEW, tries)) return;
  // The controller still works from an earlier command.
  while (Hub() == HS_WORK) {
    if (w.StopWorkFlag) {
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
      if (w.DInfoSubCmd != DINFO_SUBCMD_EXINFO) break;
      if (!DoWorkCmd(CMD_PC_VIEW, tries)) break;
      DoWorkCmd(CMD_PC_UPDDINFO, tries);
      Clock().SleepMs(DINFO_PREPARE_MS);
      DoWorkCmd(CMD_PC_EXINFO, tries);
      break;
    default: RunWorkCommand(tries); break;
  }
}
