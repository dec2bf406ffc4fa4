#pragma once
// Saving the running job's work state for a later resume, at the moments the monitor allows
// (a new raster frame, vector progress, a controller pause).

// Builds and saves the running job's work-state record (not a Save & Exit record).
void SaveRunningWorkState();
