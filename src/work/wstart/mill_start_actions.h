#pragma once
// What Start does in the milling start dialog apart from its window: the scan settings stored
// and changed probe offsets written to the controller, the surface-level mode checked and
// stored, and in milling the check of the start position that may ask to go to the workpiece
// zero point first.

#include <functional>

// What Start knows of the dialog.
struct TWStartMillChoice {
  bool Scan = false;       // the surface-scan form
  int Mode = 0;            // the surface-level mode chosen
  bool Autofocus = false;  // the "Autofocus" box
};

// The probe offsets (micrometres) as they were when the dialog opened, or as last written.
struct TScanProbeOfsKept {
  int X = 0, Y = 0;
};
TScanProbeOfsKept KeepScanProbeOffsets();

// Writes the controller setup from the options, showing a machine error; 1 when written.
int WriteScanSetup();

struct TScanFields;

// The scan form's Start before the common part: the fields stored, and when an offset differs
// from the kept one, one setup write (writeSetup); a written setup keeps the new offsets. False
// keeps the dialog open; badField names a refused field (0 for none).
bool WStartMillStoreScan(const TScanFields& fields, TScanProbeOfsKept& kept, int& badField,
                         const std::function<int()>& writeSetup = WriteScanSetup);

// The common part of Start: 6 or 1250 ends the dialog with that answer; 0 keeps it open.
int WStartMillOnStart(const TWStartMillChoice& choice);
