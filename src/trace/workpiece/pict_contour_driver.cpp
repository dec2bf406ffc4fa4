#include "trace/workpiece/pict_contour_driver.h"

#include "common/frame/main_frame.h"
#include "common/frame/panel_rules.h"
#include "common/frame/state_queries.h"
#include "common/options/options_record.h"
#include "document/doc/kwelt_doc.h"
#include "document/layers/layer_table.h"
#include "document/layers/layout_view_rule.h"
#include "document/seams/panel_services.h"
#include "trace/workpiece/stone_cross_check.h"
#include "trace/workpiece/stone_panel_values.h"
#include "trace/workpiece/vec_outline.h"

namespace {

// Fine units (1/16000 mm) per micrometre.
constexpr int32_t kDriverFinePerMkm = 16;
// A vector layer's preview holds its drawing this many pixels in from its top-left corner.
constexpr int32_t kPreviewBorderCells = 4;

TLayer* CurrentUsedLayer() {
  if (!gLayers || !gLayers->HasLayers()) return nullptr;
  if (gLayers->CurSlot < 0 || gLayers->CurSlot >= MAX_N_LAYERS) return nullptr;
  TLayer& l = gLayers->GetLyr(gLayers->CurSlot);
  return l.IsUsed() ? &l : nullptr;
}

double TransformScale() { return gLayers && gLayers->IsTransform ? gLayers->TransformScale : 1.0; }

void SetCrossTimer(bool on) {
  if (gMainFrame) gMainFrame->SetCrossCheckTimer(on);
}

}  // namespace

TPictContourDriver& PictContourDriver() {
  static TPictContourDriver driver;
  return driver;
}

void TPictContourDriver::StopAll() {
  gStoneCrossCheck.Stop();
  if (TimerOn) {
    SetCrossTimer(false);
    TimerOn = false;
  }
  gStoneCrossCheck.Reset(true);
  Pict = {};
  PictOutline = {};
  // "X" no longer shows crossings that were found.
  PanelServices().UpdateToolDlgs(PANEL_STONE, STONE_SHOW_CROSS);
}

bool TPictContourDriver::Rebuild(TLayer& layer) {
  PictOutline.clear();
  if (!MakePictContour(-1, Pict)) {
    Pict = {};
    return false;
  }
  if (layer.IsVector())
    for (Txy& p : Pict.Contour) {
      p.x -= kPreviewBorderCells;
      p.y -= kPreviewBorderCells;
    }
  if (XOptions.IsStoneCrossCheck) gStoneCrossCheck.Start();
  if (!TimerOn) {
    SetCrossTimer(true);
    TimerOn = true;
  }
  return true;
}

void TPictContourDriver::UpdatePictContour(int flags) {
  if (flags & PICT_CONTOUR_STOP) {
    StopAll();
    return;
  }
  if (!IsEngraveLayoutView()) return;
  // The holder rebuilds the contour at its end: meanwhile no contour of another picture stays.
  if (Holds > 0 && (flags & PICT_CONTOUR_REBUILD)) {
    StopAll();
    return;
  }
  if (flags & PICT_CONTOUR_REALLOC) {
    gStoneCrossCheck.ClearFound();
    if (gDoc && !gDoc->StoneContour.empty()) flags |= PICT_CONTOUR_OUTLINE | PICT_CONTOUR_LAUNCH;
  }
  TLayer* layer = CurrentUsedLayer();
  if (!layer) return;
  // A worker that did not end cannot be started again: the contour stays as it was, while the
  // outline and the inputs asked for with the rebuild still follow.
  if ((flags & PICT_CONTOUR_REBUILD) && gStoneCrossCheck.Stop() && Rebuild(*layer))
    flags |= PICT_CONTOUR_OUTLINE | PICT_CONTOUR_LAUNCH;
  if (flags & PICT_CONTOUR_OUTLINE) PictOutline = BuildPictOutline(Pict, TransformScale());
  // The worker copies what Go hands it under the check's lock, at the start of each pass: it
  // never reads an outline while it is rewritten here.
  if ((flags & (PICT_CONTOUR_OUTLINE | PICT_CONTOUR_LAUNCH)) && gStoneCrossCheck.HasWorker())
    gStoneCrossCheck.Go(gDoc ? gDoc->StoneContour : std::vector<Txy>{}, PictOutline,
                        layer->X / kDriverFinePerMkm, layer->Y / kDriverFinePerMkm);
}

void TPictContourDriver::HoldRebuilds(bool hold) {
  if (hold)
    ++Holds;
  else if (Holds > 0)
    --Holds;
}

int TPictContourDriver::CreateVecOutline(int slot, int* cancel) {
  return ::CreateVecOutline(slot, cancel);
}

void OnCrossCheckTimer() {
  if (gStoneCrossCheck.TakeFound() && gMainFrame) gMainFrame->RedrawMainView(REDRAW_PLAIN);
}
