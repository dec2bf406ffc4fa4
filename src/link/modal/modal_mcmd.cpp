#include "link/modal/modal_mcmd.h"

#include <algorithm>
#include <cstdio>
#include <mutex>

#include "common/frame/clock.h"
#include "common/log/log.h"
#include "common/options/options_record.h"
#include "common/frame/ui_services.h"
#include "link/mgtest/magnet_check.h"
#include "link/wire/mx_names.h"
#include "link/modal/show_work_error.h"
#include "link/worker/start_work.h"
#include "link/worker/work_queries.h"
#include "link/worker/work_thread.h"
#include "link/worker/work_thread_wait.h"

namespace {

constexpr uint32_t PREVIOUS_WAIT_MS = 500;
constexpr uint32_t PUMP_STEP_MS = 10;
constexpr uint32_t AFTER_END_MS = 100;

// Without a window nothing shows the link's error or the keypad request; Esc is the user
// interface's poll.
class TPlainModalHost final : public IModalMCmdHost {
 public:
  void BeginWait() override {}
  void EndWait() override {}
  void ShowRsErrorDlg(int) override {}
  void CloseRsErrorDlg() override {}
  bool TakeEscape() override { return Ui().PollEscape(); }
  void UpdateEscRemoteDlg() override {}
  void Pump(uint32_t ms) override { Clock().SleepMs(ms); }
  void ShowWorkError(int exitCode, int hubErr, int detail) override {
    ::ShowWorkError(exitCode, hubErr, detail);
  }
  void UpdateToolDlgs() override {}
};

// Waits for the thread, keeping the communication-error dialog while it waits for the user.
// Once the user has given up and the dialog is closed, the thread ends by itself; the user
// interface keeps running until it has, so the thread is never waited for without it.
void WaitForThread(IModalMCmdHost& host, unsigned flags, int timeMs) {
  TWorkThread& w = gWorkThread;
  bool timing = false;
  bool gaveUp = false;
  uint32_t errorStart = 0;
  while (IsWorkThreadActive()) {
    if (!w.Handshake.IsRsErrDlgAllowed || gaveUp) {
      host.Pump(PUMP_STEP_MS);
      continue;
    }
    if (w.Handshake.IsRsErrPending) {
      // The dialog counts its time from the moment the link error was referred to the user.
      if (!timing) {
        errorStart = Clock().TickMs();
        timing = true;
      }
      const int elapsed = static_cast<int>(std::min<uint32_t>(Clock().TickMs() - errorStart,
                                                              INT32_MAX));
      const int remaining = timeMs < 0 ? -1 : std::max(0, timeMs - elapsed);
      host.ShowRsErrorDlg(remaining);
      w.Handshake.IsRsErrDlgShown = true;
      if (host.TakeEscape() || (timeMs >= 0 && elapsed >= timeMs)) w.Handshake.RsErrStopFlag = true;
      host.Pump(PUMP_STEP_MS);
      continue;
    }
    timing = false;
    if (w.Handshake.IsRsErrDlgShown) {
      host.CloseRsErrorDlg();
      w.Handshake.IsRsErrDlgShown = false;
      if (w.Handshake.RsErrStopFlag) {
        gaveUp = true;
        continue;
      }
    }
    if (flags & MODAL_ESC_REMOTE) host.UpdateEscRemoteDlg();
    host.Pump(PUMP_STEP_MS);
  }
}

// The controller must not be left streaming magnet-test samples when a command of the
// engraving mode starts; the check's result does not stop the command. It listens on the
// command's port.
void MagnetCheckFirst(unsigned flags, int port) {
  if (!(flags & MODAL_MAGNET_CHECK) || XOptions.Mode != MD_ENGRAVE) return;
  const int kept = XOptions.MxPort;
  if (port != MX_PORT_OF_OPTIONS) XOptions.MxPort = port;
  RunMagnetCheck((flags & MODAL_MAGNET_WARN) != 0);
  XOptions.MxPort = kept;
}

void LogModalResult(int result, bool started, int mcmd, unsigned flags, int port, int timeMs) {
  if (!IsLogOn()) return;
  TWorkThread& w = gWorkThread;
  const int exitCode = started ? w.Results.MCmdExitCode.load() : EXIT_UNKNOWN;
  char line[512];
  std::snprintf(line, sizeof line,
                "DoModalMCmd()=%d, ExitCode=%s (%d): mcmd=%s (%u), flags=0x%04X, InfoMxPort=%u, "
                "ShowRsErrTimeMs=%d\n",
                result, GetExitCodeName(exitCode), exitCode, GetMCmdName(mcmd),
                static_cast<unsigned>(mcmd), flags, static_cast<unsigned>(port), timeMs);
  w.LogUi(line);
  if (mcmd != MCMD_INFO) return;
  TMCoordInfo c;
  {
    std::lock_guard lock(w.WorkLock);
    c = w.CoordInfo;
  }
  std::snprintf(line, sizeof line,
                "MCoordInfo: Cmd=%s (%d), IsMInf_Ready=%d, IsMInf_WrAbsMode=%d, "
                "xyz_wpz=%d,%d,%d, xyz_pos=%d,%d,%d\n",
                GetMInfName(c.Cmd), c.Cmd, c.IsMInf_Ready, c.IsMInf_WrAbsMode, c.xyz_wpz[0],
                c.xyz_wpz[1], c.xyz_wpz[2], c.xyz_pos[0], c.xyz_pos[1], c.xyz_pos[2]);
  w.LogUi(line);
}

IModalMCmdHost* gModalMCmdHost = nullptr;

}  // namespace

