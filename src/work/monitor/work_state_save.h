#pragma once
// Saving the running job's work state for a later resume, at the moments the monitor allows
// (a new raster frame, vector progress, a controller pause).

// Asks for the save of the running job's work state. The record's own capture and file are
// not built yet: the request is counted and logged, nothing is written (docs/stand-ins.md).
void SaveRunningWorkState();
