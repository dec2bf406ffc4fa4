#include "link/modal/coord_info.h"

#include <mutex>

#include "link/wire/mx_codes.h"
#include "link/modal/modal_mcmd.h"
#include "link/worker/work_thread.h"

namespace {

// Fills the request block; false for a request the controller is not to get.
bool PrepareRequest(TMCoordInfo& c, int32_t minfCmd, const TWorkTask& task) {
  if (minfCmd >= MINF_RDWPZPOS && minfCmd <= MINF_WRWPZ) {
    c = TMCoordInfo{};
    c.Cmd = minfCmd;
    // The zero point in force: the work execution puts the main frame's into the task record
    // before it asks.
    if (minfCmd == MINF_WRWPZ) c.xyz_wpz = task.WZero;
    return true;
  }
  // The caller filled the block for a second MINF_WRWPZPOS after one that did not finish.
  return minfCmd == MINF_WRWPZPOS && c.Cmd == MINF_WRWPZPOS && !c.IsMInf_Ready;
}

}  // namespace

int DoMCoordInfo(int32_t minfCmd, unsigned flags, int port, int showRsErrTimeMs) {
  TWorkThread& w = gWorkThread;
  {
    std::lock_guard lock(w.WorkLock);
    if (!PrepareRequest(w.CoordInfo, minfCmd, w.Task)) return 0;
  }
  return DoModalMCmd(MCMD_INFO, flags, port, showRsErrTimeMs);
}
