#include "document/edits/pending_transform.h"

#include <cmath>

#include "common/frame/main_frame.h"
#include "common/frame/message_boxes.h"
#include "common/frame/ui_services.h"
#include "common/math/rounding.h"
#include "common/options/options_record.h"
#include "common/texts/caption_ids.h"
#include "document/edits/image_op_frame.h"
#include "document/edits/layer_edit_steps.h"
#include "document/edits/layer_resample.h"
#include "document/layers/image_frame.h"
#include "document/layers/layer_lock.h"
#include "document/layers/layer_table.h"
#include "document/layers/layout_view_rule.h"
#include "document/layers/repeat_pass.h"
#include "document/seams/panel_services.h"
#include "document/seams/pict_contour_services.h"
#include "document/seams/picture_dlg_services.h"
#include "document/seams/view_services.h"
#include "document/undo/edit_frame.h"
#include "document/undo/undo_redo.h"
#include "raster/material/comb_layer.h"

namespace {

constexpr int QUESTION_CONFIRM_SIZE = 423;
// A scale this close to 1 is no scaling.
constexpr double SCALE_TOLERANCE = 0.0001;
// Kind of TransformVecLyr that scales.
constexpr int VEC_SCALE = 0;

// One member scaled by s: its picture resampled (or its drawing scaled) and its place moved
// away from the frame origin by its scaled offset.
bool ScaleMember(TLayer& l, double s, bool* cancel) {
  bool done = false;
  if (l.IsVector()) {
    done = EditLayerDrawing(l, static_cast<float>(s), static_cast<float>(s), VEC_SCALE);
  } else if (l.IsRaster()) {
    // A combined-method working picture is CombM times the picture: k takes that out again.
    const bool working = l.WorkImg.IsMapped();
    const TImgBuf& shown = working ? l.WorkImg : l.Img;
    const double k = working ? UsesCombLayer(l.Material) : 1;
    done = ResampleLayer(RoundToInt(shown.Width * s / k), RoundToInt(shown.Height * s / k),
                         l.Slot, cancel) != 0;
  }
  if (!done) return false;
  const TLayers& t = *gLayers;
  l.X = ClampToInt(int64_t{t.FrameX} + RoundToInt(l.FrameOfsX * s));
  l.Y = ClampToInt(int64_t{t.FrameY} + RoundToInt(l.FrameOfsY * s));
  return true;
}

// Applies the scale to every member in the undo step begun; false when rolled back.
bool ApplyScale(double s) {
  bool cancel = false;
  const bool ok = EditImageFrameMembers([s, &cancel](TLayer& l) { return ScaleMember(l, s, &cancel); });
  EndEditMode(ok);
  return ok;
}

// The pending scaling while "Transform images" is on: 1 applied, discarded or none pending,
// 0 refused or cancelled; decided is set when the view must show the outcome.
int DecidePendingScale(int answer, bool& ran, bool& decided) {
  TLayers& t = *gLayers;
  if (!CheckLyrsUnlocked(0, false)) return 0;
  int result = 1;
  const double s = t.TransformScale;
  if (std::fabs(s - 1.0) > SCALE_TOLERANCE) {
    ran = true;
    if (answer == 0)
      answer = YesNoDialogId(QUESTION_CONFIRM_SIZE, STR_CAPTION_WARNING,
                             MB_YESNOCANCEL | MB_ICONWARNING);
    if (answer == IDCANCEL) return 0;
    // While the trace or the stone preview runs on, the scaling stays pending.
    if (answer == IDYES && !BeginUndoableOp(OP_TRANSFORM_IMAGE)) return 0;
    t.TransformScale = 1.0;
    if (answer == IDYES) {
      result = ApplyScale(s) ? 1 : 0;
    } else {
      PlaceImgFrameLyrs();
      PictContourServices().UpdatePictContour(PICT_CONTOUR_REBUILD);
    }
    if (gMainFrame) gMainFrame->ClearStoneOfsChanged();
    decided = true;
  }
  t.SetTransformMode(false);
  return result;
}

// The Image Size dialog on the current layer (a repeat pass's base), its answer applied as
// one undo step. False when refused.
bool RunImageSize() {
  TLayers& t = *gLayers;
  if (!CheckLyrsUnlocked(0, false)) return false;
  TLayer& l = t.GetLyr(GetBaseLyr(t.CurSlot));
  double w = 0, h = 0;
  if (PictureDlgServices().AskImageSize(l.Slot, w, h) != PICTURE_DLG_OK) return true;
  if (!BeginUndoableOp(OP_TRANSFORM_IMAGE)) return false;
  SaveLyrUndoInfo(l);
  bool ok = false;
  if (l.IsVector()) {
    // The dialog answers in millimetres; the drawing is in micrometres.
    const double oldW = l.VecW / 1000.0, oldH = l.VecH / 1000.0;
    if (oldW > 0 && oldH > 0) {
      const double sx = w / oldW;
      const double sy = XOptions.ImgSizeProportional ? sx : h / oldH;
      ok = EditLayerDrawing(l, static_cast<float>(sx), static_cast<float>(sy), VEC_SCALE);
    }
  } else {
    bool cancel = false;
    ok = ResampleLayer(static_cast<int>(w), static_cast<int>(h), l.Slot, &cancel) != 0;
  }
  if (ok)
    CopyLyrToRepeatPasses(l, REPEAT_COPY_POSITION);
  else
    UndoRedo(false, true);
  EndEditMode(ok);
  return true;
}

void RefreshFrame() {
  TLayers& t = *gLayers;
  t.PreviewChangedMask |= t.FrameMask;
  t.SetImgFrameLyrs();
  IViewServices& v = ViewServices();
  v.UpdateSizeText();
  v.UpdateView(VIEW_FULL_REFRESH);
  PanelServices().UpdateToolDlgs(ALL_PANELS, PANEL_ALL_AND_ENABLE);
}

}  // namespace

int ApplyPendingTransform(bool openDialog, int answer) {
  if (!gLayers) return 1;
  TLayers& t = *gLayers;
  if (t.FrameCount <= 0) return 1;
  if (!IsPictureOutlineMode() && t.HasLayers()) {
    t.SelMask = 0;
    t.SetImgFrameLyrs();
  }
  int result = 1;
  bool ran = false, decided = false;
  if (t.IsTransform) {
    result = DecidePendingScale(answer, ran, decided);
    if (!decided && result == 0) return 0;
  }
  if (openDialog && !ran && result == 1 && t.SelMask == 0) {
    if (!RunImageSize()) return 0;
    decided = true;
  }
  if (decided) RefreshFrame();
  return result;
}
