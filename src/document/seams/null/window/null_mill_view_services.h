#pragma once
// The listing and the 3D pane where no window is: there is no main view, no 3D view and no
// split; the listing stands at its top with no page, the camera
// is the default one, no camera looks along a preset direction, turning a camera to a preset
// leaves it as it is, and the angles (0, 0, 0) give the unturned orientation.

#include "document/seams/mill_view_services.h"

class TNullMillViewServices : public IMillViewServices {
 public:
  bool HasMainView() override;
  void GetListingPos(int& top, int& cursor) override;
  void ScrollListingTo(int top, int cursor) override;
  int GetListingLinesPerPage() override;
  void ResetListing() override;
  void RefreshListing(int lineCount) override;
  bool Has3DView() override;
  bool IsViewSettingsOpen() override;
  void Redraw3DView() override;
  bool IsSplitView() override;
  TCamera3D GetCamera3D() override;
  void ResetView3D(const TCamera3D* camera) override;
  int GetPresetViewType(const TCamera3D& camera) override;
  void SetPresetViewAngles(TCamera3D& camera, int preset) override;
  std::array<double, 4> ZeroAngleQuat() override;
};
