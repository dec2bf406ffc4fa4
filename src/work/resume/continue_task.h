#pragma once
// Continuing the task of the loaded work state: after a stop, after Save & Exit, after the
// program ended while a job ran, and for a milling start inside the toolpath. The record is
// checked against the document and the settings, the task's trace and frame come back, and the
// first machine command of the continued task starts: a move to the saved position or to the
// task's start frame, with the next action that carries the work on.

// The status-bar line of a relief scan, which has no continue of its own.
constexpr int MSG_RELIEF_NO_CONTINUE = 61600;

// withWarnings asks question 497 first on a machine without absolute coordinates (while its
// switch is on); forceMRef moves to the machine reference first and writes the saved zero
// point back to the machine, else the machine's zero point and position are read. 1 when a
// machine command was started. Every refusal clears IsResume_Continue, so that the next start
// is a start of its own.
int DoProcessContinue(int withWarnings, int forceMRef);

// The force-reference argument of "Continue work" and of the continue at start-up: absolute
// coordinates in use (never in relief scanning, always in milling, else IsAbsCoords).
int ContinueForceMRef();
