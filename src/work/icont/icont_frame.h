#pragma once
// What the contour modes (the input contour and the edge scan) ask of the main window: the
// Input contour panel (tool panel 9), the view's zoom range of the modes, hiding and bringing
// back the other tool panels, and the "Save contour and exit" dialog. The Qt main frame
// installs its implementation while it exists; without one the do-nothing version answers:
// no panel, nothing shown, the dialog cancelled.

#include <climits>

// What a refresh of the panel shows again: the current point (its number and coordinates, and
// the title), the totals (count, width and height), or everything.
constexpr int ICONT_SHOW_POINT = 0x1;
constexpr int ICONT_SHOW_TOTALS = 0x2;
constexpr int ICONT_SHOW_ALL = INT_MAX;

class IIContFrame {
 public:
  virtual ~IIContFrame() = default;
  // Tool panel 9 exists.
  virtual bool IsIContPanelOpen() const = 0;
  // Makes and shows panel 9, or destroys it; destroying it ends the mode
  // (OnIContPanelDestroyed). Whether the panel is now as asked.
  virtual bool ShowIContPanel(bool show) = 0;
  // The panel's mark that its points were neither saved nor discarded.
  virtual bool GetIContHasPoints() const = 0;
  virtual void SetIContHasPoints(bool on) = 0;
  // The panel shows the record's values again (ICONT_SHOW_* bits) and the view follows: zoomed
  // to fit the contour while the panel's Auto is on, else redrawn.
  virtual void RefreshIContPanel(int flags) = 0;
  // One preset zoom step of the view in or out.
  virtual void ZoomStep(bool in) = 0;
  // Zooms the view to fit the contour; false when it did nothing (the caller then redraws).
  virtual bool ZoomToFit() = 0;
  // The panel's "Auto" is on: the view fits the contour after every change, and when resized.
  virtual bool IsIContAutoFit() const { return false; }
  // The view's mapping is recomputed with the zoom range of the modes (100 % to 100000 %) or
  // the usual one (1 % to 1000 %, then zoomed to 100 %), and the zoom list follows.
  virtual void SetContourZoom(bool on) = 0;
  // Hides the tool panels (remembering which were open) or brings them back.
  virtual void SwitchToolDlgs(bool show) = 0;
  // The "Save contour and exit" dialog: 6 Yes, 7 No, 2 Cancel (save_icont_dlg_logic.h).
  virtual int RunSaveIContDlg(bool offer, bool disableYes) = 0;
};

// The installed frame, or the do-nothing one.
IIContFrame& IContFrame();
// Installs the frame (null: the do-nothing one again).
void SetIContFrame(IIContFrame* frame);
