/*
 * Stands in for the 2D view while gViewServices is null. Queries return fixed values and setters
 * store nothing, so what is set is not read back later. The one call with an effect elsewhere is
 * CheckImgFrameMasks, which passes on to the layer table.
 */
#include "document/seams/null/window/null_view_services.h"

#include "document/layers/layer_table.h"

IViewServices* gViewServices = nullptr;

IViewServices& ViewServices() {
  static TNullViewServices none;
  return gViewServices ? *gViewServices : none;
}

void TNullViewServices::UpdateView(int) {}

void TNullViewServices::UpdateSizeText() {}

void TNullViewServices::SetVectorScreenMode(bool) {}

// Without a window there is no layout edit mode.
void TNullViewServices::CheckImgFrameMasks() {
  // Skipped while no layer table exists; false stands for being outside the layout edit mode.
  if (gLayers) gLayers->CheckImgFrameMasks(false);
}

void TNullViewServices::ReleaseLayerImage(int) {}

void TNullViewServices::MakeVecPreview(TLayer&) {}

void TNullViewServices::SetViewBmpHeader(const TLayer&) {}

void TNullViewServices::SetLayoutEditMode(int) {}

int TNullViewServices::GetZoom() { return 100; }

int TNullViewServices::GetMinZoom() { return 1; }

int TNullViewServices::GetMaxZoom() { return 100000; }

// The value comes back without clamping to the limits above and is not kept: SetZoom(250) returns
// 250, yet GetZoom still gives 100.
int TNullViewServices::SetZoom(int percent) { return percent; }

void TNullViewServices::SetLastZoom(int) {}

void TNullViewServices::ShowZoomText(const char*) {}

void TNullViewServices::UpdateZoomCombo() {}

void TNullViewServices::GetScrollPos(int& x, int& y) { x = y = 0; }

void TNullViewServices::ScrollTo(int, int) {}

void TNullViewServices::ClearSelectionRect() {}

void TNullViewServices::SetSelectionRect(const TRect&, int) {}

void TNullViewServices::SetWaitCursor(bool) {}

void TNullViewServices::FreeOverlayBitmaps() {}

void TNullViewServices::SetViewFocus() {}
