// The thread body and the link set-up of a machine command.

#include <climits>
#include <cstdint>
#include <ctime>
#include <mutex>

#include "common/frame/clock.h"
#include "common/log/log.h"
#include "trace/scan_timer_period.h"
#include "link/protocol/mx_info.h"
#include "link/protocol/mx_names.h"
#include "link/serial/rs_channel.h"
#include "link/usb/usb_link.h"
#include "link/worker/work_log.h"
#include "link/worker/work_thread.h"
#include "link/worker/work_thread_proc.h"

namespace {

// The program's channel record of the serial link.
TRsCfg gMxRsCfg{};

constexpr int LANG_RUSSIAN_INDEX = 2;

void LogThreadStart() {
  if (!IsLogOn()) return;
  TWorkThread& w = gWorkThread;
  w.Log("\n", false);
  const int mcmd = w.MCmd;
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
  w.IsFirstRequest = true;
  w.IsZCtlCompare = true;
  for (std::atomic<bool>* flag :
       {&w.IsFinished, &w.StopWorkFlag, &w.IsSetupReady, &w.IsSettingsDiffer, &w.IsVersionsDiffer,
        &w.IsBoardDiffer, &w.IsCantWrSetup, &w.IsStartCoordsDiffer, &w.IsMgTestDisabled,
        &w.IsEScanMxEnd, &w.IsSettingsFromMx, &w.IsMxReset, &w.IsRsInitErr, &w.IsCrcError,
        &w.IsScanIncomplete})
    *flag = false;
  w.EspCode = 0;
  w.MCmdExitCode = 0;
  w.HubErr = 0;
  w.HubErrDetail = 0;
  w.RsErrCount = 0;
  w.SetDifWords.fill(0);
  w.MxChangeMask = 0;
  w.MThPcMask = 0;
  w.ReportedOvr = 0;
  w.ReportedPower = INT_MAX;
  w.ImpactsCount = 0;
  w.MxPixBufOrig = 0;
  w.MxPixBufPacked = 0;
  w.NScanZ = 0;
  w.ScanGrid_Y0 = -1;
  w.FinishText.clear();
  w.SetupDiffOffset = -1;
  w.ToneTables.fill(0);
  w.PendingPt[0] = w.PendingPt[1] = INT_MAX;
  w.IsLaserEngrave = w.Opt.IsLaserEngrave != 0;
  w.ScanTimerPeriod =
      GetScanTimerPeriod(w.WorkLyr ? &w.WorkLyr->Material : nullptr, w.TaskTraceId, w.Opt);
  w.RowBuf.assign(w.Opt.BoardIC == 1 ? ROW_BUF_SIZE_M : ROW_BUF_SIZE_K, 0);
  if (w.MCmd == MCMD_SURF && w.SurfBuf.empty()) w.SurfBuf.assign(SURF_BUF_SIZE, 0);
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
  const int mcmd = w.MCmd;
  ResetCommandState(w);
  if (w.WorkRunning) return 0;

  const uint32_t port = static_cast<uint32_t>(w.Opt.MxPort != 0 ? w.Opt.MxPort : w.Opt.LastMxPort);
  bool opened = false;
  if (IsUsbPortId(port)) {
    gMxUsb.IsUsbOn = true;
    w.PollPeriodMs = USB_POLL_PERIOD_MS;
    // A device that does not open shows as link errors on the first exchange.
    const TMxInfo machine(port);
    OpenMxUsb(gMxUsb, &machine);
    opened = true;
  } else if (port >= 1 && port <= MX_PORT_MAX_COM) {
    opened = OpenComPort(static_cast<int>(port), w.Opt);
  }

  std::lock_guard lock(w.WorkLock);
  if (mcmd != MCMD_RKBD) {
    w.StartPending = false;
    w.WorkRunning = true;
  }
  if (!opened) {
    w.IsRsInitErr = true;
    w.IsFinished = true;
    return 0;
  }
  w.RsErrDlgText = 0;
  w.RsErrDlgCode = 0;
  w.ThreadStartTick = Clock().TickMs();
  return 1;
}

int WorkThreadProc() {
  TWorkThread& w = gWorkThread;
  w.SetThreadStartMs(Clock().TickMs());
  LogThreadStart();
  if (InitWork()) DoWork();
  StopThreadWork();
  return w.MCmdExitCode;
}
