// The working-state exchange of vector and milling jobs: the PC's new override (and, for a
// vector layer, its power or amplitude), or the values changed at the machine.

#include <mutex>

#include "common/files/le_bytes.h"
#include "common/setup/setup_state.h"
#include "common/texts/append_format.h"
#include "link/wire/mx_codes.h"
#include "link/exchange/mx_confirm.h"
#include "link/exchange/mx_link.h"
#include "link/exchange/mx_protocol.h"
#include "link/work_loop/work_state_steps.h"
#include "link/worker/work_thread.h"
#include "trace/trace_kinds.h"

namespace {

constexpr int MILL_FA_SIZE = 12;

// Override, feed (or spindle speed) and power or amplitude (or the spindle record).
struct TMillFA {
  int32_t Ovr = 0;
  int32_t F = 0;
  int32_t AP = 0;
};

// What the exchange needs of the worker, copied under the work lock.
struct TVecJobValues {
  int PcMask = 0;
  bool VecLyrWork = false;
  bool VecWork = false;
  bool Contour = false;
  bool Milling = false;
  bool Laser = false;
  int MarkFMax = 0;
  int MillOvr = 0;
  TMillFA Block;
  TMillFA Material;  // vector layer: override and power or amplitude of the material
};

TVecJobValues CopyValues() {
  TWorkThread& w = gWorkThread;
  std::lock_guard lock(w.WorkLock);
  TVecJobValues v;
  v.PcMask = w.Loop.MThPcMask;
  v.VecLyrWork = w.Command.IsVecLyrWork;
  v.VecWork = w.Command.IsVecWork;
  v.Contour = w.Command.TaskTraceId == TR_CONT;
  v.Milling = w.Opt.Mode == MD_MILL;
  v.Laser = w.Command.IsLaserEngrave;
  v.MarkFMax = w.Opt.MillMarkFMax;
  v.MillOvr = w.Opt.MillVOvrPercent;
  v.Block = {w.CmdBlock.Ovr, w.CmdBlock.F, w.CmdBlock.AP};
  if (w.WorkLyr) {
    const TMaterial& m = w.WorkLyr->Material;
    v.Material = {m.VecOverride, 0, v.Laser ? m.VecP : m.VecA};
  }
  return v;
}

// The PC's values: sent whole for a vector layer, else the override alone.
bool SendPcValues(const TVecJobValues& v, std::string& text) {
  TMillFA fa = v.Block;
  int size = 4;
  if (v.VecLyrWork) {
    fa.Ovr = v.Material.Ovr;
    fa.AP = v.Material.AP;
    size = MILL_FA_SIZE;
  } else {
    fa.Ovr = v.Contour ? v.Block.Ovr : v.MillOvr;
  }
  uint8_t b[MILL_FA_SIZE];
  PutLe32(b, fa.Ovr);
  PutLe32(b + 4, fa.F);
  PutLe32(b + 8, fa.AP);
  if (!MxXmitBlock(size, b, true, false, false) || !MxReadAck()) return false;
  text += FormatF(", MThPcMask=0x%04X, MillFA.ovr=%d, MillFA.f=%d, MillFA.a_p=%d\n", v.PcMask,
                     fa.Ovr, fa.F, fa.AP);
  TWorkThread& w = gWorkThread;
  std::lock_guard lock(w.WorkLock);
  w.CmdBlock.Ovr = fa.Ovr;
  w.CmdBlock.F = fa.F;
  w.CmdBlock.AP = fa.AP;
  w.Loop.MThPcMask.fetch_and(~v.PcMask);
  return true;
}

// The values changed at the machine: override, and power or the spindle.
bool ReadMachineValues(const TVecJobValues& v, std::string& text) {
  uint32_t mask = 0;
  if (!ReadMxWord(mask)) return false;
  if (mask & ~MTH_SPEED) {
    SetMxLinkError(MX_ERR_BAD_DATA);
    return false;
  }
  TWorkThread& w = gWorkThread;
  if (mask & MTH_SPEED) {
    uint8_t b[MILL_FA_SIZE] = {};
    if (!MxReadReply(MILL_FA_SIZE, b)) return false;
    if (!CheckWorkParamBlock(b, v.VecWork, v.Milling, v.Laser, v.MarkFMax)) {
      SetMxLinkError(MX_ERR_BAD_DATA);
      return false;
    }
    const TMillFA fa{GetLe32(b), GetLe32(b + 4), GetLe32(b + 8)};
    const uint32_t ap = static_cast<uint32_t>(fa.AP);
    text += FormatF(
        ", TmpMThMxMask=0x%02X, MillFA: ovr=%d, { f=%d, a_p=%d}; "
        "{ spnd_m=M%02d, spnd_s=%d, tdelay_ms=%d }\n",
        mask, fa.Ovr, fa.F, fa.AP, static_cast<int>(ap & 0xFFFF) - SPINDLE_M_BASE, fa.F,
        static_cast<int>(ap >> 16));
    std::lock_guard lock(w.WorkLock);
    TMCmdBlock& block = w.CmdBlock;
    if (fa.Ovr != block.Ovr) {
      block.Ovr = fa.Ovr;
      w.Loop.ReportedOvr = fa.Ovr;
    }
    if (!v.Contour) {
      if (v.VecLyrWork) {
        if (fa.AP != block.AP) {
          block.AP = fa.AP;
          w.Loop.ReportedPower = fa.AP;
        }
      } else {
        block.AP =
            static_cast<int32_t>((static_cast<uint32_t>(block.AP) & 0xFFFF0000u) | (ap & 0xFFFF));
        block.F = fa.F;
      }
    }
  }
  w.Loop.MxChangeMask.fetch_or(static_cast<int>(mask));
  return true;
}

}  // namespace

bool ProcessWorkVec(TPauseBlock& pause, std::string& text) {
  const TVecJobValues v = CopyValues();
  const uint32_t changes = MTH_TONES0 | MTH_TONES1 | MTH_SPEED;
  uint32_t control =
      (static_cast<uint32_t>(v.PcMask) & changes) ? static_cast<uint32_t>(MTH_SPEED) : 0u;
  if (pause.IsPauseReq) control |= MTH_PAUSE_REQ;
  if (!SendMxWordAck(control)) return false;
  const bool ok = (control & MTH_SPEED) ? SendPcValues(v, text) : ReadMachineValues(v, text);
  if (!ok) return false;
  pause.IsPauseReq = 0;
  return true;
}
