#pragma once
// What the state pane of the status bar says while a machine command runs.

// The string id for the controller's state (HS_*) while the work thread runs; 924 (a blank)
// for any other state, and whenever no work thread runs (a start pending, the resume dialog).
int GetBusyPaneTextId(bool workThreadRuns, int hubState);
