#include "work/monitor/vector_reported.h"

#include <climits>
#include <mutex>
#include <utility>

#include "common/frame/panel_rules.h"
#include "common/frame/state_queries.h"
#include "common/options/options_record.h"
#include "common/units/units.h"
#include "document/layers/layer.h"
#include "document/layers/layer_table.h"
#include "link/worker/work_thread.h"
#include "materials/vector/vec_apply.h"
#include "work/exec/work_exec.h"
#include "work/frame/work_frame.h"
#include "work/info/mill_feed_override.h"
#include "work/monitor/monitor_worker.h"

namespace {

// The vector materials panel shows the layer of the slot: it is open and the layer is current.
bool IsVecPanelOnLayer(int slot) {
  return gLayers && slot >= 0 && slot == gLayers->CurSlot &&
         WorkFrame().IsToolDlgOpen(PANEL_TONES_VEC);
}

// A milling job: the override turned at the machine becomes the program's, and the time still
// to mill follows it.
void TakeReportedMillOvr() {
  int32_t ovr = 0;
  {
    std::lock_guard lock(gWorkThread.WorkLock);
    ovr = std::exchange(gWorkThread.Loop.ReportedOvr, 0);
  }
  if (ovr == 0 || ovr == XOptions.MillVOvrPercent) return;
  // An override the controller reported is not sent back to it.
  gWorkExec.IsFeedOvrFromMx = false;
  SetMillFeedOverride(ovr);
  gWorkExec.IsFeedOvrFromMx = true;
}

}  // namespace

void TakeReportedVecValues() {
  if (IsMillMode()) {
    TakeReportedMillOvr();
    return;
  }
  if (!IsVecEngraveJob()) return;
  TWorkThread& w = gWorkThread;
  int32_t ovr = 0;
  int32_t power = INT_MAX;
  int slot = -1;
  {
    std::lock_guard lock(w.WorkLock);
    ovr = std::exchange(w.Loop.ReportedOvr, 0);
    power = std::exchange(w.Loop.ReportedPower, INT_MAX);
    if (w.WorkLyr) slot = w.WorkLyr->Slot;
  }
  if ((ovr == 0 && power == INT_MAX) || !IsVecPanelOnLayer(slot)) return;
  const bool laser = IsLaserEngrave();
  int32_t layerOvr = 0;
  int32_t layerPower = 0;
  {
    std::lock_guard lock(w.WorkLock);
    const TMaterial& m = gLayers->GetLyr(slot).Material;
    layerOvr = m.VecOverride;
    layerPower = laser ? m.VecP : m.VecA;
  }
  if (ovr != 0 && ovr != layerOvr) {
    // An override the controller reported is not sent back to it.
    gWorkExec.IsFeedOvrFromMx = false;
    ApplyVecValue(VC_OVERRIDE, 1, 0, ovr);
    gWorkExec.IsFeedOvrFromMx = true;
  }
  if (power != INT_MAX && power != layerPower)
    ApplyVecValue(VC_AP, 1, 0, static_cast<double>(power) / gAmpScale.Scale);
}
