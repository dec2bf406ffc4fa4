#pragma once
// What the work execution asks of the main window: the information bar's fields, the status
// panes, the tool panels, the work view, the workpiece zero point the frame keeps, and the
// dialogs of a running task. The Qt main frame installs its implementation while it exists;
// without one the do-nothing version answers: no information bar, nothing shown, every dialog
// cancelled, the zero point kept in memory.

#include <cstdint>
#include <string>

#include "common/config/ini_state.h"

struct TResumeWorkPos;

// What the engraving start dialog is opened with.
struct TWorkStartDlgRequest {
  int32_t TraceId = -1;
  int32_t StartFrame = 1;
  bool SelVec = false;  // only the selected part of the toolpath
  bool Relief = false;  // the relief-scan form
};

// The forms of the milling start dialog: milling, milling the toolpath's selected lines, or
// the start of a workpiece surface scan with its settings.
enum class TMillStartForm { Normal, Selection, ScanGrid };

// What running work changed in the 2D work view. Points and rows are display steps (relative
// to the workpiece zero point, as the work status shows them); the view knows its marker's size.
enum : int32_t {
  WVA_MARKER = 0,  // the tool marker's square at the point (A, B)
  WVA_ROWS = 1,    // the band of rows from display Y A to B, both included
  WVA_LINES = 2,   // the frames of trace lines A to B, both included, of trace TraceId
  WVA_FRAME = 3,   // frame A of trace TraceId
  WVA_WHOLE = 4    // the whole view
};
struct TWorkViewArea {
  int32_t Kind = WVA_WHOLE;
  int32_t A = 0, B = 0;
  int32_t TraceId = -1;
  bool operator==(const TWorkViewArea&) const = default;
};

// Answers of the picture-offset warning: "Go to workpiece preview", "Start work".
enum : int { WARN_STONE_OFS_PREVIEW = 6, WARN_STONE_OFS_START = 7 };

class IWorkFrame {
 public:
  virtual ~IWorkFrame() = default;

  // ---- Information bar ----
  // The information bar of the work mode exists.
  virtual bool HasInfoBar() const = 0;
  // The text of an information-bar control by its number; empty when there is none.
  virtual std::string GetInfoText(int id) const = 0;
  // Sets the text of an information-bar control (the caller compares first).
  virtual void SetInfoText(int id, const std::string& text) = 0;

  // ---- Bars, panels, views ----
  // The status panes by the controller's hub state (HS_*).
  virtual void UpdateStatusPanes(int hubState) = 0;
  // Refreshes tool panel index (-1 all) with the flags (bit 31: reload from the document).
  virtual void UpdateToolDlgs(int panel, uint32_t flags) = 0;
  // The work-region panel, when open, sets its edits for the layout view or a layer and
  // refreshes; without a main window there is no panel.
  virtual void EnableWorkRgnEdits(bool /*onLayout*/) {}
  virtual void UpdateWindowTitle() = 0;
  // Redraws the work view (the 2D view, or the first pane of the splitter).
  virtual void RedrawWorkView() = 0;
  // A click in the 2D view over the picture (picture pixels of the current layer) while the
  // Frames panel is active: the frame under it becomes the panel's current frame. Without a
  // main window there is no panel.
  virtual void PickFrameAt(int /*px*/, int /*py*/) {}

  // ---- Frame state ----
  virtual TWpz GetWZero() const = 0;
  // A new workpiece zero point, stored at once.
  virtual void SetWPZ(const TWpz& zero) = 0;
  // The zero point before the last change.
  virtual TWpz GetWZeroPrev() const = 0;
  // Both points as given (the previous one restored), stored at once.
  virtual void SetWZeroPair(const TWpz& zero, const TWpz& prev) = 0;
  // Writes the configuration.
  virtual void SaveConfig() = 0;
  // The remote-control panel (tool panel 8) is open; closes it.
  virtual bool IsRemotePanelOpen() const = 0;
  // The tool panel of the index (PANEL_*) is open.
  virtual bool IsToolDlgOpen(int panel) const = 0;
  // Opens the tool panel of the index when it is closed.
  virtual void ShowToolDlg(int panel) = 0;
  // Hides and destroys the tool panel of the index; without a main window there is none.
  virtual void CloseToolDlg(int /*panel*/) {}
  virtual void CloseRemotePanel() = 0;
  // The Workpiece panel, while open, leaves its edits alone while a message shows (busy), and
  // gives one of its controls the focus.
  virtual void SetStonePanelBusy(bool busy) = 0;
  virtual void FocusStonePanelControl(int controlId) = 0;

