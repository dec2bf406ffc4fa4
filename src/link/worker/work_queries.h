#pragma once
// Whether a machine command runs, and what kind of work it is. The user interface asks these
// on every poll while a command runs, so none of them takes the work lock: they read the
// worker's atomic flags, and the dialogs through the main frame.

// A work thread runs or a start is pending. Pending is read before running, and the thread
// sets running before it clears pending, so the handover never reads as idle.
bool IsWorkThreadActive();

// A work thread runs or a start is pending; with the argument set, also while the "Resume Job"
// dialog is open. The remote-keyboard thread does not count: the commands stay enabled while
// the remote-control panel is open, and every command that needs the machine closes the panel
// first (IsWorkThreadBusy counts it, so that no command starts beside it).
bool IsWorkRunning(bool withResumeDialog);

// Work that moves the machine is under way: a thread runs, a start is pending or the resume
// dialog is open; and the command engraves, scans a surface or runs vectors, no communication-
// error, pause or resume dialog is open, the thread is not shutting down, and the controller
// last reported that it waits for data or works.
bool IsWorkExecuting();

// The commands that do no work: INFO, RDSETUP, WRSETUP, TEST, DINFO and RKBD.
bool IsServiceMCmd(int mcmd);

// The task resumes work saved at an exit or continues paused work.
bool IsContinueActive();
