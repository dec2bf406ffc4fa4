#pragma once
// A workpiece contour a file reader returned, taken as the workpiece's outline.

#include <cstdint>
#include <vector>

#include "common/math/geometry.h"

enum class TFileContourTake {
  Taken,         // the contour is closed and the size set
  TooFewPoints,  // fewer than 3 points: 726 was shown and the contour emptied
};

// Takes the contour with the reader's extents in micrometres. A usable contour is closed (its
// first point appended when the last differs), a self-crossing one shows the warning 728 and is
// still taken, and width and height become the extents in fine units (1/16000 mm), each held to
// 1..2500 mm. With TooFewPoints width and height are left as they were.
TFileContourTake TakeFileContour(std::vector<Txy>& contour, int32_t widthUm, int32_t heightUm,
                                 int32_t& width, int32_t& height);
