// One PC-command exchange with its retries, the referral of a link error to the user, and the
// trace points.

#include <cstdio>
#include <mutex>
#include <string>

#include "common/frame/clock.h"
#include "common/texts/link_error_text.h"
#include "common/log/log.h"
#include "link/usb/hid_transport.h"
#include "link/exchange/mx_cmd_log.h"
#include "link/exchange/mx_identity.h"
#include "link/exchange/mx_link.h"
#include "link/wire/mx_names.h"
#include "link/exchange/mx_protocol.h"
#include "link/serial/rs_channel.h"
#include "link/usb/usb_link.h"
#include "link/worker/work_queries.h"
#include "link/worker/work_thread.h"

namespace {

constexpr uint32_t kHandshakeStepMs = 100;
constexpr int kTextRestarting = 820;
constexpr int kTextConnecting = 821;
constexpr uint32_t kCrcErrorBit = 0x80000000u;
constexpr int kEpLinkInError = 9000;

uint32_t ComErrWord() {
  const TRsCfg* cfg = RsCurrentCfg();
  return cfg ? cfg->ErrWord : 0;
}

void LogShutdownRefusal(int pcCmd) {
  char line[80];
  std::snprintf(line, sizeof line, "PcCmd=0x%02X, IsShutdown=1, MxCmd() return FALSE\n", pcCmd);
  gWorkThread.Log(line, true);
}

void LogLinkError(int pcCmd) {
  if (!IsLogOn()) return;
  TWorkThread& w = gWorkThread;
  const int hub = w.Link.HubState;
  std::string line(512, '\0');
  int len = 0;
  if (gMxUsb.IsUsbOn) {
    const std::string error =
        ShowLinkSysError(gMxUsb.LastError, gMxUsb.ErrorDir, w.Link.IsCrcError);
    len = std::snprintf(line.data(), line.size(),
                        "Usb error: %s, CMD_PC_%s (0x%02X), HS_%s (0x%02X), ep=%d\n",
                        error.c_str(), GetPcCmdName(pcCmd), pcCmd, GetHubStateName(hub), hub,
                        w.Link.LastEp.load());
  } else {
    const uint32_t word = ComErrWord();
    char names[256];
    RsGetErrType(word, names, sizeof names);
    len = std::snprintf(line.data(), line.size(),
                        "RS error: %s (0x%04X), CMD_PC_%s (0x%02X), HS_%s (0x%02X), ep=%d\n",
                        names, word, GetPcCmdName(pcCmd), pcCmd, GetHubStateName(hub), hub,
                        w.Link.LastEp.load());
  }
  line.resize(static_cast<size_t>(len > 0 ? len : 0));
  w.Log(line.c_str(), true);
}

// The command's exchange after the state byte, by command.
void RunHandler(int pcCmd, int hubState) {
  TWorkThread& w = gWorkThread;
  switch (pcCmd) {
    case CMD_PC_GET: ProcessCmdPcGet(hubState); break;
    case CMD_PC_VIEW:
      if (hubState != HS_BUSY) ProcessCmdPcView();
      break;
    case CMD_PC_START: ProcessCmdPcStart(); break;
    case CMD_PC_INFO: ProcessCmdPcInfo(); break;
    case CMD_PC_WRSETUP:
    case CMD_PC_RDSETUP: ProcessCmdPcSetup(pcCmd); break;
    case CMD_PC_TEST:
      if (hubState == HS_DISABLE)
        w.Results.IsMgTestDisabled = true;
      else
        ProcessCmdPcTest();
      break;
    case CMD_PC_EXINFO: ProcessCmdPcExInfo(); break;
    case CMD_PC_EXT: ProcessCmdPcExt(); break;
    default: break;  // STOP, RESET, UPDDINFO: nothing follows the state byte
  }
}

// Waits in handshake steps while the condition holds; a shutdown ends the wait.
template <typename TCond>
void WaitWhile(TCond cond) {
  while (cond() && !gWorkThread.Flags.IsShutdown) Clock().SleepMs(kHandshakeStepMs);
}

}  // namespace

bool IsMxLinkSound() {
  if (gMxUsb.IsUsbOn) return gMxUsb.LastError == 0;
  const TRsCfg* cfg = RsCurrentCfg();
  return cfg && RsOk(cfg);
}

void TraceEp(int ep) {
  TWorkThread& w = gWorkThread;
  if (!IsLogOn() || !w.Opt.IsLogDetail) return;
  const int value = IsMxLinkSound() ? ep : ep + kEpLinkInError;
  w.Link.LastEp = value;
  char line[24];
  std::snprintf(line, sizeof line, "ep%d\n", value);
  w.Log(line, true);
}

