#pragma once
// The contour trace (TR_CONT) the Frames panel shows and the machine can follow around the
// picture or the workpiece: the workpiece's own outline, or, until the contour calculation of
// the layers and of the milling toolpath exists, the bounding rectangle of the layers ContLyrs
// chooses (docs/stand-ins.md). Either becomes the contour move's frames at VContour.

// The layers of the contour (ContLyrs).
enum : int {
  CONT_LYRS_VISIBLE = 0,
  CONT_LYRS_CURRENT = 1,
  CONT_LYRS_ALL = 2,
  CONT_LYRS_SELECTED = 3,
  CONT_LYRS_WPIECE = 4
};

// Builds the contour: the workpiece's (wpContour) or that of the layers ContLyrs chooses. 0 when
// there is none; noLayers (when given) is set when no layer qualified, after message 1232.
int BuildContourTrace(bool wpContour, bool* noLayers);
