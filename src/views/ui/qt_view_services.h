#pragma once
// What the layer table asks of the 2D work view, answered by the view, the main frame's zoom
// and its information bar: drawing again, the size text, the zoom and the zoom box, scrolling,
// the selection rectangle, the layout edit mode, the screen mode (through the frame), the
// picture's drawing header, the image frame's mask flag, the render of a released picture and
// vector previews, and the wait cursor.

#include <QPointer>
#include <functional>

#include "document/seams/view_services.h"

class CKweltDlgBar;
class CKweltView;
class CViewZoom;

class CQtViewServices final : public IViewServices {
 public:
  // infoBar: the information bar now shown (the frame makes a new one with each work mode).
  CQtViewServices(CKweltView& view, CViewZoom& zoom, std::function<CKweltDlgBar*()> infoBar)
      : View(&view), Zoom(zoom), InfoBar(std::move(infoBar)) {}

  void UpdateView(int flags) override;
  // Writes the size text into the bar's control 1214 when it differs from the one shown.
  void UpdateSizeText() override;
  int GetZoom() override;
  int GetMinZoom() override;
  int GetMaxZoom() override;
  int SetZoom(int percent) override;
  void SetLastZoom(int percent) override;
  void ShowZoomText(const char* text) override;
  void UpdateZoomCombo() override;
  void GetScrollPos(int& x, int& y) override;
  void ScrollTo(int x, int y) override;
  void FreeOverlayBitmaps() override;
  void SetViewFocus() override;
  void ClearSelectionRect() override;
  void SetSelectionRect(const TRect& rect, int owner) override;
  // The layout edit mode on (mode not 0) or off.
  void SetLayoutEditMode(int mode) override;
  // The frame's vector screen mode (VectorScreenMode, which the frame installs).
  void SetVectorScreenMode(bool vector) override;
  std::function<void(bool)> VectorScreenMode;
  // Outside the layout view the picture view takes the layer picture's header and draws anew.
  void SetViewBmpHeader(const TLayer& layer) override;

  // The image frame's mask flag follows the members' draw keys and the layout edit mode.
  void CheckImgFrameMasks() override;
  // The layer view's last render of a released picture it shows is not drawn again: the next
  // paint renders what is shown then.
  void ReleaseLayerImage(int slot) override;
  // Draws a vector layer's preview bounded by the view's screen less 50 pixels and by the
  // layout view's scale (only by the screen before the layout view has mapped the workpiece);
  // a repeat pass shares its base's.
  void MakeVecPreview(TLayer& layer) override;

  void SetWaitCursor(bool on) override;

 private:
  QPointer<CKweltView> View;
  CViewZoom& Zoom;
  std::function<CKweltDlgBar*()> InfoBar;
};
