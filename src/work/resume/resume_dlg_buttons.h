#pragma once
// The buttons of the "Resume Job" dialog apart from its window. Each takes the state of the
// water-pump sensor box on a laser machine afterwards; the dialog closes unless a Continue
// failed, which leaves it open for another try, a Stop or an Exit.

// "Continue": the machine takes the zero point and the position the job stopped at, and the
// job goes on from there: a toolpath (milling, or a vector layer) from its saved line, a
// raster job with the engraving from its saved frame, without a move to it. 1 when the job's
// command started.
int ResumeDlgContinue(bool pumpBox);
// "Stop": the job is no longer offered at start-up; it stays in file 0 as a stopped job, which
// "Continue work" can still take up.
void ResumeDlgStop(bool pumpBox);
// "Exit": the program closes without its save question and both work-state files stay for the
// next start.
void ResumeDlgExit(bool pumpBox);
// The water-pump sensor box was unticked: warning 801.
void WarnPumpSensorOff();
