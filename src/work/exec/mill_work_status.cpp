/*
 * Clears the previous run's state in the worker under its lock, then, with the lock released,
 * takes the current line from the toolpath's first command; an empty toolpath leaves that line
 * unchanged.
 */
#include "work/exec/mill_work_status.h"

#include <cstdint>
#include <mutex>

#include "document/seams/toolpath_services.h"
#include "link/worker/work_thread.h"
#include "toolpath/services/cur_mill_line.h"

namespace {

// The source line in a command's line word, without its rapid bit.
constexpr uint32_t kRunLineMask = 0x7fffffffu;

}  // namespace

void ResetMillWorkStatus() {
  {
    std::lock_guard lock(gWorkThread.WorkLock);
    gWorkThread.Loop.VecStartIndex = -1;
    gWorkThread.Loop.MillEndFrame_Sel = -1;
    gWorkThread.WorkStatus = TWorkStatus{};
    gWorkThread.VecCtl = TVectorCtl{};
  }
  IToolpathServices& tp = ToolpathServices();
  TToolpathCmd first;
  if (tp.GetToolpathCmdCount() > 0 && tp.GetToolpathCmd(0, first))
    SetCurMillLine(static_cast<int>(static_cast<uint32_t>(first.PenUp) & kRunLineMask));
}
