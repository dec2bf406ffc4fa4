// The end of a machine command: its exit code, its end record, and the link closed.

#include <mutex>

#include "common/frame/clock.h"
#include "common/frame/main_frame.h"
#include "common/texts/dates.h"
#include "document/seams/edge_scan_services.h"
#include "link/wire/exit_code.h"
#include "link/exchange/mx_link.h"
#include "link/wire/mx_names.h"
#include "link/exchange/mx_protocol.h"
#include "link/serial/rs_channel.h"
#include "link/usb/usb_link.h"
#include "link/worker/work_log.h"
#include "link/worker/work_queries.h"
#include "link/worker/work_thread.h"
#include "link/worker/work_thread_proc.h"
#include "link/worklist/append_work_log.h"
#include "surface/grid/scan_rows.h"
#include "trace/trace_kinds.h"

namespace {

// A job shorter than this leaves no record in the work list.
constexpr int64_t kWorkLogMinSeconds = 60;

void LogWorkTime(const TWorkThread& w) {
  const uint32_t workMs = Clock().TickMs() - w.Loop.ThreadStartTick;
  const int64_t traceMs = w.Task.TraceTimeMs;
  int64_t wh = 0, th = 0;
  int wm = 0, ws = 0, tm = 0, ts = 0;
  SplitMsToHms(workMs, wh, wm, ws);
  SplitMsToHms(traceMs, th, tm, ts);
  WorkLogF("WorkTime=%u ms (%02lld:%02d:%02d), TraceTime=%lld ms (%02lld:%02d:%02d)\n", workMs,
           static_cast<long long>(wh), wm, ws, static_cast<long long>(traceMs),
           static_cast<long long>(th), tm, ts);
}

// What the controller's final error word tells, for a command that ended in HS_ERROR.
// A surface scan's end word carries how far the Z base moved over the scan, in Z steps.
bool TakeScanBaseDelta(TWorkThread& w, int mcmd, int e) {
  if (mcmd != MCMD_ENGRAVE || e != OE_END || w.Command.TaskTraceId != TR_SGRID) return false;
  const int32_t steps = w.WorkStatus.State.W5;
  const int32_t stepLenZ = gMainFrame ? w.Opt.StepZ >> ((w.Opt.HStep >> 8) & 0xF) : 400;
  w.Results.ZScanBaseDeltaMkm = steps == INT_MAX ? INT_MAX : ScanStepsToMkm(steps, stepLenZ);
  return true;
}

void ReadFinalState(TWorkThread& w, int mcmd, TExitFacts& f) {
  const TMxState& s = w.WorkStatus.State;
  const int e = s.Err;
  const bool baseDelta = (e == 0 || e == OE_END || e == OE_USERBREAK) && TakeScanBaseDelta(w, mcmd, e);
  if ((e == 0 || e == OE_END || e == OE_USERBREAK) && w.Opt.Mode == MD_ENGRAVE) {
    w.Results.DWarnFlags |= s.Detail;
    WorkLogF("DWarnFlags = 0x%04X\n", static_cast<unsigned>(w.Results.DWarnFlags.load()));
  }
  if (baseDelta)
    WorkLogF("Mill.ZScanBaseDeltaMkm = %d mkm / %d steps\n", w.Results.ZScanBaseDeltaMkm,
             s.W5);
  if (mcmd == MCMD_INFO) return;
  if (w.Results.IsSettingsDiffer && e == OE_RSENSOR) w.Results.IsSettingsDiffer = false;
  if (w.Results.IsSettingsDiffer || w.Results.IsVersionsDiffer || w.Results.IsBoardDiffer) return;
  if (e == OE_USERBREAK) {
    f.UserBreak = true;
    if (mcmd == MCMD_ICONT && w.Task.EScan) {
      w.Results.EspCode = s.Detail;
      WorkLogF("HubErr = OE_USERBREAK, EspCode = %d\n", w.Results.EspCode.load());
    }
  } else if (e == OE_END) {
    f.EndOfWork = true;
    if (mcmd == MCMD_TOUCH) {
      w.Results.TouchResult[0] = s.W4;
      w.Results.TouchResult[1] = s.W5;
    }
    if (mcmd == MCMD_ENGRAVE) LogWorkTime(w);
  } else if (e != 0) {
    f.HubError = true;
  }
  if (mcmd == MCMD_MGCHECK) WorkLogF("MCMD_MGCHECK: ErrCode = %d, MgSensorDelta = %d\n", e, s.W4);
}

// Under the work lock; the link was judged (and purged after an error) before.
int DecideExitCode(TWorkThread& w, int mcmd, bool linkError) {
  TExitFacts f;
  f.LinkError = linkError;
  if (!f.LinkError && w.Link.HubState == HS_ERROR && !w.Flags.IsShutdown)
    ReadFinalState(w, mcmd, f);
  f.Shutdown = w.Flags.IsShutdown;
  f.RsInitErr = w.Results.IsRsInitErr;
  f.MxReset = w.Results.IsMxReset;
  f.StopWork = w.Flags.StopWorkFlag;
  f.StartCoordsDiffer = w.Results.IsStartCoordsDiffer;
  f.VersionsDiffer = w.Results.IsVersionsDiffer;
  f.BoardDiffer = w.Results.IsBoardDiffer;
  f.MgTestDisabled = w.Results.IsMgTestDisabled;
  f.SettingsDiffer = w.Results.IsSettingsDiffer;
  f.CantWrSetup = w.Results.IsCantWrSetup;
  f.Service = IsServiceMCmd(mcmd);
  const int exitCode = PickExitCode(f);
  if (exitCode == EXIT_ERROR) {
    w.Results.HubErr = w.WorkStatus.State.Err;
    w.Results.HubErrDetail = w.WorkStatus.State.Detail;
  }
  return exitCode;
}

void CloseLink() {
  if (gMxUsb.IsUsbOn) {
    CloseMxUsb();
    gMxUsb.IsUsbOn = false;
    return;
  }
  DoneRsChannel();
}

}  // namespace

