#pragma once
// The scan trace of an opened grid is laid out by the work's scan builder, above the grid; it
// installs its maker here at start-up. Without one an opened grid gets no scan trace.

// Builds the scan trace for the open grid; 0 with err (565 or 566) on failure.
using TScanTraceMaker = int (*)(int& err);

void SetScanTraceMaker(TScanTraceMaker maker);
// The installed maker's answer; 1 without one.
int MakeScanTraceForGrid(int& err);
