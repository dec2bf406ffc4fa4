#pragma once
// What the two contour modes (the input contour and the edge scan) share when they begin and
// end: the preparation of the document and the view, and the view of the mode.

// The current material's unsaved edits are offered for saving; a document with content is
// saved when modified and closed for an empty one; the workpiece layout view is switched on.
// 1 when the mode may begin, 0 when the user cancelled or a save failed.
int PrepareForContourMode();
// The zoom range of the mode (on) or the usual one, zoomed to 100 % when off; the other tool
// panels hidden while the mode is on and brought back when off.
void SetContourModeView(bool on);
