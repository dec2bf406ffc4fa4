/*
 * Runs coordinate queries, each one preceded by handing the frame's current zero point to the
 * worker.
 */
#include "work/moves/coord_query.h"

#include <mutex>

#include "link/modal/coord_info.h"
#include "link/worker/start_work.h"
#include "link/worker/work_thread.h"
#include "work/frame/work_frame.h"

void CopyWZeroToWorker() {
  // Fetched before locking, so the frame is not called while the work lock is held.
  const TWpz w = WorkFrame().GetWZero();
  std::lock_guard lock(gWorkThread.WorkLock);
  gWorkThread.Task.WZero = {w.X, w.Y, w.Z};
}

int QueryMachineCoords(int32_t minfCmd, unsigned modalFlags) {
  CopyWZeroToWorker();
  return DoMCoordInfo(minfCmd, modalFlags, MX_PORT_OF_OPTIONS, -1);
}
