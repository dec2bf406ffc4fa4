#pragma once
// What the continue dialogs of a paused task do apart from their windows. The engraving one
// shows the task's trace and frame at the machine's end position and goes on with the task; the
// milling one brings the tool down to the saved resume point at the plunge speed the operator
// chose, and milling goes on from the saved line.

#include <cstdint>
#include <string>

#include "work/moves/work_status_pos.h"

// The engraving dialog's set-up for the frame: the view's mapping made afresh, the work offsets
// of the task's trace, the work status at the machine's end position, the saved speed of a
// resumed job. Gives where the task goes on: the vector command for a vector trace, else the
// engraving one, at the machine's end position and the frame.
TResumeWorkPos InitContinueEngr(int32_t frame);
// "Continue": the task's command starts (the vector one for a vector trace).
void ContinueEngrGo();
// "Cancel": the continue is given up.
void CancelContinueEngr();

// "Resume": the plunge speed text read in the unit shown. A text that is no number or a speed
// outside the limits says 838 and gives false (the dialog stays). Otherwise the speed and the
// spindle choice become options and, with a loaded work state, the move to the resume point
// starts; true.
bool ResumeMill(const std::string& speedText, bool startSpindle);
// "Cancel": a milling start's saved state is dropped, the continue and the run's resume line
// are given up.
void CancelResumeMill();
