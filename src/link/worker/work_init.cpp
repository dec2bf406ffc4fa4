// The thread body and the link set-up of a machine command.

#include <climits>
#include <cstdint>
#include <ctime>
#include <mutex>

#include "common/frame/clock.h"
#include "common/log/log.h"
#include "trace/n_pre_imp.h"
#include "trace/scan_timer_period.h"
#include "link/wire/mx_info.h"
#include "link/wire/mx_names.h"
#include "link/serial/rs_channel.h"
#include "link/usb/usb_link.h"
#include "link/worker/work_log.h"
#include "link/worker/work_thread.h"
#include "link/worker/work_thread_proc.h"
#include "link/worklist/append_work_log.h"

namespace {

// The program's channel record of the serial link.
TRsCfg gMxRsCfg{};

constexpr int LANG_RUSSIAN_INDEX = 2;

void LogThreadStart() {
  if (!IsLogOn()) return;
  TWorkThread& w = gWorkThread;
  w.Log("\n", false);
  const int mcmd = w.Command.MCmd;
  WorkLogF("\nStart thread, mode=%s, mcmd=%s (0x%02X)...\n", GetWorkModeName(w.Opt.Mode),
           GetMCmdName(mcmd), static_cast<unsigned>(mcmd));
  if (!w.WorkLyr) return;
  const std::time_t now = std::time(nullptr);
  std::tm t{};
  localtime_r(&now, &t);
  WorkLogF(" i_lyr = %d, File = '%s', BmpImgW = %d, BmpImgH = %d, StartTime = %d:%d:%d of %d.%d.%d\n",
           w.WorkLyr->Slot, w.WorkLyr->File.c_str(), w.WorkLyr->BmpImgW, w.WorkLyr->BmpImgH,
           t.tm_hour, t.tm_min, t.tm_sec, t.tm_mday, t.tm_mon + 1, t.tm_year + 1900);
}

// Clears what one command leaves behind, so that the next one starts afresh.
void ResetCommandState(TWorkThread& w) {
  std::lock_guard lock(w.WorkLock);
  w.Link.IsFirstRequest = true;
  w.Results.IsZCtlCompare = true;
  for (std::atomic<bool>* flag :
       {&w.Flags.IsFinished, &w.Flags.StopWorkFlag, &w.Results.IsSetupReady,
        &w.Results.IsSettingsDiffer, &w.Results.IsVersionsDiffer, &w.Results.IsVersionMsgNewer,
        &w.Results.IsBoardDiffer, &w.Results.IsCantWrSetup, &w.Results.IsStartCoordsDiffer,
        &w.Results.IsMgTestDisabled, &w.Results.IsEScanMxEnd, &w.Results.IsSettingsFromMx,
        &w.Results.IsMxReset, &w.Results.IsRsInitErr, &w.Link.IsCrcError,
        &w.Results.IsScanIncomplete})
    *flag = false;
  w.Results.EspCode = 0;
  w.Results.MCmdExitCode = 0;
  w.Results.HubErr = 0;
  w.Results.HubErrDetail = 0;
  w.Link.RsErrCount = 0;
  w.Link.Identity = {};
  w.Link.IsReopened = false;
  w.Link.IsOtherMachine = false;
  w.Link.OtherMachine = {};
  w.Results.SetDifWords.fill(0);
  w.Loop.MxChangeMask = 0;
  w.Loop.MThPcMask = 0;
  w.Loop.ReportedOvr = 0;
  w.Loop.ReportedPower = INT_MAX;
  w.Loop.ImpactsCount = 0;
  w.Loop.MxPixBufOrig = 0;
  w.Loop.MxPixBufPacked = 0;
  w.Loop.NScanZ = 0;
  w.Loop.ScanGrid_Y0 = -1;
  if (w.Command.MCmd == MCMD_ENGRAVE) {
    w.Results.ZScanBaseDeltaMkm = INT_MAX;
    w.Results.ScanTimeMs = 0;
  }
  w.Loop.FinishText.clear();
  w.Results.SetupDiffOffset = -1;
  w.Loop.IsWorkLogStarted = false;
  w.Blocks.ToneTables.fill(0);
  w.Command.PendingPt[0] = w.Command.PendingPt[1] = INT_MAX;
  w.Command.IsLaserEngrave = w.Opt.IsLaserEngrave != 0;
  w.Loop.ScanTimerPeriod =
      GetScanTimerPeriod(w.WorkLyr ? &w.WorkLyr->Material : nullptr, w.Command.TaskTraceId, w.Opt);
  w.Blocks.RowBuf.assign(w.Opt.BoardIC == 1 ? ROW_BUF_SIZE_M : ROW_BUF_SIZE_K, 0);
  TDotRowLink& rows = w.Blocks.RowLink;
  rows = TDotRowLink{};
  if (w.WorkLyr) {
    rows.Layer = w.WorkLyr->Layer;
    rows.NPreImp = CalcNPreImp(w.WorkLyr->Material, w.Opt);
  }
  rows.TimerPeriod = w.Loop.ScanTimerPeriod;
  rows.Log = WorkLogF;
  if (w.Command.MCmd == MCMD_SURF && w.Blocks.SurfBuf.empty())
    w.Blocks.SurfBuf.assign(SURF_BUF_SIZE, 0);
}

bool OpenComPort(int port, const TOptions& o) {
  RsSetLanguage(o.VorblenLang == LANG_RUSSIAN_INDEX ? 1 : 0);
  RsSetDefaultCfg(&gMxRsCfg, RS_CPU_KR, port);
  RsAssignCfg(&gMxRsCfg);
  if (ExInitRsChannel()) {
    // Whatever the controller sent after the previous command ended is no answer to this one.
    ResetRsInterrupts();
    return true;
  }
  WorkLogF("ExInitRsChannel() returned FALSE, exiting...\n");
  return false;
}

}  // namespace

