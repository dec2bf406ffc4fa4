#pragma once
// What the contour move dialog does apart from its window: it registers while open (the Frames
// panel then leaves its contour controls alone and the main frame may not close), opens on the
// workpiece contour when no layer can give one, rebuilds the contour through the Frames panel
// after a choice changed, lets the panel show it once the dialog is visible, and decides Forward,
// Back and Cancel.

// The dialog is open.
bool IsStartContourDlgOpen();
// The dialog registers when it is made and withdraws when it goes; an open Frames panel
// enables its contour controls afresh.
void SetStartContourDlgOpen(bool open);

// Before the dialog shows: without contour layers the contour is the workpiece's; the machine
// position becomes the one the move must start from.
void InitStartContour();

enum class TContourRebuild {
  Rebuilt,   // the contour is new: its text changes
  NoLayers,  // no layer fits the choice (the operator was told): the dialog stays for another
  Failed     // no Frames panel or no contour: the dialog ends with 2
};
// Builds the contour afresh for the choices through the open Frames panel.
TContourRebuild RebuildStartContour();

// Once the dialog is visible: the Frames panel shows the contour trace of the layer choice.
void ShowStartContourInPanel();

// Forward or Back may end the dialog: the contour has frames. Otherwise the operator is told
// that the trajectory was cancelled (765) and the dialog stays.
bool CanStartContourMove();

// Cancel: the move has no start position to check.
void CancelStartContour();
