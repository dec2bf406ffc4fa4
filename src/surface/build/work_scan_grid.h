#pragma once
// The scan grid of a milling scan, laid over the toolpath's working moves when the scan starts.

// Closes the grid and builds a new one with its file and scan trace; 1 on success, else 0 after
// telling the user why ("Surface scan error:" and the reason).
int MakeWorkScanGrid();
// Tells the user why a grid could not be laid out (err a string id, 0 unknown).
void ReportScanGridError(int err);