int InitWork() {
  TWorkThread& w = gWorkThread;
  const int mcmd = w.Command.MCmd;
  ResetCommandState(w);
  if (w.Flags.WorkRunning) return 0;

  const uint32_t port = static_cast<uint32_t>(w.Opt.MxPort != 0 ? w.Opt.MxPort : w.Opt.LastMxPort);
  bool opened = false;
  if (IsUsbPortId(port)) {
    gMxUsb.IsUsbOn = true;
    w.Link.PollPeriodMs = USB_POLL_PERIOD_MS;
    // A device that does not open shows as link errors on the first exchange.
    const TMxInfo machine(port);
    OpenMxUsb(gMxUsb, &machine);
    opened = true;
  } else if (port >= 1 && port <= MX_PORT_MAX_COM) {
    opened = OpenComPort(static_cast<int>(port), w.Opt);
  }

  {
    std::lock_guard lock(w.WorkLock);
    if (mcmd != MCMD_RKBD) {
      // Running before pending is cleared: a look without the lock never finds neither.
      w.Flags.WorkRunning = true;
      w.Flags.StartPending = false;
    }
    if (!opened) {
      w.Results.IsRsInitErr = true;
      w.Flags.IsFinished = true;
      return 0;
    }
    w.Handshake.RsErrDlgText = 0;
    w.Handshake.RsErrDlgCode = 0;
    w.Loop.ThreadStartTick = Clock().TickMs();
  }
  // The work list's file is written without the work lock, which the window's polls take.
  w.Loop.IsWorkLogStarted = IsWorkLogged(mcmd, w.Command.TaskTraceId) && AppendWorkLog(0, 0) == 1;
  return 1;
}

int WorkThreadProc() {
  TWorkThread& w = gWorkThread;
  // Whether the thread logs is the command's choice, whatever the options in force become.
  const TThreadLogOptions logOptions(w.Opt);
  w.SetThreadStartMs(Clock().TickMs());
  LogThreadStart();
  if (InitWork()) DoWork();
  StopThreadWork();
  return w.Results.MCmdExitCode;
}
