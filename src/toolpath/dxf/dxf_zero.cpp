/*
 * Finds the offset that moves the chosen anchor of the bounds to the origin, by negating the
 * anchor's coordinates. This is done in 64 bits, as the opposite of the smallest 32-bit value does
 * not fit in 32.
 */
#include "toolpath/dxf/dxf_zero.h"

#include <algorithm>
#include <climits>

namespace {

// The lower limit is -INT_MAX, so a result can itself be negated.
int32_t Narrow(int64_t v) {
  return static_cast<int32_t>(std::clamp<int64_t>(v, -INT_MAX, INT_MAX));
}

}  // namespace

std::array<int32_t, 2> DxfZeroShift(int anchor, const TDxfBounds& b) {
  if (b.IsEmpty()) return {0, 0};
  const int64_t left = -int64_t{b.MinX}, right = -int64_t{b.MaxX};
  // For x from 10 to 15 the shift is -10 - 2 = -12, which moves the range to -2..3.
  const int64_t bottom = -int64_t{b.MinY}, top = -int64_t{b.MaxY};
  // Halves truncated toward zero, as the extent is never negative here.
  const int64_t centreX = left - b.Width() / 2, centreY = bottom - b.Height() / 2;
  int64_t dx = 0, dy = 0;
  switch (anchor) {
    case DXF_ZERO_LEFT_TOP:
      dx = left;
      dy = top;
      break;
    case DXF_ZERO_LEFT_BOTTOM:
      dx = left;
      dy = bottom;
      break;
    case DXF_ZERO_RIGHT_TOP:
      dx = right;
      dy = top;
      break;
    case DXF_ZERO_RIGHT_BOTTOM:
      dx = right;
      dy = bottom;
      break;
    case DXF_ZERO_CENTRE:
      dx = centreX;
      dy = centreY;
      break;
    case DXF_ZERO_CENTRE_TOP:
      dx = centreX;
      dy = top;
      break;
    case DXF_ZERO_CENTRE_LEFT:
      dx = left;
      dy = centreY;
      break;
    case DXF_ZERO_CENTRE_BOTTOM:
      dx = centreX;
      dy = bottom;
      break;
    case DXF_ZERO_CENTRE_RIGHT:
      dx = right;
      dy = centreY;
      break;
    default: break;
  }
  return {Narrow(dx), Narrow(dy)};
}
