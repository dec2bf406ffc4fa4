#pragma once
// The contour trace (TR_CONT) the Frames panel shows and the machine can follow around the
// work: in milling the outline of the toolpath's working moves; in engraving the workpiece's own
// outline, or the outline of the layers ContLyrs chooses as the machine covers them. Each
// becomes the contour move's frames at VContour.

// The layers of the contour (ContLyrs).
enum : int {
  CONT_LYRS_VISIBLE = 0,
  CONT_LYRS_CURRENT = 1,
  CONT_LYRS_ALL = 2,
  CONT_LYRS_SELECTED = 3,
  CONT_LYRS_WPIECE = 4
};

// Builds the contour: in milling the toolpath's (ContType 1: corner mode); in engraving the
// workpiece's (wpContour) or that of the layers ContLyrs chooses (with their run-ups unless
// IsContNoAccel; ContType 1: every gap bridged). 0 when there is none; noLayers (when given) is
// set when no layer qualified or the region is empty, after message 1232 or 351.
int BuildContourTrace(bool wpContour, bool* noLayers);
