#pragma once
// The record of the running job, saved so that a job can be continued after a stop, after
// Save & Exit or after the program ended unexpectedly.

// Builds the record of the running job and saves it; isSaveExit 1 for the record Save & Exit
// leaves behind. Until the record's capture is built it asks for the save as the running
// saves do (docs/stand-ins.md).
void BuildWorkState(int isSaveExit);
