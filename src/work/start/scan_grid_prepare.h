#pragma once
// The scan grid of a surface scan in engraving, laid when Start is pressed in the scan dialog:
// over the content of the chosen layers, the work region or the whole workpiece, as the dialog's
// scan area says (MillScanRgnMode, MillScanLyrsMode).

// 1 when the grid and its scan trace stand. retry is set when the chosen area held nothing to
// scan, so that the dialog is shown again for another choice.
int PrepareScanGrid(bool& retry);