void WaitRsErrorAnswer() {
  TWorkThread& w = gWorkThread;
  // A closing program gives the broken link up: nothing can be stopped over it.
  if (w.Flags.IsWaitShutdown || w.Flags.IsShutdownReq) {
    std::lock_guard lock(w.WorkLock);
    w.Flags.IsShutdown = true;
    w.Flags.IsWaitShutdown = false;
    w.Flags.IsShutdownReq = false;
    return;
  }
  bool paused = false;
  {
    std::lock_guard lock(w.WorkLock);
    paused = w.PauseBlock.RasterPause != 0;
  }
  if (!paused) {
    // A modal command that allows no dialog has nobody to ask: it gives up at once.
    if (w.Flags.IsModal && !w.Handshake.IsRsErrDlgAllowed) {
      w.Handshake.RsErrStopFlag = true;
      return;
    }
    if (!w.Handshake.IsRsErrPending) {
      w.Handshake.IsRsErrPending = true;
      WaitWhile([&w] { return !w.Handshake.IsRsErrDlgShown && !w.Handshake.RsErrStopFlag; });
    }
    if (w.Handshake.RsErrStopFlag || w.Flags.IsShutdown) return;
    if (w.Handshake.IsRsErrDlgShown) {
      std::lock_guard lock(w.WorkLock);
      if (gMxUsb.IsUsbOn)
        w.Handshake.RsErrDlgCode = gMxUsb.LastError | (w.Link.IsCrcError ? kCrcErrorBit : 0);
      else
        w.Handshake.RsErrDlgCode = ComErrWord();
      w.Handshake.RsErrDlgText = kTextRestarting;
    }
  }
  RecoverRsError(false);
  if (!paused && w.Handshake.IsRsErrDlgShown) {
    std::lock_guard lock(w.WorkLock);
    w.Handshake.RsErrDlgText = kTextConnecting;
  }
}

int MxCmd(int pcCmd) {
  TWorkThread& w = gWorkThread;
  w.Link.IsCrcError = false;
  int retries = 0;
  bool errorCounted = false;
  for (;;) {
    TraceEp(0);
    if (w.Flags.IsShutdown) {
      LogShutdownRefusal(pcCmd);
      return 0;
    }
    // No lock is held across the exchange: the handlers take the work lock only to store what
    // they read (and to copy what they send), so the user interface never waits on the line.
    int hubState = 0;
    TraceEp(1);
    // A port opened again may lead to another machine; the command goes on only with its own.
    const TMxIdentity identity = CheckMxIdentityAfterReopen();
    if (identity == TMxIdentity::Other) {
      w.Handshake.RsErrStopFlag = true;
      break;
    }
    if (identity == TMxIdentity::Same && MxSendByte(static_cast<uint8_t>(pcCmd))) {
      TraceEp(2);
      uint8_t state = 0;
      if (MxReadHubState(&state)) {
        hubState = state;
        TraceEp(3);
        RunHandler(pcCmd, hubState);
      } else if (gMxUsb.IsUsbOn && gMxUsb.LastError == LINK_ERR_CRC && w.Link.IsFirstRequest) {
        w.Link.IsCrcError = true;
      }
    }
    if (IsMxLinkSound()) {
      w.SetHubState(pcCmd == CMD_PC_RESET ? HS_DISABLE : hubState);
      LogMxCmdState(pcCmd);
      break;
    }
    LogLinkError(pcCmd);
    if (!errorCounted) {
      ++w.Link.RsErrCount;
      errorCounted = true;
    }
    // A stop asked of the remote keyboard ends its retries too, so that the panel that asked
    // waits at most for the exchange under way.
    const bool stopAsked =
        w.Flags.StopWorkFlag || (w.Command.MCmd == MCMD_RKBD && w.RKbd.RKbdStopFlag);
    if (stopAsked) {
      w.Handshake.RsErrStopFlag = true;
    } else if (IsServiceMCmd(w.Command.MCmd) && !w.Handshake.IsRsErrDlgAllowed) {
      if (++retries >= MX_SHORT_CMD_TRIES)
        w.Handshake.RsErrStopFlag = true;
      else
        RecoverRsError(false);
    } else {
      WaitRsErrorAnswer();
    }
    if (w.Handshake.RsErrStopFlag) break;
  }
  if (w.Handshake.IsRsErrDlgShown) {
    w.Handshake.IsRsErrPending = false;
    WaitWhile([&w] { return w.Handshake.IsRsErrDlgShown.load(); });
    if (w.Flags.IsShutdown) return 0;
  }
  const bool failed =
      w.Handshake.RsErrStopFlag || w.Results.IsVersionsDiffer || w.Results.IsBoardDiffer;
  return failed ? 0 : 1;
}
