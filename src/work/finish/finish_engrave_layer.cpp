// FinishEngraveLayer: in the engraving mode, after a layer's engraving or vector command, the
// move to the next layer to engrave, the repeat pass, or the return to the workpiece zero point.

#include <mutex>

#include "common/frame/main_frame.h"
#include "common/options/options_record.h"
#include "document/layers/layer_table.h"
#include "document/work_layers/work_layer_sequence.h"
#include "link/worker/work_thread.h"
#include "trace/trace_kinds.h"
#include "work/exec/work_exec.h"
#include "work/finish/finish_work.h"
#include "work/finish/next_step.h"
#include "work/moves/move_flags.h"
#include "work/start/assign_offsets.h"

namespace {

// The layer the command worked on, in the layer table; null when none.
TLayer* FinishedLayer() {
  int slot = -1;
  {
    std::lock_guard lock(gWorkThread.WorkLock);
    if (gWorkThread.WorkLyr) slot = gWorkThread.WorkLyr->Slot;
  }
  if (!gLayers || slot < 0) return nullptr;
  return &gLayers->GetLyr(slot);
}

// The next layer to engrave is current and ready: the move to its start.
int MoveToNextLayer() {
  int32_t traceId = -1, startFrame = 1;
  {
    std::lock_guard lock(gWorkThread.WorkLock);
    traceId = gWorkThread.Command.TaskTraceId;
    startFrame = gWorkThread.Command.TaskStartFrame;
  }
  AssignOffsets(traceId, gMainFrame && gMainFrame->IsLayoutView(), 2);
  const uint32_t toStart = ZWPZ | DZEND | OUTZSW;
  if (XOptions.IsLaserEngrave) {
    if (XOptions.ZCtlMode == 1)
      RunNextStep(StepMove(0, 0, 0, toStart, NEXTACTION_MPOSSTART));
    else
      RunNextStep(StepMoveToFrame(1, traceId, toStart, NEXTACTION_MPOSSTART, 0));
    return 1;
  }
  RunNextStep(StepMoveToFrame(startFrame, traceId, toStart | BMPACCEL, NEXTACTION_MPOSSTART, 0));
  return 1;
}

}  // namespace

int FinishEngraveLayer() {
  if (!XOptions.IsReturnFinish) return 1;
  const bool curOnly = XOptions.IsProcessLyrCurOnly != 0;
  if (!curOnly && gLayers && SetNextWorkLyr(FinishedLayer())) return MoveToNextLayer();
  // A repeat pass starts again at the first layer (the current one alone with curOnly).
  bool again = false;
  if (XOptions.IsRepeatPass) again = gLayers && SetNextWorkLyr(nullptr);
  if (curOnly) again = true;
  TWorkExec& e = gWorkExec;
  if (e.IsSecondPass) {
    e.IsSecondPass = false;
  } else if (XOptions.IsRepeatPass && again) {
    e.IsSecondPass = true;
    SetNextAction(NEXTACTION_REPEATPASS);
  }
  return RunNextStep(StepMove(0, 0, 0, ZWPZ | DZEND | OUTZSW, NEXTACTION_NONE));
}
