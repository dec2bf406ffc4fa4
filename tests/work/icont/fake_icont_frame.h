#pragma once
// The main window as the contour modes see it, for tests: the Input contour panel is a flag
// whose end ends the mode as the real panel's does, the dialog answers from the test's list, and
// the zoom range and panel switches are recorded. Installed for the lifetime of the object.

#include <deque>
#include <utility>
#include <vector>

#include "common/frame/ui_services.h"
#include "work/icont/icont_frame.h"
#include "work/icont/icont_mode.h"
#include "work/icont/icont_save.h"

class TFakeIContFrame final : public IIContFrame {
 public:
  TFakeIContFrame() { SetIContFrame(this); }
  ~TFakeIContFrame() override { SetIContFrame(nullptr); }
  TFakeIContFrame(const TFakeIContFrame&) = delete;
  TFakeIContFrame& operator=(const TFakeIContFrame&) = delete;

  bool IsIContPanelOpen() const override { return PanelOpen; }
  bool ShowIContPanel(bool show) override {
    if (show == PanelOpen) return true;
    PanelOpen = show;
    if (show) {
      HasPoints = false;
      ForgetIContFile();
    } else {
      OnIContPanelDestroyed();
    }
    return true;
  }
  bool GetIContHasPoints() const override { return HasPoints; }
  void SetIContHasPoints(bool on) override { HasPoints = on; }
  void RefreshIContPanel(int flags) override {
    ++Refreshes;
    LastRefresh = flags;
  }
  void ZoomStep(bool in) override { ZoomSteps.push_back(in); }
  bool ZoomToFit() override {
    ++Fits;
    return true;
  }
  void SetContourZoom(bool on) override { Zooms.push_back(on); }
  void SwitchToolDlgs(bool show) override { PanelSwitches.push_back(show); }
  int RunSaveIContDlg(bool offer, bool disableYes) override {
    Dialogs.push_back({offer, disableYes});
    if (Answers.empty()) return IDCANCEL;
    const int a = Answers.front();
    Answers.pop_front();
    return a;
  }

  bool PanelOpen = false;
  bool HasPoints = false;
  int Refreshes = 0;
  int LastRefresh = 0;
  int Fits = 0;
  std::vector<bool> ZoomSteps;
  std::vector<bool> Zooms;
  std::vector<bool> PanelSwitches;
  std::deque<int> Answers;
  std::vector<std::pair<bool, bool>> Dialogs;  // offer, disable Yes
};
