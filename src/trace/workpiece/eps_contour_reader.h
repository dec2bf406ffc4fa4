#pragma once
// Reading a workpiece contour from an EPS file: its "moveto" and "lineto" lines, all of them one
// polyline, at the size the file's "scale" lines give (millimetres when it has none).

#include <cstdint>
#include <string>
#include <vector>

#include "common/math/geometry.h"

// Reads the contour in micrometres, shifted so that its smallest x and y are 0 and turned y-down,
// with its width and height; the contour is not closed. False, with the contour empty, when the
// file does not open (no message), when reading fails (724 with the lines read) or when no point
// was found (725).
bool ReadEpsContour(const std::string& fileName, std::vector<Txy>& contour, int32_t& width,
                    int32_t& height);