int StopThreadWork() {
  TWorkThread& w = gWorkThread;
  const int mcmd = w.Command.MCmd;
  TMxState end;
  {
    // The purge waits on the line, so it runs before the work lock is taken; the lock covers
    // the decision and the end record only, not the logging and the closing of the link.
    std::unique_lock lock(w.WorkLock, std::defer_lock);
    if (mcmd != MCMD_RKBD) {
      const bool linkError = !IsMxLinkSound() || w.Handshake.RsErrStopFlag;
      if (linkError) PurgeMxLink();
      lock.lock();
      const int ranMs = static_cast<int>(Clock().TickMs() - w.Loop.ThreadStartTick);
      if (mcmd == MCMD_ICONT && w.Task.EScan) EdgeScanServices().SetEScanWorkTime(ranMs);
      if (mcmd == MCMD_ENGRAVE && w.Command.TaskTraceId == TR_SGRID) w.Results.ScanTimeMs = ranMs;
      w.Results.MCmdExitCode = DecideExitCode(w, mcmd, linkError);
      if (mcmd == MCMD_SURF) {
        w.Blocks.SurfBuf.clear();
        w.Blocks.SurfBuf.shrink_to_fit();
      }
    }
    if (!w.Results.IsRsInitErr)
      w.Results.MCmdEndCoords = {w.WorkStatus.State, mcmd, w.Results.MCmdExitCode};
    end = w.Results.MCmdEndCoords.State;
  }
  const int exitCode = w.Results.MCmdExitCode;
  WorkLogF("StopThreadWork(): MCmd=%s (%u), MCmdExitCode=EXIT_%s (%d), RsErrStopFlag=%d\n",
           GetMCmdName(mcmd), static_cast<unsigned>(mcmd), GetExitCodeName(exitCode), exitCode,
           w.Handshake.RsErrStopFlag ? 1 : 0);
  if (mcmd == MCMD_ENGRAVE && w.Command.TaskTraceId != TR_SGRID) {
    const double ratio = w.Loop.MxPixBufPacked > 0
                             ? static_cast<double>(w.Loop.MxPixBufOrig) / w.Loop.MxPixBufPacked
                             : 0.0;
    WorkLogF("MxPixBufOrig=%d, MxPixBufPacked=%d, Ratio=%.1lf\n", w.Loop.MxPixBufOrig,
             w.Loop.MxPixBufPacked, ratio);
  }
  if (w.Results.IsRsInitErr) {
    WorkLogF("MCmdEndCoords not changed, IsRsInitErr=1\n");
  } else {
    WorkLogF("MCmdEndCoords = { x%d, y%d, z%d }, mcmd=%d, exit_code=%d\n", end.X, end.Y, end.Z,
             mcmd, exitCode);
  }
  // Only the job whose start was recorded completes the last record: a job whose link never
  // opened must not complete a record some earlier job left open.
  if (w.Loop.IsWorkLogStarted) AppendWorkLog(exitCode, kWorkLogMinSeconds);
  w.Loop.IsWorkLogStarted = false;
  CloseLink();
  WorkLogF("Finish, stop thread (RsErrCount=%d)...\n", w.Link.RsErrCount.load());
  if (mcmd != MCMD_RKBD) {
    w.Flags.WorkRunning = false;
    w.Flags.IsFinished = true;
  }
  return 1;
}
