#include "trace/workpiece/rotate_stone.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "common/frame/main_frame.h"
#include "common/frame/state_queries.h"
#include "document/doc/kwelt_doc.h"
#include "document/edits/image_op_frame.h"
#include "document/edits/layer_transforms.h"
#include "document/layers/image_frame.h"
#include "document/layers/layer_table.h"
#include "document/layers/layout_marks.h"
#include "document/layers/layout_view_rule.h"
#include "document/layers/repeat_pass.h"
#include "document/previews/layer_preview.h"
#include "document/seams/panel_services.h"
#include "document/seams/pict_contour_services.h"
#include "document/seams/view_services.h"
#include "document/seams/workpiece_services.h"
#include "document/undo/edit_frame.h"
#include "document/undo/undo_record.h"
#include "surface/confirm_delete_scan.h"
#include "trace/workpiece/derived_contour.h"
#include "trace/workpiece/stone_rotation.h"

namespace {

// The owner of a work region drawn on the workpiece, in 1/16000 mm.
constexpr int kRotRegionOnWorkpiece = -2;

// The work region when it lies on the workpiece and is not empty.
std::optional<TRect> RotWorkpieceRegion() {
  if (!gMainFrame || gMainFrame->GetSelectionLayer() != kRotRegionOnWorkpiece || IsSelectionEmpty())
    return std::nullopt;
  return gMainFrame->GetSelectionRect();
}

TRect RotTurnedRect(const TRect& r, int angle, int32_t boxWidth, int32_t boxHeight) {
  int32_t x = std::min(r.left, r.right), y = std::min(r.top, r.bottom);
  int32_t w = std::max(r.left, r.right) - x, h = std::max(r.top, r.bottom) - y;
  RotateStoneRect(w, h, angle, boxWidth, boxHeight, x, y);
  return TRect{x, y, x + w, y + h};
}

// A layer with nothing to turn still moves with the workpiece.
bool RotHasPicture(const TLayer& l) {
  return l.IsVector() ? l.VecPath != nullptr : l.IsRaster() && l.Img.IsMapped();
}

// Turns every layer in display order inside one picture operation; when one fails, the end of
// the operation puts every layer turned before it back. True when all were turned.
bool RotTurnLayers(int angle, int32_t boxWidth, int32_t boxHeight) {
  if (!BeginUndoableOp(OP_TRANSFORM_IMAGE)) return false;
  TLayers& t = *gLayers;
  bool cancel = false;
  bool ok = true;
  for (int pos = 0; pos < t.Count; ++pos) {
    TLayer& l = t.GetLyr(t.Order[static_cast<size_t>(pos)]);
    if (!l.IsUsed() || l.IsRepeat()) continue;
    SaveLyrUndoInfo(l);
    int32_t w = 0, h = 0;
    GetLyrSize(l, w, h);
    if (RotHasPicture(l)) {
      const int done = angle == 180 ? FlipLayerV(true, l.Slot, &cancel)
                                    : RotateLayer90(angle == 90, l.Slot, &cancel);
      if (!done) {
        ok = false;
        break;
      }
    }
    RotateStoneRect(w, h, angle, boxWidth, boxHeight, l.X, l.Y);
    RebuildLyrPreview(l);
    CopyLyrToRepeatPasses(l, REPEAT_COPY_POSITION);
  }
  EndEditMode(ok);
  return ok;
}

}  // namespace

int RotateStone(int angle) {
  if (angle != 90 && angle != -90 && angle != 180) return 0;
  if (!gDoc || !gLayers) return 0;
  if (!ConfirmDeleteSurfaceScan()) return 0;
  TStoneInfo& stone = gDoc->Stone;
  // A contour read from its file gives the workpiece its size: it is read before the turn.
  if (stone.Shape == STONE_CONTOUR) WorkpieceServices().SetStoneShape(stone, false);
  const int32_t oldWidth = stone.Width, oldHeight = stone.Height;
  const std::optional<TRect> region = RotWorkpieceRegion();
  const bool hasLayers = gLayers->HasLayers();
  if (hasLayers && !RotTurnLayers(angle, oldWidth, oldHeight)) return 0;

  stone.ZeroKind = ZP_LT;
  stone.ZeroX = stone.ZeroY = 0;
  if (angle != 180) std::swap(stone.Width, stone.Height);
  // The region is set once the workpiece has its new size, which it is held inside.
  if (region)
    ViewServices().SetSelectionRect(RotTurnedRect(*region, angle, oldWidth, oldHeight),
                                    kRotRegionOnWorkpiece);
  if (stone.Shape != STONE_CONTOUR) {
    WorkpieceServices().SetStoneShape(stone, true);
  } else {
    // Micrometres: the old box's centre is half its size in 1/16000 mm, divided by 16.
    RotateContour(gDoc->StoneContour, angle, oldWidth / 32, oldHeight / 32);
    // With layers the turned contour is saved with the layout; without, it needs a file.
    if (!hasLayers) SaveDerivedContour(gDoc->StoneContour, stone.ContourPath);
  }
  gLayers->ContourOfsX = gLayers->ContourOfsY = 0;
  gUndo.Clear();
  if (IsPictureOutlineMode()) PictContourServices().UpdatePictContour(PICT_CONTOUR_REBUILD_ALLOC);
  gLayers->SetImgFrameLyrs();
  ViewServices().UpdateView(VIEW_FULL_REFRESH);
  PanelServices().UpdateToolDlgs(ALL_PANELS, PANEL_ALL_AND_ENABLE);
  MarkLayoutChanged();
  return 1;
}
