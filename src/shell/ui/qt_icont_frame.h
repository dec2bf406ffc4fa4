#pragma once
// The main frame's answers to the contour modes (work/icont/icont_frame.h): the Input contour
// panel among the frame's tool panels, the 2D view's zoom range and the "Save contour and exit"
// dialog over the frame.

#include "work/icont/icont_frame.h"

class CToolPanels;
class CViewZoom;
class QWidget;

class CQtIContFrame final : public IIContFrame {
 public:
  CQtIContFrame(QWidget* frame, CToolPanels& panels, CViewZoom& zoom)
      : Frame(frame), Panels(panels), Zoom(zoom) {}

  bool IsIContPanelOpen() const override;
  bool ShowIContPanel(bool show) override;
  bool GetIContHasPoints() const override;
  void SetIContHasPoints(bool on) override;
  void RefreshIContPanel(int flags) override;
  void ZoomStep(bool in) override;
  bool ZoomToFit() override;
  bool IsIContAutoFit() const override;
  void SetContourZoom(bool on) override;
  void SwitchToolDlgs(bool show) override;
  int RunSaveIContDlg(bool offer, bool disableYes) override;

 private:
  QWidget* Frame;
  CToolPanels& Panels;
  CViewZoom& Zoom;
};
