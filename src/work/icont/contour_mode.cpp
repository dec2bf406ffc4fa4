/*
 * Gets the document and the view ready for a contour mode and switches the zoom range and tool
 * panels with it. PrepareForContourMode stops at the first refusal, so the view is switched only
 * after the document steps have passed.
 */
#include "work/icont/contour_mode.h"

#include "common/frame/main_frame.h"
#include "common/frame/ui_services.h"
#include "document/doc/kwelt_doc.h"
#include "document/layers/layer.h"
#include "document/layers/layer_table.h"
#include "document/seams/doc_frame_services.h"
#include "materials/material_name_flow.h"
#include "materials/material_tables.h"
#include "work/icont/icont_frame.h"

namespace {

bool ContourModeLayerHasContent() {
  const TLayer* l = gLayers ? gLayers->GetLyrAt(-1) : nullptr;
  if (!l) return false;
  // A vector layer counts as content once it has a path, a raster one when its image has a height
  // and is mapped.
  if (l->IsVector()) return l->VecPath != nullptr;
  return l->Img.Height != 0 && l->Img.IsMapped();
}

}  // namespace

int PrepareForContourMode() {
  if (MaterialTables().MtModified && AskMaterialName(MTN_SAVE_NEW) == IDCANCEL) return 0;
  if (ContourModeLayerHasContent()) {
    if (!gDoc) return 0;
    // Saving comes before the new document; any result but 1 stops here with the old document
    // still open.
    if (gLayers->ModifiedMask != 0 && gDoc->SaveFile("", false, false) != 1) return 0;
    if (!gDoc->OnNewDocument()) return 0;
  }
  // The modes draw in the layout view; a core without a window has none to switch.
  if (!gMainFrame || gMainFrame->IsLayoutView()) return 1;
  return DocFrameServices().SetLayoutView(true) ? 1 : 0;
}

void SetContourModeView(bool on) {
  IIContFrame& f = IContFrame();
  f.SetContourZoom(on);
  f.SwitchToolDlgs(!on);
}
