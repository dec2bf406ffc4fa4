#pragma once
// The record of the running job: built from the worker, the main frame, the work layer and the
// toolpath, and saved into the two work-state files in turn, so that a job can be continued
// after a stop, after Save & Exit or after the program ended unexpectedly.

#include "link/work_state/work_state.h"

// Builds the record of the running job and saves it; isSaveExit 1 for the record Save & Exit
// leaves behind. The first save of a task goes to file 1, the next to file 0, and so on. An
// engraving job saves nothing unless it runs a raster or vector trace on a work layer, a relief
// scan nothing unless its relief has a file.
void BuildWorkState(int isSaveExit);

// Fills the toolpath block of the record (milling with isMill 1, a vector layer with 0) from
// the loaded toolpath and the run, and raises frame_st to at least the run's first line.
void FillMillPathState(TWorkState& ws, int isMill);
