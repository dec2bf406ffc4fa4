#pragma once
// The contour trace (TR_CONT) the Frames panel shows and the machine can follow around the
// picture or the workpiece. Until the contour calculation of the layers and of the milling
// toolpath exists, the contour is the workpiece's own outline, or the bounding rectangle of the
// layers ContLyrs chooses (docs/stand-ins.md); either becomes a chain of moves timed at
// VContour.

#include <vector>

#include "common/math/geometry.h"

// The layers of the contour (ContLyrs).
enum : int {
  CONT_LYRS_VISIBLE = 0,
  CONT_LYRS_CURRENT = 1,
  CONT_LYRS_ALL = 2,
  CONT_LYRS_SELECTED = 3,
  CONT_LYRS_WPIECE = 4
};

// The TR_CONT list becomes the moves along the points (motor steps, the path closed by its
// last point) at v mm per second; writes ContLenMm and ContTimeMs of the trace set. 0 for fewer
// than two points.
int ContourToTracePath(const std::vector<Txy>& points, double vMmPerSec);
// Builds the contour: the workpiece's (wpContour) or that of the layers ContLyrs chooses. 0 when
// there is none; noLayers (when given) is set when no layer qualified, after message 1232.
int BuildContourTrace(bool wpContour, bool* noLayers);
