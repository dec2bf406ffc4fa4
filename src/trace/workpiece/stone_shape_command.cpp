#include "trace/workpiece/stone_shape_command.h"

#include "document/doc/kwelt_doc.h"
#include "document/edits/pending_transform.h"
#include "document/layers/layer_table.h"
#include "document/layers/layout_marks.h"
#include "document/seams/workpiece_services.h"
#include "surface/confirm_delete_scan.h"
#include "trace/workpiece/stone_params_edit.h"

bool DoStoneShapeDlg(const std::function<bool(TStoneParamsEdit&)>& runDialog) {
  if (!gDoc || !ConfirmDeleteSurfaceScan()) return false;
  if (gLayers && gLayers->IsTransform) {
    ApplyPendingTransform(false, 0);
    return false;
  }
  // The outline is built on first use; the dialog shows it.
  if (gDoc->StoneContour.size() < 3) WorkpieceServices().SetStoneShape(gDoc->Stone, false);
  TStoneParamsEdit e = StartStoneParamsEdit(gDoc->Stone, gDoc->StoneContour);
  if (!runDialog(e)) return false;
  if (e.Info == gDoc->Stone) return true;
  gDoc->Stone = e.Info;
  gDoc->StoneContour = e.Contour;
  // With the outline in place this only tells everyone the shape changed.
  WorkpieceServices().SetStoneShape(gDoc->Stone, false);
  MarkLayoutChanged();
  return true;
}
