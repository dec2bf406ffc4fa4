/*
 * Frames a clipboard edit of layers: BeginClipOp opens the undo record, CommitClipPicture backs up
 * and replaces a layer's picture, and EndClipOp rolls back or finishes. The commit marks its layer
 * in the record opened at the start, so the order matters, and its false result has to reach
 * EndClipOp for the rollback.
 */
#include "document/clipboard/clip_edit_op.h"

#include "common/frame/ui_services.h"
#include "common/texts/string_table.h"
#include "document/layers/layer_mask.h"
#include "document/layers/layer_pictures.h"
#include "document/layers/layer_table.h"
#include "document/layers/undo_slot.h"
#include "document/seams/document_services.h"
#include "document/seams/panel_services.h"
#include "document/seams/pict_contour_services.h"
#include "document/seams/stone_preview_services.h"
#include "document/seams/trace_services.h"
#include "document/seams/view_services.h"
#include "document/undo/undo_record.h"
#include "document/undo/undo_redo.h"
#include "document/working_picture/load_layer_image.h"

namespace {
constexpr int CONTOUR_REBUILD = 4;
}  // namespace

void BeginClipOp(int opId) {
  gUndo.Clear();
  gUndo.Begin(opId);
  TraceServices().StopTraceCalc();
  StonePreviewServices().StopStonePreview();
  Ui().SetStatusText(LoadStr(opId));
  ViewServices().UpdateView(VIEW_FULL_REFRESH);
}

void EndClipOp(bool ok) {
  // A failure without a record skips both the rollback and the contour rebuild; the refreshes
  // below run either way.
  if (!ok && gUndo.HasRecord()) {
    UndoRedo(false, true);
  } else if (ok) {
    PictContourServices().UpdatePictContour(CONTOUR_REBUILD);
  }
  DocumentServices().UpdateTitle();
  ViewServices().UpdateView(VIEW_FULL_REFRESH);
  PanelServices().UpdateToolDlgs(ALL_PANELS, PANEL_ALL_AND_ENABLE);
}

bool CommitClipPicture(TLayer& l, const std::string& picture) {
  TUndoSlot& e = GetUndoSlot(l.Slot);
  // The backup comes before any change to the layer, so a failure here leaves it untouched.
  if (!CopyLyrFile(l.ImgPath, e.UndoImgPath)) return false;
  // The position is taken as it stands at this call; a caller that moves the layer has to do so
  // afterwards for the old place to be kept.
  e.X = l.X;
  e.Y = l.Y;
  if (l.Mask.IsMapped()) {
    if (!CopyLyrFile(l.MaskPath, e.UndoMaskPath)) {
      // Without its mask the backup is incomplete, so the picture copy goes too and the slot is
      // not marked as touched.
      DeleteLyrFile(e.UndoImgPath);
      return false;
    }
    e.MaskState = !l.MaskState.IsMaskOn       ? MASK_UNDO_OFF
                  : l.MaskState.MaskMode == 1 ? MASK_UNDO_INVERTED
                                              : MASK_UNDO_ON;
  }
  gUndo.TouchedMask |= 1u << l.Slot;
  LoadLayerImage(l.Slot, false, nullptr, 0);
  ViewServices().ReleaseLayerImage(l.Slot);
  // The mapping is dropped before ImgPath is overwritten and made anew afterwards.
  l.Img.AttachFile(nullptr);
  const bool copied = CopyLyrFile(picture, l.ImgPath);
  // Mapping is tried even after a failed copy; the final result still reports that failure.
  const bool mapped = MapLyrFile(l.Img, l.ImgPath);
  if (mapped) LinkLyrMask(l);
  l.DropPreview(true);
  gLayers->PreviewChangedMask |= 1u << l.Slot;
  if (l.Img.IsMapped()) LoadLayerImage(l.Slot, true, nullptr, LYR_IMAGE_KEEP_PREVIEW);
  return copied && mapped;
}
