#pragma once
// Reading a workpiece contour from a pattern picture: the outline of the largest black shape
// of an 8-bit BMP drawn black on white.

#include <cstdint>
#include <string>
#include <vector>

#include "common/math/geometry.h"

// Traces the outline of the largest black region of the picture (holes in it and specks of
// 1.5 mm² or less are left out) into the contour in micrometres, shifted so that its smallest
// x and y are 0, y-down and not closed, with its width and height. A pixel is as wide as the
// picture's vertical resolution says, or the current layer's material step when the picture
// has none. origin is where the outline's corner lies in the picture, from its top left, in
// fine units (1/16000 mm). The byte map lives in the work file "imgc.kwv" of the data folder,
// which is gone again when the reading ends however it ends. False with everything empty or 0
// when the file cannot be opened, is no picture the program takes (its message is shown,
// caption 810), or holds no black shape.
bool ReadBmpContour(int32_t& width, int32_t& height, Txy& origin, const std::string& fileName,
                    std::vector<Txy>& contour);