  // ---- Dialogs of a task ----
  // The engraving start dialog; answers 6 Start, 2 Cancel, 1250 or 1251.
  virtual int RunWorkStartDlg(const TWorkStartDlgRequest& req) = 0;
  // The milling start dialog in its form; answers 6 Start, 2 Cancel, 1250 or 1251. Without a
  // main window it is cancelled.
  virtual int RunWStartMill(TMillStartForm /*form*/) { return 2; }
  // The warning that pictures moved since the workpiece layout was last viewed; answers
  // WARN_STONE_OFS_PREVIEW, WARN_STONE_OFS_START or 2 closed. Its check box switches the
  // warning off at once.
  virtual int RunWarnStoneOfsDlg() = 0;
  // The contour move dialog; answers 6 Forward, 7 Back or 2 Cancel. Without a main window
  // there is none: Cancel.
  virtual int RunStartContourDlg() { return 2; }
  // The modeless pause dialog with the controller's pause reasons; closing it; whether open.
  virtual void ShowPauseDlg(int32_t reasonFlags) = 0;
  virtual void ClosePauseDlg() = 0;
  virtual bool IsPauseDlgOpen() const = 0;
  // The modeless message box (203) that shows a "please wait" text of the running command or
  // the request to bring the remote keypad back to its main menu: opened with a string id (or
  // given it when open), a new text while it is open, destroyed.
  virtual void OpenEscRemoteDlg(int textId) = 0;
  virtual void SetEscRemoteText(int textId) = 0;
  virtual void DestroyEscRemoteDlg() = 0;
  // The communication-error box while the work thread waits on a broken link (time left in
  // ms, -1 none); closing it when the link works again.
  virtual void ShowRsErrorDlg(int remainingMs) = 0;
  virtual void CloseRsErrorDlg() = 0;
  // The modeless continue dialog of a paused task at the frame: "Resume milling" with mill,
  // else "Continue working". At most one is open; without a main window none opens.
  virtual void ShowContinueDlg(int32_t /*frame*/, bool /*mill*/) {}
  virtual bool IsContinueDlgOpen() const { return false; }
  // Where an open continue-engraving dialog goes on (its command, trace, position and frame),
  // which the 2D view marks; null without one.
  virtual const TResumeWorkPos* ContinueEngrDlgPos() const { return nullptr; }

  // ---- Resume at start-up ----
  // The modeless "Resume Job" dialog of a loaded Save & Exit record (at most one: a second
  // request brings the open one to the front); closing it, which the frame's pointer learns at
  // once; whether it is open. Without a main window none opens.
  virtual void ShowResumeDlg() {}
  virtual void CloseResumeDlg() {}
  virtual bool IsResumeDlgOpen() const { return false; }

  // ---- Save & Exit ----
  // One idle pass of the window while Save & Exit waits for the work thread, so that the
  // display and the end of the command go on.
  virtual void RunIdleStep() {}
  // The wait cursor over the window while Save & Exit runs.
  virtual void SetWaitCursor(bool /*on*/) {}
  // Asks the main window to close once the current event is done.
  virtual void PostCloseFrame() {}

  // ---- Work view marks ----
  // A part of the 2D work view that running work changed; the view repaints it.
  virtual void InvalidateWorkView(const TWorkViewArea& area) = 0;
  // ---- Tool change ----
  // The "Set tool height" dialog after a tool-height measure: the measured tool Z (steps) and
  // its difference to the previous tool (mm). Answers 6 "First tool", 7 "Adjust tool" or 2
  // Cancel; the dialog's texts and its question come from sw_tool_adj.h.
  virtual int RunSwToolAdjDlg(int32_t measuredZ, double diffMm) = 0;
  // "There is a selection in the toolpath": 6 "Selection only", 7 "Whole toolpath", 2 Cancel.
  virtual int RunMillRunSelWarn() = 0;
  // The warning before a milling start away from the workpiece zero point: 6 "Start", 1250
  // "Move to WP zero", 2 Cancel.
  virtual int RunMillWZeroStartWarn() = 0;
  // "Set worpiece zero point" before a start from a frame: 7 keep the zero point, 6 take the
  // tool's position, 2 closed.
  virtual int RunWpzWarnDlg() = 0;
  // ---- Relief scanning ----
  // "Create releif" (new_relief_form.h) run modally: 1 OK (the settings stored in the options),
  // 2 Cancel.
  virtual int RunNewReliefDlg() { return 2; }
};

// The installed frame, or the do-nothing one.
IWorkFrame& WorkFrame();
// Installs the frame (null: the do-nothing one again).
void SetWorkFrame(IWorkFrame* frame);
