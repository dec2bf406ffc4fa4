#pragma once
// The 2D work view's answers without a window: nothing is drawn or kept, and a vector layer
// gets no preview (drawing one needs the window); the image frame's mask flag follows the draw
// keys as outside the layout edit mode; the zoom stays 100 within 1..100000 and takes whatever
// is set, the scroll position is 0, 0, and the selection, the zoom box, the layout edit mode,
// the wait cursor and the focus go nowhere (docs/stand-ins.md, "Without a window").

#include "document/seams/view_services.h"

class TNullViewServices : public IViewServices {
 public:
  void UpdateView(int flags) override;
  void UpdateSizeText() override;
  void SetVectorScreenMode(bool vector) override;
  void CheckImgFrameMasks() override;
  void ReleaseLayerImage(int slot) override;
  void MakeVecPreview(TLayer& layer) override;
  void SetViewBmpHeader(const TLayer& layer) override;
  void SetLayoutEditMode(int mode) override;
  int GetZoom() override;
  int GetMinZoom() override;
  int GetMaxZoom() override;
  int SetZoom(int percent) override;
  void SetLastZoom(int percent) override;
  void ShowZoomText(const char* text) override;
  void UpdateZoomCombo() override;
  void GetScrollPos(int& x, int& y) override;
  void ScrollTo(int x, int y) override;
  void ClearSelectionRect() override;
  void SetSelectionRect(const TRect& rect, int owner) override;
  void SetWaitCursor(bool on) override;
  void FreeOverlayBitmaps() override;
  void SetViewFocus() override;
};
