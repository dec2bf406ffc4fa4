#pragma once
// "Save workpiece contour...": the user names a file and the contour is written there as a
// vector file.

#include <string>
#include <vector>

#include "common/math/geometry.h"

// Asks for the file (EPS by default, or DXF) and writes the contour, micrometres and y-down, to
// the name chosen: DXF for a ".dxf" name, EPS for any other. The dialog has asked before an
// existing file is replaced. The status bar then says the file was saved, and path (when
// given) gets its name. A file that cannot be written is reported, and no part of it is left.
// 1 saved; 0 cancelled, failed or no contour.
int SaveWorkpieceContour(const std::vector<Txy>& points, std::string* path);
