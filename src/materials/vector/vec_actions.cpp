/*
 * Changes the fast feed and colour of the current layer's material and runs the dialog that saves
 * it. The two setters hold the work lock only while they write the layer, then mark the material
 * modified. The colour and save actions end by asking the panels to show the result.
 */
#include "materials/vector/vec_actions.h"

#include <cstdint>
#include <mutex>

#include "common/frame/message_boxes.h"
#include "common/frame/panel_rules.h"
#include "common/texts/caption_ids.h"
#include "document/layers/layer.h"
#include "document/layers/layer_table.h"
#include "document/seams/panel_services.h"
#include "link/worker/work_thread.h"
#include "materials/material_dialogs.h"
#include "materials/material_name_flow.h"
#include "materials/material_tables.h"
#include "materials/vector/vec_layer.h"
#include "raster/material/material_marks.h"
#include "work/monitor/mill_work_time.h"

namespace {

constexpr int STR_VEC_COLOR_NO_ENTRY = 1332;
constexpr uint32_t VEC_ACTIONS_LAYERS_ROWS = 0x300;

}  // namespace

void SetVecFastFeed(bool on) {
  if (!gLayers) return;
  TLayer& l = gLayers->GetLyr(gLayers->CurSlot);
  {
    std::lock_guard lock(gWorkThread.WorkLock);
    l.Material.FastFeed = on ? 1 : 0;
  }
  // A negative index means the material came from no table, so there is no entry to differ from.
  if (l.MaterialIndex >= 0) MaterialTables().MtDiffMask |= MTD_VEC_FAST;
  FindMillWorkTime(false);
  MaterialTables().SetMtModified(1);
}

void ChooseVecColor() {
  TLayer* l = VecMaterialLayer();
  if (!l) return;
  if (l->MaterialIndex < 0) {
    ErrorWinId(STR_VEC_COLOR_NO_ENTRY, STR_CAPTION_WARNING);
    return;
  }
  int32_t color = static_cast<int32_t>(l->Material.Color);
  // The dialog works on a copy and runs without the lock. If it returns false or the colour is
  // unchanged, the material is not marked modified.
  if (!MaterialDialogs().RunMtColor(color) || static_cast<uint32_t>(color) == l->Material.Color)
    return;
  {
    std::lock_guard lock(gWorkThread.WorkLock);
    l->Material.Color = static_cast<uint32_t>(color);
  }
  MaterialTables().SetMtModified(1);
  PanelServices().UpdateToolDlgs(PANEL_TONES_VEC, PANEL_ALL);
}

void SaveVecMaterial() {
  AskMaterialName(MTN_RESTORE | MTN_REFRESH_VIEW | MTN_RESTORE_BUTTON);
  // Both refreshes run whatever the outcome of the dialog.
  PanelServices().UpdateToolDlgs(PANEL_TONES_VEC, PANEL_ALL);
  PanelServices().UpdateToolDlgs(PANEL_LAYERS, VEC_ACTIONS_LAYERS_ROWS);
}
