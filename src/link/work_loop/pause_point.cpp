// Where the machine paused, kept in the vector-control record so that the job can resume there.

#include <climits>
#include <cstdint>
#include <mutex>

#include "document/seams/toolpath_services.h"
#include "link/work_loop/wait_exchange.h"
#include "link/worker/work_log.h"
#include "link/work_state/work_offsets.h"
#include "link/worker/work_thread.h"
#include "trace/trace_kinds.h"

namespace {

// A touch base the command does not know counts as 0.
int64_t KnownOrZero(int32_t v) { return v == INT_MAX ? 0 : v; }

// The spindle record of a milling command block: its low half is the spindle M-code plus 0x40.
constexpr uint32_t SPINDLE_CODE_MASK = 0xFFFF;

}  // namespace

void SetPausePoint(const TWaitRequest& request, TVectorCtl& vc) {
  TWorkThread& w = gWorkThread;
  const TMxState& s = request.State;
  TWorkOffsets offsets;
  TMCmdBlock block;
  {
    std::lock_guard lock(w.WorkLock);
    offsets = gWorkOffsets;
    block = w.CmdBlock;
  }
  const auto& zero = w.Task.WZero;
  int64_t x = int64_t{s.X} - zero[0];
  int64_t y = int64_t{s.Y} - zero[1];
  int64_t z = int64_t{s.Z} - zero[2];
  vc.ResumeFrame = request.WFrameCur;
  if (w.Opt.Mode == MD_ENGRAVE) {
    if (w.Command.WorkTraceId != TR_CONT) {
      x += int64_t{offsets.PtWpzSteps.x} - offsets.PtImgSteps.x;
      y += int64_t{offsets.PtWpzSteps.y} - offsets.PtImgSteps.y;
      if (w.WorkLyr && w.WorkLyr->IsVector) {
        x -= w.Task.VecTraceOrgX;
        y = w.Task.VecTraceOrgY - y;
        if (w.Opt.ZCtlMode == 1)
          z = int64_t{s.Z} - KnownOrZero(w.Command.ZTchBasePScan) - KnownOrZero(w.Command.ZTchBase);
      }
    }
  } else if (w.Opt.Mode == MD_MILL) {
    y = -y;
    if (w.Command.TaskTraceId != TR_CONT) {
      vc.SpindleM = static_cast<int32_t>(static_cast<uint32_t>(block.AP) & SPINDLE_CODE_MASK);
      vc.SpindleS = block.F;
      if (w.Command.IsVecWork) {
        if (!ToolpathServices().GetToolpathGState(vc.ResumeFrame, vc.GState)) vc.GState = {};
        std::lock_guard lock(w.WorkLock);
        w.Loop.VecStartIndex = vc.ResumeFrame;
      }
    }
  }
  vc.PauseX = static_cast<int32_t>(x);
  vc.PauseY = static_cast<int32_t>(y);
  vc.PauseZ = static_cast<int32_t>(z);
  WorkLogF("SetPausePoint(): ResumeFrame=%d, Pause: { x=%d, y=%d, z=%d }, Coords: { x=%d, y=%d, z=%d }\n",
           vc.ResumeFrame, vc.PauseX, vc.PauseY, vc.PauseZ, s.X, s.Y, s.Z);
}
