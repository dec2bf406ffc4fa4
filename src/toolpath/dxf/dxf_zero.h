#pragma once
// Where a drawing's workpiece zero goes: the offset that puts the chosen anchor of its bounds
// (a corner, the middle of an edge, or the centre) at (0, 0).

#include <array>
#include <cstdint>

#include "toolpath/dxf/dxf_bounds.h"

// The anchors as the "Vector conversion settings" list them.
enum : int {
  DXF_ZERO_LEFT_TOP = 0,
  DXF_ZERO_LEFT_BOTTOM = 1,
  DXF_ZERO_RIGHT_TOP = 2,
  DXF_ZERO_RIGHT_BOTTOM = 3,
  DXF_ZERO_CENTRE = 4,
  DXF_ZERO_CENTRE_TOP = 5,
  DXF_ZERO_CENTRE_LEFT = 6,
  DXF_ZERO_CENTRE_BOTTOM = 7,
  DXF_ZERO_CENTRE_RIGHT = 8,
};

// The offset (dx, dy) to add to the drawing; (0, 0) for an anchor outside the list or empty
// bounds. The middle of an odd extent lies half a micrometre toward its minimum.
std::array<int32_t, 2> DxfZeroShift(int anchor, const TDxfBounds& bounds);
