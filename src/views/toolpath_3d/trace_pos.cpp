/*
 * Converts a tool position from axis steps to millimetres and hands it to the 3D toolpath pane.
 * The mode and the current layer decide first whether the pane follows at all, then whether Z
 * counts. The redraw is asked for only when SetToolpathToolPos returns true, so positions that
 * don't move the tool cost no painting.
 */
#include "views/toolpath_3d/trace_pos.h"

#include "common/frame/state_queries.h"
#include "common/options/options_record.h"
#include "common/motion/step_dividers.h"
#include "common/units/step_units.h"
#include "document/layers/layer_table.h"
#include "document/seams/mill_view_services.h"
#include "toolpath/model/toolpath.h"
#include "toolpath/services/cur_mill_line.h"
#include "views/toolpath_3d/toolpath_scene.h"
#include "work/wstart/zctl_mode.h"

namespace {

// The current layer's record, null without a layer table.
const TLayer* TracePosCurLayer() {
  if (!gLayers || gLayers->CurSlot < 0 || gLayers->CurSlot >= MAX_N_LAYERS) return nullptr;
  return &gLayers->GetLyr(gLayers->CurSlot);
}

bool OverVectorLayer() {
  const TLayer* l = TracePosCurLayer();
  return l && l->IsVector();
}

}  // namespace

void DrawTracePos(int index, int32_t x, int32_t y, int32_t z, bool select) {
  if (!MillViewServices().Has3DView()) return;
  const bool overVector = OverVectorLayer();
  // The pane shows a toolpath in milling, and in engraving the current vector layer's.
  if (!IsMillMode() && !(IsEngraveMode() && overVector)) return;
  double mm[3] = {StepsToMm(x, AXIS_X), StepsToMm(y, AXIS_Y), StepsToMm(z, AXIS_Z)};
  if (overVector && XOptions.ZCtlMode != ZCTL_PRESCAN) mm[2] = 0;
  // A negative index, or one past the last command, still moves the tool but leaves the current
  // line as it was.
  if (select && index >= 0 && index < gToolpath.CmdCount()) {
    if (const TVecCmd* c = gToolpath.GetCmd(index)) SetCurMillLine(c->LineIndex());
  }
  if (SetToolpathToolPos(mm)) MillViewServices().Redraw3DView();
}
