#pragma once
// The input-contour mode ("Input workpiece contour", Ctrl-I): the operator moves the machine
// along the workpiece's edge and its keys add, delete and clear points, which the machine
// command of the mode (MCMD_ICONT) reports. The mode holds the record gICont and the Input
// contour panel (tool panel 9); the panel's end ends the mode.

// The command: on begins the mode, takes the workpiece zero point where the head stands and
// starts the machine command; off leaves the mode with its save question.
void StartInputContour(bool on);
// 0 when refused (no main frame, not engraving, the mode already as asked, the machine busy);
// otherwise 1, also when leaving was cancelled by the user.
int SetInputContourMode(bool on);
// Save/Exit of the panel: the save question, the saved file as the workpiece border, a running
// command asked to stop, and the panel closed.
void ExitIContPanel();
// The panel's window is gone: the record is freed (once the command has ended, when it still
// runs: the link may be using the record until then) and the view and the other panels come
// back.
void OnIContPanelDestroyed();
// A machine command has ended: the mode, when on, is left.
void LeaveIContAfterWork();
