#pragma once
// What the layer table asks of the 2D work view, answered by the view and the main frame's
// zoom: drawing again, the zoom and the zoom box, scrolling and the selection rectangle. Vector
// previews, the screen mode, the image frame's masks, the layout edit mode and the wait cursor
// stay with the do-nothing services until their owners are built (docs/stand-ins.md).

#include <QPointer>

#include "document/seams/null_view_services.h"

class CKweltView;
class CViewZoom;

class CQtViewServices final : public TNullViewServices {
 public:
  CQtViewServices(CKweltView& view, CViewZoom& zoom) : View(&view), Zoom(zoom) {}

  void UpdateView(int flags) override;
  int GetZoom() override;
  int GetMinZoom() override;
  int GetMaxZoom() override;
  int SetZoom(int percent) override;
  void SetLastZoom(int percent) override;
  void ShowZoomText(const char* text) override;
  void GetScrollPos(int& x, int& y) override;
  void ScrollTo(int x, int y) override;
  void ClearSelectionRect() override;
  void SetSelectionRect(const TRect& rect, int owner) override;

 private:
  QPointer<CKweltView> View;
  CViewZoom& Zoom;
};
