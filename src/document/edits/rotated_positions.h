#pragma once
// Where points and layers stand after the arrangement of layers turns about a centre, in
// workpiece coordinates whose y grows downwards (1/16000 mm). Angles count as on the screen:
// 90 turns a quarter counter-clockwise, -90 a quarter clockwise, 180 half a turn; any other
// angle leaves everything where it is.

#include <cstdint>

// The point (x, y) turned about (cx, cy).
void RotatePoint(int32_t& x, int32_t& y, int angle, int32_t cx, int32_t cy);
// The layer's rectangle at (x, y) of w x h turned about (cx, cy): (x, y) becomes its new
// top-left corner and, for a quarter turn, w and h change places.
void RotateLyrPos(int32_t& w, int32_t& h, int angle, int32_t cx, int32_t cy, int32_t& x,
                  int32_t& y);