void SetModalMCmdHost(IModalMCmdHost* host) { gModalMCmdHost = host; }

IModalMCmdHost* GetModalMCmdHost() { return gModalMCmdHost; }

int DoModalMCmd(int mcmd, unsigned flags, int port, int showRsErrTimeMs, IModalMCmdHost& host) {
  TWorkThread& w = gWorkThread;
  const int timeMs = showRsErrTimeMs == -1 ? XOptions.TimeRsErr : showRsErrTimeMs;
  if (!WaitWorkThreadEnd(PREVIOUS_WAIT_MS, mcmd, false)) return 0;
  MagnetCheckFirst(flags, port);

  w.Flags.IsModal = true;
  w.Handshake.IsRsErrDlgAllowed = timeMs != 0;
  w.Handshake.IsEscRemoteDlgAllowed = (flags & MODAL_ESC_REMOTE) != 0;
  host.BeginWait();
  const bool started = StartWorkThread(mcmd, port);
  if (started) {
    WaitForThread(host, flags, timeMs);
    Clock().SleepMs(AFTER_END_MS);
    // The thread ends promptly once the user gave up; its end is taken here, not left behind.
    JoinWorkThread();
    w.Handshake.IsRsErrDlgAllowed = false;
    host.UpdateToolDlgs();
  }
  host.EndWait();

  const int exitCode = w.Results.MCmdExitCode;
  const int result = started && !w.Handshake.RsErrStopFlag && exitCode == EXIT_DONE ? 1 : 0;
  if (exitCode != EXIT_SETDIF && exitCode != EXIT_BOARDDIF) {
    if ((flags & MODAL_SHOW_ERROR) && started && exitCode != EXIT_DONE) {
      host.ShowWorkError(exitCode, w.Results.HubErr, w.Results.HubErrDetail);
      if (!(flags & MODAL_KEEP_EXIT_CODE)) w.Results.MCmdExitCode = EXIT_DONE;
    }
    // The end is consumed here; SETDIF and BOARDDIF stay for the idle processing, which offers
    // the settings transfer.
    w.Flags.IsFinished = false;
  }
  w.Flags.IsModal = false;
  w.Handshake.IsEscRemoteDlgAllowed = false;
  LogModalResult(result, started, mcmd, flags, port, timeMs);
  return result;
}

int DoModalMCmd(int mcmd, unsigned flags, int port, int showRsErrTimeMs) {
  if (gModalMCmdHost) return DoModalMCmd(mcmd, flags, port, showRsErrTimeMs, *gModalMCmdHost);
  TPlainModalHost host;
  return DoModalMCmd(mcmd, flags, port, showRsErrTimeMs, host);
}
