#include "link/work_loop/wait_exchange.h"

#include <mutex>

#include "link/exchange/mx_link.h"
#include "link/exchange/mx_protocol.h"
#include "link/work_loop/vector_blocks.h"
#include "link/work_loop/wait_raster.h"
#include "link/work_loop/wait_request.h"
#include "link/work_loop/wait_steps.h"
#include "link/worker/work_thread.h"

namespace {

// The worker's values the exchange works on, copied under the work lock.
TWaitLocals CopyIn() {
  TWorkThread& w = gWorkThread;
  std::lock_guard lock(w.WorkLock);
  TWaitLocals l;
  l.Status = w.WorkStatus;
  l.Pause = w.PauseBlock;
  l.PauseRead = l.Pause;
  l.WFrame = w.Loop.WFrame;
  l.Impacts = w.Loop.ImpactsCount;
  l.IsSaveOsc_FA = w.Opt.MgTestOpt.IsSaveOsc_FA;
  l.VecCtl = w.VecCtl;
  l.Prescan = w.Command.MCmd == MCMD_ENGRAVE && (w.CmdBlock.Flags & MC_ZPRESCAN) != 0;
  l.StopRequested = w.Flags.IsShutdownReq;
  // The scan timer period may have changed while the job runs; the rows follow it.
  if (w.Command.MCmd == MCMD_ENGRAVE && !(w.CmdBlock.Flags & MC_MILLSCAN))
    w.Blocks.RowLink.TimerPeriod = w.CmdBlock.Kind[0];
  return l;
}

// Only a sound exchange is kept: a failed one leaves the worker as it was, so that the next
// request repeats its step.
void WriteBack(const TWaitLocals& l) {
  TWorkThread& w = gWorkThread;
  std::lock_guard lock(w.WorkLock);
  w.WorkStatus = l.Status;
  MergePauseBlock(l.PauseRead, l.Pause, w.PauseBlock);
  w.Loop.WFrame = l.WFrame;
  w.Loop.ImpactsCount = l.Impacts;
  if (w.Opt.MgTestOpt.IsSaveOsc_FA != l.IsSaveOsc_FA) {
    w.Opt.MgTestOpt.IsSaveOsc_FA = l.IsSaveOsc_FA;
    XOptions.MgTestOpt.IsSaveOsc_FA = l.IsSaveOsc_FA;
  }
  w.VecCtl = l.VecCtl;
  const TDotRowLink& rows = w.Blocks.RowLink;
  w.Loop.MxPixBufOrig = static_cast<int32_t>(rows.PixBytesRead);
  w.Loop.MxPixBufPacked = static_cast<int32_t>(rows.PackedBytes);
}

// The action by the kind of command; act stays ACT_NULL for a kind that sends nothing.
void Dispatch(TWaitLocals& l, uint8_t& act, TActData& data) {
  switch (gWorkThread.Command.MCmd) {
    case MCMD_ENGRAVE:
    case MCMD_MOVEPOS: ProcessWaitRaster(l, act, data); break;
    case MCMD_VECTOR: ProcessWaitVector(l, act); break;
    case MCMD_TOUCH:
    case MCMD_MGCHECK:
    case MCMD_SWTOOL: ProcessWaitStop(l, act, data); break;
    case MCMD_SURF: ProcessWaitSurf(l, act, data); break;
    default: break;
  }
}

}  // namespace

void ProcessWaitGet() {
  TWorkThread& w = gWorkThread;
  TraceEp(440);
  TWaitLocals l = CopyIn();
  if (!ReadWaitRequest(l)) return;
  CheckRequestFrame(l);
  if (!IsMxLinkSound()) return;
  ApplyPauseEvent(l);
  uint8_t act = ACT_NULL;
  TActData data;
  const int32_t frameSent = l.WFrame;
  Dispatch(l, act, data);
  TCmdLogData& log = w.Loop.CmdLog;
  log.HasAction = true;
  log.Act = act;
  log.Data = data;
  log.WFrameReq = l.Request.WFrameCur + 1;
  log.WFrame = frameSent;
  if (!IsMxLinkSound()) return;
  WriteBack(l);
  if (act != ACT_NULL) w.Link.IsFirstRequest = false;
}
