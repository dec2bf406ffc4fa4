#pragma once
// The relief scanner's share of the work-state record: taken out of the relief while a relief
// scan runs, and put back into the relief reopened from its file, so that an interrupted scan
// goes on where it stopped.

#include "link/work_state/work_state.h"
#include "surface/relief/relief.h"

// The relief's height range, scan set-up, planner cells and steps and point counts. The caller
// holds the work lock while a scan runs: the machine thread changes them.
TReliefScanState TakeReliefScanState(const TRelief& relief);

// Puts the saved state back into the open relief, the planner starting afresh from it; 0, or
// the text id of what no longer fits: no relief open (533), a saved cell outside the relief's
// grid (937), and then nothing is changed.
int PutReliefScanState(TRelief& relief, const TReliefScanState& state);
