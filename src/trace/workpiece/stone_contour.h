#pragma once
// The workpiece contour of a shape: a rectangle or an ellipse of the workpiece's size, or the
// outline read from a contour file.

#include <cstdint>
#include <string>
#include <vector>

#include "common/math/geometry.h"

// Builds the closed contour, micrometres and y-down, of the shape kind (STONE_RECT,
// STONE_ELLIPSE, STONE_CONTOUR) into the contour, emptied first, and clears the layer table's
// workpiece-contour offset. A rectangle or an ellipse takes the width and height (fine units)
// as they are; a contour file gives them, each held to 1..2500 mm. A BMP pattern's outline is
// written at once as EPS beside it, which the file name then names, and the offset becomes
// where the outline lies in the picture. False when the shape cannot be built or the file not
// read, with the contour empty and width and height as they came in.
bool BuildStoneContour(std::vector<Txy>& contour, int32_t kind, std::string& fileName,
                       int32_t& width, int32_t& height);
