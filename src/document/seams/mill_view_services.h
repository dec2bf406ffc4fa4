#pragma once
// What a vector layer's view and its G-code file ask of the toolpath listing and the mill 3D
// view: the listing's position and content, and the 3D view's camera and preset directions.
// The main window answers for its listing and its 3D pane; the do-nothing version
// (null/null_mill_view_services.h) answers where no window is.

#include <array>

#include "document/layers/undo_slot.h"

class IMillViewServices {
 public:
  virtual ~IMillViewServices() = default;
  // The main view, which holds the listing, exists.
  virtual bool HasMainView() = 0;
  // The listing's top line and cursor row.
  virtual void GetListingPos(int& top, int& cursor) = 0;
  virtual void ScrollListingTo(int top, int cursor) = 0;
  // The rows of the listing's page.
  virtual int GetListingLinesPerPage() = 0;
  virtual void ResetListing() = 0;
  // The listing takes the loaded toolpath again from line 0 with the line count.
  virtual void RefreshListing(int lineCount) = 0;
  // The listing's font is made again at the size the options in force give, the listing keeping
  // its place; where there is no listing nothing happens.
  virtual void RenewListingFont() {}

  virtual bool Has3DView() = 0;
  // The 3D view draws its scene again (the current line or the selection changed).
  virtual void Redraw3DView() = 0;
  // The milling "View settings" dialog is open.
  virtual bool IsViewSettingsOpen() = 0;
  // The main frame shows the 3D view beside the 2D view.
  virtual bool IsSplitView() = 0;
  virtual TCamera3D GetCamera3D() = 0;
  // The 3D view takes the camera and shows its preset direction; null: its own default.
  virtual void ResetView3D(const TCamera3D* camera) = 0;
  // The preset direction the camera looks along: 1..5, 0 the oblique one, -1 none.
  virtual int GetPresetViewType(const TCamera3D& camera) = 0;
  // Turns the camera to the preset (0 the default one).
  virtual void SetPresetViewAngles(TCamera3D& camera, int preset) = 0;
  // The orientation of the angles (0, 0, 0).
  virtual std::array<double, 4> ZeroAngleQuat() = 0;
};

extern IMillViewServices* gMillViewServices;

// The installed services, or the do-nothing ones.
IMillViewServices& MillViewServices();
