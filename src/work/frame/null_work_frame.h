#pragma once
// The work execution's frame when no main window exists: no information bar, nothing shown,
// every dialog cancelled but the picture-offset warning, which lets the start go on as after its
// "Start work", and the zero point question, which keeps the zero point; the workpiece zero
// point is kept in memory only.

#include "work/frame/work_frame.h"

class TNullWorkFrame : public IWorkFrame {
 public:
  bool HasInfoBar() const override { return false; }
  std::string GetInfoText(int) const override { return {}; }
  void SetInfoText(int, const std::string&) override {}
  void UpdateStatusPanes(int) override {}
  void UpdateToolDlgs(int, uint32_t) override {}
  void UpdateWindowTitle() override {}
  void RedrawWorkView() override {}
  TWpz GetWZero() const override { return WZero; }
  void SetWPZ(const TWpz& zero) override { WZero = zero; }
  TWpz GetWZeroPrev() const override { return WZeroPrev; }
  void SetWZeroPair(const TWpz& zero, const TWpz& prev) override {
    WZero = zero;
    WZeroPrev = prev;
  }
  void SaveConfig() override {}
  bool IsRemotePanelOpen() const override { return false; }
  bool IsToolDlgOpen(int) const override { return false; }
  void ShowToolDlg(int) override {}
  void CloseRemotePanel() override {}
  void SetStonePanelBusy(bool) override {}
  void FocusStonePanelControl(int) override {}
  int RunWorkStartDlg(const TWorkStartDlgRequest&) override;
  int RunWarnStoneOfsDlg() override;
  void ShowPauseDlg(int32_t) override {}
  void ClosePauseDlg() override {}
  bool IsPauseDlgOpen() const override { return false; }
  void OpenEscRemoteDlg(int) override {}
  void SetEscRemoteText(int) override {}
  void DestroyEscRemoteDlg() override {}
  void ShowRsErrorDlg(int) override {}
  void CloseRsErrorDlg() override {}
  void InvalidateWorkView(const TWorkViewArea&) override {}
  int RunSwToolAdjDlg(int32_t, double) override;
  // Without a window a milling start keeps to what a start without a selection does (the whole
  // toolpath) and is cancelled away from the zero point.
  int RunMillRunSelWarn() override;
  int RunMillWZeroStartWarn() override;
  int RunWpzWarnDlg() override { return 7; }

 private:
  TWpz WZero;
  TWpz WZeroPrev;
};
