#include "link/exchange/get_exchange.h"

#include <array>
#include <climits>
#include <mutex>

#include "common/frame/clock.h"
#include "common/motion/wpz_step_grid.h"
#include "common/texts/dates.h"
#include "link/exchange/mx_cmd_block_build.h"
#include "link/exchange/mx_link.h"
#include "link/exchange/mx_protocol.h"
#include "link/wire/tone_tables.h"
#include "link/work_loop/wait_exchange.h"
#include "link/work_loop/work_exchange.h"
#include "link/worker/work_queries.h"
#include "link/worker/work_thread.h"
#include "trace/trace_kinds.h"

namespace {

constexpr uint32_t BLOCK_SETTLE_MS = 500;

bool ReadAndKeepState() {
  TWorkThread& w = gWorkThread;
  TMxState s;
  if (!ReadMxState(s)) return false;
  CopyMxState(w.WorkStatus, s);
  return true;
}

// The controller's answer to the command block: '$' takes it, 11 refuses it.
bool ReadBlockAnswer() {
  uint8_t answer = 0;
  if (!MxReadHubState(&answer)) return false;
  if (answer == MX_ACK) return true;
  TraceEp(151);
  SetMxLinkError(answer == MX_NAK_BLOCK ? MX_ERR_BAD_DATA : MX_ERR_CRC);
  return false;
}

using TToneTables = std::array<uint8_t, 2 * TONE_TABLE_BYTES>;

// The tables are built from the work layer's material under the work lock, kept in the worker
// and sent from the copy.
bool SendToneTables() {
  TWorkThread& w = gWorkThread;
  TToneTables tables{};
  {
    std::lock_guard lock(w.WorkLock);
    const TMaterial* material = w.WorkLyr ? &w.WorkLyr->Material : nullptr;
    const bool laser = w.Opt.IsLaserEngrave != 0;
    for (int n = 0; n < 2; ++n) {
      if (IsToneTableSent(w.Opt, n))
        BuildToneTable(material, laser, n, tables.data() + n * TONE_TABLE_BYTES);
    }
    w.Blocks.ToneTables = tables;
  }
  for (int n = 0; n < 2; ++n) {
    if (!IsToneTableSent(w.Opt, n)) continue;
    TraceEp(16 + n);
    if (!MxXmitBlock(TONE_TABLE_BYTES, tables.data() + n * TONE_TABLE_BYTES, true, false, false) ||
        !MxReadAck())
      return false;
  }
  return true;
}

// The machine must stand where the command expects it: x and y, and z in milling mode, also
// after snapping the expected position to the zero point's step grid. Under the work lock.
void CheckStartPosition() {
  TWorkThread& w = gWorkThread;
  const int mcmd = w.Command.MCmd;
  if (w.Command.ExpectedStartPos[0] == INT_MAX) return;
  if (mcmd >= MCMD_TOUCH && mcmd <= MCMD_MOVEPOS && !IsContinueActive()) {
    const TMxState& s = w.WorkStatus.State;
    const bool withZ = w.Opt.Mode == MD_MILL;
    auto differs = [&](const int32_t* p) {
      return p[0] != s.X || p[1] != s.Y || (withZ && p[2] != s.Z);
    };
    if (differs(w.Command.ExpectedStartPos)) {
      SnapToStepGrid3(w.Command.ExpectedStartPos, w.Opt.HStep);
      if (differs(w.Command.ExpectedStartPos)) {
        w.Flags.StopWorkFlag = true;
        w.Results.IsStartCoordsDiffer = true;
      }
    }
  }
  w.Command.ExpectedStartPos[0] = INT_MAX;
}

// The controller waits for the command block: the block, the tone tables of an engraving, and
// the check of the start position.
void ProcessSetupState() {
  TWorkThread& w = gWorkThread;
  TraceEp(10);
  if (!ReadAndKeepState()) return;
  TMCmdBytes block{};
  {
    std::lock_guard lock(w.WorkLock);
    w.CmdBlock = BuildMCmdBlock(w, GetDateWord());
    block = SerializeMCmdBlock(w.CmdBlock);
  }
  TraceEp(11);
  if (!MxXmitBlock(MCMD_BLOCK_SIZE, block.data(), true, false, false)) return;
  TraceEp(12);
  if (!ReadBlockAnswer()) return;
  const int mcmd = w.Command.MCmd;
  if (mcmd == MCMD_ENGRAVE) {
    if (w.Command.TaskTraceId == TR_SGRID)
      w.Results.IsScanIncomplete = false;
    else if (!SendToneTables())
      return;
  }
  TraceEp(20);
  if (mcmd == MCMD_ENGRAVE || mcmd == MCMD_VECTOR || mcmd == MCMD_ICONT)
    Clock().SleepMs(BLOCK_SETTLE_MS);
  const bool sound = IsMxLinkSound();
  {
    std::lock_guard lock(w.WorkLock);
    w.Loop.WorkStartTick = Clock().TickMs();
    if (!sound) return;
    CheckStartPosition();
  }
  if (!w.Flags.StopWorkFlag) w.Results.IsSetupReady = true;
  TraceEp(24);
}

}  // namespace

void ProcessCmdPcGet(int hubState) {
  TWorkThread& w = gWorkThread;
  w.Loop.CmdLog = TCmdLogData{};
  switch (hubState) {
    case HS_BUSY: break;
    case HS_SETUP: ProcessSetupState(); break;
    case HS_WAIT: ProcessWaitGet(); break;
    case HS_WORK: ProcessWorkGet(); break;
    case HS_ERROR:
      if (ReadAndKeepState()) w.Link.LastMxContactMs = Clock().TickMs();
      break;
    case HS_READY:
    case HS_DISABLE: w.Results.IsMxReset = true; break;
    default: SetMxLinkError(MX_ERR_BAD_DATA); break;
  }
}
