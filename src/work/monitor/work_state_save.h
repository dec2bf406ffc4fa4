#pragma once
// Saving the running job's work state for a later resume, at the moments the monitor allows
// (a new raster frame, vector progress, a controller pause) and when Save & Exit closes the
// program.

// Asks for the save of the running job's work state. The record's own capture and file are
// not built yet: the request is counted and logged, nothing is written (docs/stand-ins.md).
void SaveRunningWorkState();

// Builds the running job's record and saves it; isSaveExit 1 marks it as written by Save &
// Exit, so that the next start puts the job back. Until the record's capture is built it asks
// for the save as SaveRunningWorkState does (docs/stand-ins.md).
void BuildWorkState(int isSaveExit);
