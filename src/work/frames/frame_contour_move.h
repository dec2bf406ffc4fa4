#pragma once
// The Frames panel's control of the machine following the contour trace (the vector command
// over the TR_CONT list): pause, forward, back, stop and the fast or slow speed. The requests
// go to the worker's pause block under the work lock; the work loop carries them to the
// controller. The fast flag lives with the worker's task, where the contour command's block
// takes its override from when the move starts.

// The machine follows a contour: a job runs (counting the open resume dialog) and its command
// is the vector command.
bool IsVecCmdRunning();

// The contour is followed fast (full override) rather than at the slow contour override.
bool IsContourFast();

// Which of the contour-move buttons may be clicked.
struct TContourMoveButtons {
  bool Move = false;   // pause, forward, back and stop
  bool Speed = false;  // the fast or slow toggle
  bool operator==(const TContourMoveButtons&) const = default;
};
TContourMoveButtons ContourMoveButtons();

// Pause: resumes a paused move, else asks for a pause.
void ContourPause();
// Forward (back false) or back: resumes a paused move in that direction, else asks for a
// pause first.
void ContourMove(bool back);
// Stop.
void ContourStop();
// Flips the fast flag (only while a contour trace exists) and, while the machine follows the
// contour, tells the running command its new speed. The fast flag afterwards.
bool ToggleContourSpeed();
