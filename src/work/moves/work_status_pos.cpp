/*
 * Sets the shown work position from a known machine state, and brings a resumed job's saved speed
 * back into the current layer's material. Both functions change gWorkThread inside a short
 * WorkLock scope and refresh the main window only after releasing it.
 */
#include "work/moves/work_status_pos.h"

#include <algorithm>
#include <mutex>

#include "common/frame/state_queries.h"
#include "common/options/options_record.h"
#include "document/layers/layer_table.h"
#include "link/work_state/work_state.h"
#include "link/worker/work_thread.h"
#include "trace/frame_set.h"
#include "trace/trace_kinds.h"
#include "work/frame/work_frame.h"
#include "work/exec/work_exec.h"
#include "work/info/info_bar_outputs.h"
#include "work/resume/apply_work_state.h"

void SetWorkStatusFromPos(int32_t traceId, int32_t frame, const TMxState& pos,
                          TResumeWorkPos* out) {
  const TWpz zero = WorkFrame().GetWZero();
  TWorkStatus status;
  status.WFrame = frame;
  status.State = pos;
  status.Dsp.X = pos.X - zero.X;
  status.Dsp.Y = pos.Y - zero.Y;
  // In mill mode the shown Y is mirrored, so zero at 100 and a position of 250 give -150; State
  // keeps the position as passed.
  if (IsMillMode()) status.Dsp.Y = -status.Dsp.Y;
  status.Dsp.Z = pos.Z - zero.Z;
  status.Dsp.W4 = pos.W4;
  status.Dsp.Flags = pos.Flags;
  status.Dsp.Index = frame;
  {
    std::lock_guard lock(gWorkThread.WorkLock);
    gWorkThread.WorkStatus = status;
  }
  if (out) out->Dsp = status.Dsp;
  const int32_t point[4] = {status.Dsp.X, status.Dsp.Y, status.Dsp.Z, pos.W4};
  ShowWorkPos(frame, point, false);
  // With 200 frames in the list, frame 51 shows 50 * 100 / 200 = 25 percent. An empty list leaves
  // the percentage alone.
  if (traceId == TR_BMP) {
    int32_t total = 0;
    {
      std::lock_guard lock(gFrameSet.Lock);
      total = gFrameSet.Lists[TR_BMP].GetCount();
    }
    // The frames before the start frame count as done.
    if (total > 0) SetWorkPercent(std::max(0, frame - 1) * 100 / total);
  }
  WorkFrame().RedrawWorkView();
}

void RestoreWorkSpeed() {
  // The copied pointer keeps the record alive until the function returns.
  const std::shared_ptr<TWorkState> held = gWorkExec.WorkStateBuf;
  TLayer* layer = gLayers ? gLayers->GetLyrAt(-1) : nullptr;
  if (!held || !layer || !layer->IsRaster() || layer->Material.CpStep <= 0) return;
  // A record without the trace's speed leaves the material's.
  if (held->VStartX <= 0 || held->VStartX == layer->Material.V) return;
  layer->Material.QuantizeSpeed(SavedSpeedFreq(held->VStartX, layer->Material.CpStep), XOptions);
  {
    // The machine thread's copy of the layer it works takes the speed too.
    std::lock_guard lock(gWorkThread.WorkLock);
    // The worker may hold another layer, whose speed must stay as it is.
    if (gWorkThread.WorkLyr && gWorkThread.WorkLyr->Layer == layer) {
      gWorkThread.WorkLyr->Material.V = layer->Material.V;
      gWorkThread.WorkLyr->Material.F = layer->Material.F;
    }
  }
  WorkFrame().UpdateToolDlgs(-1, 0);
}
