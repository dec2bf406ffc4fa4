#pragma once
// What the "Resume Job" dialog sets up as it opens, apart from its window: the job saved with
// Save & Exit is shown where it stopped, and the worker learns its trace and touch bases.

// Clears the exit request of an earlier dialog. With a loaded record: the task's trace and
// touch bases come from it; in engraving the work offsets of the saved trace are assigned and
// the work status shows the saved frame and position (a vector layer also makes its saved
// toolpath line current); in milling the work status holds the saved position, shown nowhere.
void InitResumeDlg();

// The water-pump sensor box shows: a laser machine outside milling.
bool IsResumePumpBoxShown();
