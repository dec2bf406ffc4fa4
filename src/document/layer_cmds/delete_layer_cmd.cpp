// "Delete layer": the current layer with its repeat passes, in one undo step.

#include "common/frame/main_frame.h"
#include "common/frame/message_boxes.h"
#include "common/frame/ui_services.h"
#include "common/options/options_record.h"
#include "common/texts/caption_ids.h"
#include "document/layer_cmds/layer_cmds.h"
#include "common/frame/warn_questions.h"
#include "document/layers/layer_queries.h"
#include "document/layers/layer_table.h"
#include "document/layers/layout_marks.h"
#include "document/layers/repeat_pass.h"
#include "document/layers/view_layer.h"
#include "document/seams/layers_panel_services.h"
#include "document/seams/pict_contour_services.h"
#include "document/seams/stone_preview_services.h"
#include "document/seams/trace_services.h"
#include "document/seams/view_services.h"
#include "document/undo/edit_frame.h"
#include "document/undo/undo_record.h"
#include "document/vectors/layer_gcode.h"

namespace {

constexpr int MSG_DELETE_PASSES = 420;  // "Layers for repeat passes will be deleted together..."
constexpr int MSG_DELETE_LAYER = 409;   // "Delete current layer?"

// A pass answers false without a search, so only a base can be reported as having passes.
bool HasRepeatPasses(const TLayer& l) { return !l.IsRepeat() && FindRepeatPass(l.Slot, -1) != nullptr; }

// Deleting a base with passes in a layout is asked whatever the warning switch says, with No as
// the default button. In the other cases the switch decides whether there is a question at all.
bool ConfirmDelete(const TLayer& l) {
  if (gLayers->IsLayout && HasRepeatPasses(l))
    return YesNoDialogId(MSG_DELETE_PASSES, STR_CAPTION_WARNING,
                         MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2) == IDYES;
  return AskSwitchableWarning(MSG_DELETE_LAYER, XOptions.IsShowWarnDelLyr) == IDYES;
}

}  // namespace

void OnDeleteLyr() {
  if (!CanRunLyrCmd() || !CanDeleteLyr()) return;
  TLayers& t = *gLayers;
  TLayer* l = t.GetLyrAt(-1);
  if (!l || (l->Flags & LF_PLACEHOLDER)) return;
  if (!ConfirmDelete(*l)) return;
  if (l->IsVector()) DeleteVecGFile(l->SrcPath);

  // SelMask goes by display position, and positions shift when layers are removed. The selection
  // is therefore held as slots during the deletion and turned back into positions at the end.
  const uint32_t selSlots = t.PosMaskToSlots(t.SelMask);
  // While work runs, the trace and the stone preview belong to the layer in work, which is
  // never the one deleted, so they go on.
  if (!BeginUndoableOp(CMD_DELETE_LAYER, l)) return;
  const int slot = l->Slot;
  DeleteRepeatPasses(slot);
  // Looked up only after the passes are gone, as their removal can move the base to another
  // position.
  const int pos = t.GetLyrPos(slot);
  // The layer must enter the undo record before DeleteLyrAt takes it out of the table.
  gUndo.SaveLyr(&t.GetLyr(slot), pos, UNDO_REMOVED);
  t.DeleteLyrAt(pos, true);

  // Deleting the last of three layers leaves CurPos 2 with Count 2, so it steps back to 1.
  // Otherwise CurPos stays and names the layer that moved up into the gap.
  if (t.CurPos > t.Count - 1) t.CurPos = t.Count - 1;
  t.SetTransformMode(false);
  t.SetCurLyr(t.CurPos, true);
  t.SelMask = t.SlotMaskToPos(selSlots);
  // With no layer left, the contour, the trace and the stone preview have nothing to work on and
  // are stopped.
  if (!t.HasLayers()) {
    PictContourServices().UpdatePictContour(PICT_CONTOUR_STOP);
    TraceServices().StopTraceCalc();
    StonePreviewServices().StopStonePreview();
  }
  ILayersPanelServices& panel = LayersPanelServices();
  panel.UpdateLyrScrollRange();
  panel.ScrollToLyr(t.CurPos);
  panel.RepaintLyrRow(-1);
  MarkLayoutChanged();

  const TLayer* current = t.GetLyrAt(-1);
  if (IsViewLyr(-2) || (current && current->IsRaster() && IsViewLyr(current->Slot))) {
    // The selection rectangle and its layer go into the undo record first, since clearing would
    // lose them.
    gUndo.SelLayer = GetViewLyr();
    gUndo.SelRect = gMainFrame->GetSelectionRect();
    ViewServices().ClearSelectionRect();
  }
  // The edit begun by BeginUndoableOp is closed only here, after the table, the selection and the
  // record are all settled.
  EndEditMode(true);
  ViewServices().UpdateView(VIEW_FULL_REFRESH);
}
