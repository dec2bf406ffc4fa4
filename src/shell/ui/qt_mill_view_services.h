#pragma once
// The main window's answers about its G-code listing (the 2D view's) and its 3D pane: whether
// it has one and shows it, its camera, a reset of it, and the preset directions.

#include <functional>

#include "document/seams/null/window/null_mill_view_services.h"

class CKweltView;
class IView3DPane;

class CQtMillViewServices final : public TNullMillViewServices {
 public:
  // pane gives the frame's 3D pane or null; shown whether the splitter shows it.
  // settingsOpen whether the milling "View settings" dialog is open.
  // view gives the 2D view that holds the listing, or null.
  CQtMillViewServices(std::function<IView3DPane*()> pane, std::function<bool()> shown,
                      std::function<bool()> settingsOpen, std::function<CKweltView*()> view);
  bool HasMainView() override;
  void GetListingPos(int& top, int& cursor) override;
  void ScrollListingTo(int top, int cursor) override;
  int GetListingLinesPerPage() override;
  void ResetListing() override;
  void RefreshListing(int lineCount) override;
  void RenewListingFont() override;
  bool Has3DView() override;
  bool IsViewSettingsOpen() override { return SettingsOpen(); }
  void Redraw3DView() override;
  bool IsSplitView() override;
  TCamera3D GetCamera3D() override;
  void ResetView3D(const TCamera3D* camera) override;
  int GetPresetViewType(const TCamera3D& camera) override;
  void SetPresetViewAngles(TCamera3D& camera, int preset) override;
  std::array<double, 4> ZeroAngleQuat() override;

 private:
  std::function<IView3DPane*()> Pane;
  std::function<bool()> Shown;
  std::function<bool()> SettingsOpen;
  std::function<CKweltView*()> View;
};
