/*
 * Turns points by swapping and mirroring whole coordinates, with no trigonometry. Rectangles and
 * contours both go through RotateStonePoint, so they stay aligned when given the same centre.
 */
#include "trace/workpiece/stone_rotation.h"

#include <utility>

void RotateStonePoint(int32_t& x, int32_t& y, int angle, int32_t cx, int32_t cy) {
  // Both inputs are saved because x is overwritten before y is worked out.
  const int32_t x0 = x, y0 = y;
  switch (angle) {
    case 90:
      x = y0;
      y = 2 * cx - x0;
      break;
    case -90:
      x = 2 * cy - y0;
      y = x0;
      break;
    case 180:
      x = 2 * cx - x0;
      y = 2 * cy - y0;
      break;
    default: break;
  }
}

void RotateStoneRect(int32_t& w, int32_t& h, int angle, int32_t boxWidth, int32_t boxHeight,
                     int32_t& x, int32_t& y) {
  // The corner that the turn brings to the top-left.
  int32_t cornerX = x, cornerY = y;
  switch (angle) {
    case 90: cornerX += w; break;
    case -90: cornerY += h; break;
    case 180:
      cornerX += w;
      cornerY += h;
      break;
    default: return;
  }
  // In a 100 x 60 box at 90, a 20 x 10 rectangle at (5, 5) sends its corner (25, 5) to (5, 75) and
  // becomes 10 x 20.
  RotateStonePoint(cornerX, cornerY, angle, boxWidth / 2, boxHeight / 2);
  x = cornerX;
  y = cornerY;
  if (angle != 180) std::swap(w, h);
}

void RotateContour(std::vector<Txy>& contour, int angle, int32_t cx, int32_t cy) {
  for (Txy& p : contour) RotateStonePoint(p.x, p.y, angle, cx, cy);
}
