#pragma once
// The layers contour: the outline of the union of the chosen layers, each taken as the machine
// will cover it (a picture by its raster trace's lines, run-ups included when asked; a drawing
// by its toolpath), for the contour move; or, in scan-grid mode, that union handed to the scan
// grid as the area to scan.

// Builds it on the working maps "imgc.kwv" (each layer's) and "imgcu.kwv" (the union), which
// are gone again afterwards, and leaves the union's rectangle in the trace set's ContourRect.
// selMode is ContLyrs (or MillScanLyrsMode in scan-grid mode); convex bridges every gap and
// keeps the simplification from cutting across narrow parts. Refused (0) without a real layer,
// while work runs or "Resume Job" is open, when the layout view cannot be shown or the raster
// trace not stopped. No layer taken: 1232 (351 when a selection applies: it misses them all), a
// region without anything to engrave: 351 (caption "Error"), both with noLayers set. A picture whose trace has nothing to engrave or is too wide
// is left out, the status bar saying so. Nonzero on success: the TR_CONT frames stand (or, in
// scan-grid mode, the scan grid).
int MakeLayersContour(bool scanGridMode, int selMode, bool withRunUp, bool& noLayers, bool convex);
