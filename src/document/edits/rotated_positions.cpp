/*
 * Turns points and layer rectangles by quarter and half turns with integer sums only. The
 * rectangle version picks the corner that will end up top-left and sends it through the point
 * version.
 */
#include "document/edits/rotated_positions.h"

#include <utility>

#include "common/math/rounding.h"

// The sums run in 64 bits and are clamped when stored. With the centre at (0, 0), 90 takes (10, 0)
// to (0, -10), which is upwards.
void RotatePoint(int32_t& x, int32_t& y, int angle, int32_t cx, int32_t cy) {
  const int64_t px = x, py = y, ox = cx, oy = cy;
  switch (angle) {
    case 90:
      x = ClampToInt(py + ox - oy);
      y = ClampToInt(ox + oy - px);
      break;
    case -90:
      x = ClampToInt(ox + oy - py);
      y = ClampToInt(oy + px - ox);
      break;
    case 180:
      x = ClampToInt(2 * ox - px);
      y = ClampToInt(2 * oy - py);
      break;
    default:
      break;
  }
}

void RotateLyrPos(int32_t& w, int32_t& h, int angle, int32_t cx, int32_t cy, int32_t& x,
                  int32_t& y) {
  // The corner that the turn brings to the top-left.
  int64_t kx = x, ky = y;
  switch (angle) {
    case 90: kx += w; break;
    case -90: ky += h; break;
    case 180:
      kx += w;
      ky += h;
      break;
    default: return;
  }
  int32_t nx = ClampToInt(kx), ny = ClampToInt(ky);
  RotatePoint(nx, ny, angle, cx, cy);
  x = nx;
  y = ny;
  // A 4 x 2 layer at (0, 0) turned by 90 about (0, 0) sends its corner (4, 0) to (0, -4) and
  // becomes 2 x 4.
  if (angle != 180) std::swap(w, h);
}
