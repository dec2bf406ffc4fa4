#pragma once
// What the core asks of the main window. The Qt shell installs an implementation while its
// main frame exists; without one, state queries answer their fixed values and calls do nothing.

#include <string>
#include <vector>

#include "common/math/rect.h"

class TOptions;

// One entry of the raster-step list of the Materials panel: a step in 1/16000 mm and the
// magnification of the combined method that goes with it.
struct TRasterStep {
  int Steps = 0;
  int Multiplier = 1;
};

// The work region's kind when it is a rectangle the user drew.
constexpr int WRGN_USER_RECT = -2;

// Update codes of RedrawMainView, as the 2D work view takes them.
constexpr int REDRAW_PLAIN = 0;            // invalidate and redraw with the size texts
constexpr int REDRAW_PICTURE_CHANGED = 4;  // a layer's picture or working picture changed

class IMainFrame {
 public:
  virtual ~IMainFrame() = default;
  // The modeless "Resume Job" dialog is open.
  virtual bool IsResumeDialogOpen() const = 0;
  // The modeless "Pause & Wait" dialog is open.
  virtual bool IsPauseDialogOpen() const = 0;
  // The engraving mode shows the workpiece layout view.
  virtual bool IsLayoutView() const = 0;
  // The raster-step list of the Materials panel, in its order.
  virtual std::vector<TRasterStep> GetRasterSteps() const = 0;
  // Set when the configuration file held the five show switches; only then are they written.
  virtual bool GetShowInfoFlag() const = 0;
  virtual void SetShowInfoFlag(bool on) = 0;
  // The Y pitch of the layout grid in micrometres, derived from the Y motor step.
  virtual void SetYPitch(int pitchMkm) = 0;
  // Redraws the 2D work view after its content changed, with the update code (REDRAW_*).
  virtual void RedrawMainView(int updateCode) = 0;
  // The 3D pane beside it (relief scanning and milling), when there is one: its projection
  // again and a new frame, drawn at once with now.
  virtual void Redraw3DView(bool now) = 0;
  // New points of a running relief scan: the 3D pane, when shown, is drawn again once 500 ms
  // plus the time of its last drawing have passed since the last time; true when it is.
  virtual bool FollowScanIn3DView() = 0;
  // The 3D pane centred on its scene again; without keep its camera goes back to the mode's
  // preset fitted to the scene.
  virtual void ResetView3D(bool keep) = 0;
  // Marks the images' offsets on the workpiece as possibly changed (IsStoneOfsChanged): the
  // next work start warns and offers the workpiece preview. Clearing takes the mark back.
  virtual void SetStoneOfsChanged() = 0;
  virtual void ClearStoneOfsChanged() = 0;
  virtual bool GetStoneOfsChanged() const = 0;
  // The work region's kind (-2: a rectangle the user drew) and its rectangle, which is the
  // selection rectangle of the 2D view.
  virtual int GetWorkRgnKind() const = 0;
  virtual void SetWorkRgnKind(int kind) = 0;
  virtual TRect GetSelectionRect() const = 0;
  // The Frames panel is open, and the trace kind it shows (TR_*); the frame-edit object is
  // active.
  virtual bool IsFramePanelOpen() const = 0;
  virtual int GetFramePanelMode() const = 0;
  // The Frames panel's current frame (CurFrame, 1 .. its frame count - 1), which the 2D view
  // highlights; 0 when the panel is closed or its trace has no frames.
  virtual int GetFramePanelFrame() const = 0;
  virtual bool IsFrameEditActive() const = 0;
  // The Layers panel changed which layers are visible: the Frames panel, showing the contour of
  // the visible layers, builds it again.
  virtual void RebuildFrameContour() = 0;
  // The data of the work mode were dropped: the Frames panel lets go of the layer it held and of
  // the contour and move traces it built, and shows its trace afresh.
  virtual void DropFramePanelData() = 0;
  // The data of the work mode were dropped: the information bar's values of work go to zero
  // (times, done, link errors, the size text; in milling the current line and the feed), and
  // the status bar's read-out of the point under the mouse is emptied.
  virtual void ResetInfoBar() = 0;

  // How a machine command's end reaches the user.
  // Puts "Data file recorded: '%s'" (FormatDataFileRecorded) into pane 0 of the status bar.
  virtual void ShowDataFileRecorded(const std::string& path) = 0;
  // Closes the dialog that asks for the machine's remote to go to its main menu, if shown.
  virtual void CloseEscRemoteDlg() = 0;
  // Opens the options dialog with its start flags (0 from the menu).
  virtual void RunOptionsDlg(int page) = 0;
  // The display unit of lengths becomes inches (or millimetres): the snap grid, IsInches and
  // IsStepDpi follow and the panels and the information bar are made anew; nothing when the
  // unit is in force.
  virtual void SetInchUnits(bool inch) = 0;
  // The step settings of the options changed (o is in force): the open Materials panel's step
  // increments and the current layer's material follow them.
  virtual void UpdateStepsFromOptions(const TOptions& o) = 0;
  // The language of the user interface (an index of the language list) applied while the options
  // dialog applies its values; true when it changed.
  virtual bool ApplyUiLanguage(int index) = 0;

  // Starts (every 40 ms) or stops the timer whose ticks take the workpiece crossing check's
  // results for the view (OnCrossCheckTimer).
  virtual void SetCrossCheckTimer(bool on) = 0;

  // ---- The zero-point mouse mode of the layout view ----
  // A click in the layout view sets the workpiece zero point ("Set workpiece zero point
  // manually").
  virtual bool IsZeroPointMode() const = 0;
  // Flips it; turning it on needs the layout view and leaves the layout edit mode first.
  virtual void ToggleZeroPointMode() = 0;

  // ---- The selection rectangle ----
  // The layer whose picture pixels GetSelectionRect counts in (rows from the top), or -2 when
  // it is in 1/16000 mm on the work field.
  virtual int GetSelectionLayer() const = 0;
};

extern IMainFrame* gMainFrame;
