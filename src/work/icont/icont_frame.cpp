/*
 * Keeps the pointer through which the contour modes reach the main window, with a do-nothing frame
 * behind it so that callers need no null test.
 */
#include "work/icont/icont_frame.h"

#include "common/frame/ui_services.h"

namespace {

class TNullIContFrame final : public IIContFrame {
 public:
  bool IsIContPanelOpen() const override { return false; }
  // Hiding counts as done and showing as failed, since no panel exists here.
  bool ShowIContPanel(bool show) override { return !show; }
  bool GetIContHasPoints() const override { return false; }
  void SetIContHasPoints(bool) override {}
  void RefreshIContPanel(int) override {}
  void ZoomStep(bool) override {}
  bool ZoomToFit() override { return false; }
  void SetContourZoom(bool) override {}
  void SwitchToolDlgs(bool) override {}
  int RunSaveIContDlg(bool, bool) override { return IDCANCEL; }
};

IIContFrame* gIContFrame = nullptr;

}  // namespace

IIContFrame& IContFrame() {
  static TNullIContFrame none;
  return gIContFrame ? *gIContFrame : none;
}

// The pointer is not owned: null must be set before the frame is destroyed.
void SetIContFrame(IIContFrame* frame) { gIContFrame = frame; }
