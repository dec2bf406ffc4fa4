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
#include "link/work_loop/work_state_steps.h"
#include "link/worker/work_queries.h"
#include "link/worker/work_thread.h"
#include "materials/tones/tones_state.h"
#include "materials/vector/vec_apply.h"
#include "work/exec/work_exec.h"
#include "work/frame/work_frame.h"
#include "work/info/info_bar_outputs.h"
#include "work/info/mill_feed_override.h"
#include "work/monitor/mill_work_time.h"
#include "work/monitor/monitor_worker.h"
#include "work/monitor/work_material_mark.h"

namespace {

// Refresh of the tool panels after the material of the layer in work changed.
constexpr uint32_t kReportedPanels = 7;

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

// The layer in work, not shown in the vector materials panel: its material takes the override
// the controller reported, the time still to work follows it, and the panels show it.
void StoreReportedOvr(int slot, int32_t ovr) {
  {
    std::lock_guard lock(gWorkThread.WorkLock);
    gLayers->GetLyr(slot).Material.VecOverride = ovr;
  }
  FindMillWorkTime(false);
  ShowLineFeed();
  MarkWorkMaterialChanged();
  WorkFrame().UpdateToolDlgs(-1, kReportedPanels);
}

// Likewise the power (laser) or amplitude (impact); the running job takes it into its own copy
// of the material.
void StoreReportedPower(int slot, int32_t power, bool laser) {
  {
    std::lock_guard lock(gWorkThread.WorkLock);
    TMaterial& m = gLayers->GetLyr(slot).Material;
    (laser ? m.VecP : m.VecA) = power;
  }
  if (IsWorkRunning(true)) OrChangeFlags(laser ? MTH_TONES1 : MTH_TONES0);
  MarkWorkMaterialChanged();
  WorkFrame().UpdateToolDlgs(-1, kReportedPanels);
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
  if ((ovr == 0 && power == INT_MAX) || !gLayers || slot < 0) return;
  const bool laser = IsLaserEngrave();
  const bool onPanel = IsVecPanelOnLayer(slot);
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
    if (onPanel)
      ApplyVecValue(VC_OVERRIDE, 1, 0, ovr);
    else
      StoreReportedOvr(slot, ovr);
    gWorkExec.IsFeedOvrFromMx = true;
  }
  if (power != INT_MAX && power != layerPower) {
    if (onPanel)
      ApplyVecValue(VC_AP, 1, 0, static_cast<double>(power) / gAmpScale.Scale);
    else
      StoreReportedPower(slot, power, laser);
  }
}
