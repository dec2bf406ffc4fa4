// The main frame's part of the stone preview: the F11 switch and the screen view settings.

#include <QComboBox>

#include "common/options/options_record.h"
#include "common/ui/dialog_texts.h"
#include "document/stone_preview/stone_preview.h"
#include "shell/ui/main_frame.h"
#include "views/settings/stone_view_settings.h"
#include "views/ui/kwelt_view.h"
#include "document/seams/view_services.h"
#include "views/ui/stone_quality_dlg.h"
#include "views/ui/view_zoom.h"

namespace {

// The view's update code after the view options changed.
constexpr int kRedrawViewOptions = 34;

}  // namespace

void CMainFrame::OnStonePreview() {
  if (!XOptions.IsExtViewEnable) return;
  XOptions.IsExtView = XOptions.IsExtView ? 0 : 1;
  if (XOptions.IsExtView) SetStonePreviewDirty(false);
  // The preview zooms by whole pixels of its canvas.
  Zoom().UpdateZoomCombo();
  Zoom().SetZoom(Zoom().InForce(), true, false, true);
  RedrawMainView(VIEW_FULL_REFRESH);
  UpdateStatusPanes(-1);
}

void CMainFrame::RunStoneQualityDlg() {
  CDlgStoneQuality dlg(this, XOptions);
  PlaceDialogOnFrame(&dlg, this);
  if (dlg.exec() != QDialog::Accepted) return;
  const TStoneViewApplied applied = ApplyStoneViewSettings(dlg.Options());
  if ((applied.Changed || applied.ScanSurfaceChanged) && !applied.PreviewRestarted)
    RedrawMainView(kRedrawViewOptions);
  UpdateStatusPanes(-1);
}
