/*
 * Gathers the state of the work, the frames and the layer table and turns it into the panel's
 * flags; any one of the three closes Editing.
 */
#include "materials/vector/vec_enabling.h"

#include <mutex>

#include "common/frame/state_queries.h"
#include "document/layers/layer_table.h"
#include "link/worker/work_queries.h"
#include "link/worker/work_thread.h"

TVecPanelEnabling VecPanelEnabling(const TVecPanelState& s) {
  TVecPanelEnabling e;
  e.Editing = !s.Busy && !s.FramesActive && !s.Transform;
  return e;
}

TVecPanelState CurrentVecPanelState() {
  TVecPanelState s;
  {
    std::lock_guard lock(gWorkThread.WorkLock);
    s.Busy = IsWorkRunning(true);
  }
  s.FramesActive = IsFramePanelActive();
  // Without a layer table there is no transform.
  s.Transform = gLayers && gLayers->IsTransform != 0;
  return s;
}
