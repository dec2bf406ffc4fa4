// The working state: the state record, the spindle-load base and samples, and by the command
// the input-contour or edge-scan exchange, or the exchange of changed values.

#include "link/work_loop/work_exchange.h"

#include <mutex>
#include <string>

#include "common/texts/append_format.h"
#include "document/seams/relief_flag_services.h"
#include "document/seams/spindle_load_services.h"
#include "link/exchange/mx_protocol.h"
#include "link/work_loop/work_state_steps.h"
#include "link/worker/work_thread.h"
#include "trace/trace_kinds.h"

namespace {

// The inverter's current-control switch: with it and spindle control on, the controller's
// fourth state word is the spindle load.
constexpr int INV_WORD_CURRENT_CTL = 16;

bool IsSpindleLoadReported(const TOptions& o) {
  return o.Mode == MD_MILL && o.IsSpndCtl && o.InvModel.Word(INV_WORD_CURRENT_CTL) != 0;
}

// Every state of a milling job with the spindle's current control goes to the spindle-load
// record, whether the log is on or not; the base the controller reports first sets its scale.
void TakeSpindleLoad(const TMxState& s) {
  TWorkThread& w = gWorkThread;
  std::string text;
  {
    std::lock_guard lock(w.WorkLock);
    ISpindleLoadServices& load = SpindleLoadServices();
    if (s.Flags & MXS_SPND_LOAD_BASE)
      text = FormatF("SpndABase = %d\n", load.SetSpindleLoadBase(s.W4));
    if (IsSpindleLoadReported(w.Opt))
      load.AddSpindleLoadSample({s.X, s.Y, s.Z, s.W4, s.W5, w.Task.WZero});
  }
  LogWorkText(text);
}

bool IsVecExchange(const TWorkThread& w) {
  const int trace = w.Command.TaskTraceId;
  return w.Opt.Mode == MD_MILL || trace == TR_VEC || trace == TR_CONT ||
         (w.CmdBlock.Flags & MC_STARTSPND_MPOS) != 0;
}

}  // namespace

void ProcessWorkGet() {
  TWorkThread& w = gWorkThread;
  TWorkStatus status;
  TPauseBlock pause, read;
  bool vecExchange = false, escan = false;
  {
    std::lock_guard lock(w.WorkLock);
    status = w.WorkStatus;
    pause = w.PauseBlock;
    read = pause;
    vecExchange = IsVecExchange(w);
    escan = w.Task.EScan.has_value();
  }
  TMxState s;
  if (!ReadMxState(s)) return;
  CopyMxState(status, s);
  const int mcmd = w.Command.MCmd;
  bool ok = false;
  if (mcmd == MCMD_ICONT) {
    ok = escan ? ProcessPcEScan(s, pause) : ProcessPcICont(s);
  } else {
    TakeSpindleLoad(s);
    std::string text;
    ok = vecExchange ? ProcessWorkVec(pause, text) : ProcessWorkBmp(pause, text);
    w.Loop.CmdLog.Extra += text;
  }
  if (!ok || !IsMxLinkSound()) return;
  std::lock_guard lock(w.WorkLock);
  if (mcmd == MCMD_SURF && w.WorkStatus.State.Detail == DETAIL_RELIEF_FLAG)
    ReliefFlagServices().SetReliefDetail61();
  MergePauseBlock(read, pause, w.PauseBlock);
  w.WorkStatus = status;
}
