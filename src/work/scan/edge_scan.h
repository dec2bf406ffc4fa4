#pragma once
// The edge scan of the workpiece contour as the operator runs it: the command "Scan workpiece
// contour" starts the mode (the ten values asked, the record made, the zero point taken where
// the head stands, the controller started) or, given again, ends it; the monitor shows the
// contour's progress and asks the controller to end the scan once the contour has closed or
// the record is full; the end of the command reports, cleans the points into one outline and
// offers it for saving.

#include <cstdint>

#include "link/worker/work_status.h"

// The command (33380); 1 when it started the scan or ended the mode.
int StartEdgeScan();
// Frees the record and leaves the mode; redraws the view with the flag.
void EndEdgeScanMode(bool redraw);
// The monitor's pass while the scan runs (final: the pass after the command ended).
void UpdateProcessInfo_EScan(bool final, const TWorkStatus& st);
// The command ended with EXIT_DONE or EXIT_STOP while the mode is on.
void ProcessFinishEScan(int exitCode);
// Cleans the records into the record's order; 1 on success. With show a failure is told.
int RemoveCrossings(bool show);
// Offers the cleaned contour for saving; 1 when the mode may end.
int SaveEScanContour();
