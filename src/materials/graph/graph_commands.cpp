/*
 * Carries out two focus commands on gTonesState and the current layer, and returns the id of the
 * edit that should get the focus. SetActiveGraph switches curves in a fixed order: leave node
 * editing, let the old edit apply its value, read the material, switch, enter node editing again.
 * SetA2AmaxLevel only moves the selected level.
 */
#include "materials/graph/graph_commands.h"

#include <mutex>

#include "common/frame/panel_rules.h"
#include "common/frame/state_queries.h"
#include "document/layers/layer_table.h"
#include "document/seams/panel_services.h"
#include "link/worker/work_thread.h"
#include "materials/graph/curve_points.h"
#include "materials/tones/tones_apply.h"
#include "materials/tones/tones_bits.h"
#include "materials/tones/tones_state.h"
#include "raster/material/material.h"

int SetActiveGraph(int n, const std::function<void()>& focusEditC) {
  if (n == ActiveGraph()) return 0;
  const bool editing = gTonesState.NodeEditing;
  if (editing) {
    gTonesState.NodeEditing = false;
    // This sync must run while the old curve is still active; its counterpart below runs after the
    // switch.
    SyncCurveNodes(false);
  }
  if (focusEditC) focusEditC();
  // The copy is taken after focusEditC, so it includes a value that the callback has just applied
  // to the layer. Without layers the default material is used.
  TMaterial m;
  if (gLayers) {
    std::lock_guard lock(gWorkThread.WorkLock);
    m = gLayers->GetLyr(gLayers->CurSlot).Material;
  }
  const bool hasTable = (n == 1 ? m.AC_P : m.AC_A).HasTable();
  // Asking for curve 1 without its table ends at curve 0, even if curve 0 was active before.
  SetActiveGraphValue(hasTable ? n : 0);
  if (editing) {
    gTonesState.NodeEditing = true;
    SyncCurveNodes(true);
  }
  if (IsToneLevelEditable(gTonesState.CurToneLevel, m))
    return ActiveGraph() == 1 ? TC_POWER : TC_AMP;
  PanelServices().UpdateToolDlgs(PANEL_TONES, TSV_REPAINT);
  return 0;
}

int SetA2AmaxLevel(bool editHasFocus) {
  const bool power = IsLaserEngrave() && ActiveGraph() == 1;
  int& level = gTonesState.CurToneLevel;
  const int was = level;
  // With the focus, 255 goes to 1, while 1 and 40 both go to 255; without it, 1 stays.
  if (editHasFocus)
    level = level == 255 ? 1 : 255;
  else if (level != 1 && level != 255)
    level = 255;
  if (level != was)
    PanelServices().UpdateToolDlgs(PANEL_TONES, (power ? TSV_P : TSV_A) | TSV_LEVEL | TSV_REPAINT);
  return power ? TC_POWER : TC_AMP;
}
