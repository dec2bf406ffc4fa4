#pragma once
// Turning the workpiece and what lies on it by 90° either way or 180°. An angle of 90 turns
// counter-clockwise on screen (y-down): the top edge becomes the left edge. A W x H box maps
// onto the H x W box; the centre is given as half the width and half the height of the box
// before the turn. Any other angle leaves everything as it is.

#include <cstdint>
#include <vector>

#include "common/math/geometry.h"

// Turns the point about the box's centre (cx, cy).
void RotateStonePoint(int32_t& x, int32_t& y, int angle, int32_t cx, int32_t cy);

// Turns the w x h rectangle at (x, y) inside the box of boxWidth x boxHeight: (x, y) becomes
// the new top-left corner, and for ±90 w and h are exchanged.
void RotateStoneRect(int32_t& w, int32_t& h, int angle, int32_t boxWidth, int32_t boxHeight,
                     int32_t& x, int32_t& y);

// Turns every point of the contour about (cx, cy).
void RotateContour(std::vector<Txy>& contour, int angle, int32_t cx, int32_t cy);
