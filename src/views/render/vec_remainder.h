#pragma once
// The part of a vector layer's path not worked yet, as the 2D view strokes it while vector work
// runs: from the point after the frame the machine reports to the end, mapped into view pixels.
// Only what can touch the area being painted is handed on, and a point is dropped where the
// line kept instead passes within a quarter pixel of it, so that a repaint of the tool marker or
// of the whole view costs little even for paths of millions of points.

#include <cstdint>
#include <vector>

#include "common/math/geometry.h"
#include "document/vectors/vector_path.h"

// View pixel = path point (micrometres) x Scale + (Tx, Ty).
struct TVecViewMap {
  double Scale = 1;
  double Tx = 0, Ty = 0;
};

// The first point drawn from frame index (drawn as a figure's start); -1 when fewer than two
// points are left or the index is negative.
struct TVecRemainderStart {
  int Index = -1;
};
TVecRemainderStart VecRemainderStart(const TVecPath& path, int frame);

// The polylines in view pixels: each figure's runs that may show within the area (left, top,
// right, bottom, already widened by the pen), Beziers flattened.
void VecRemainderPolylines(const TVecPath& path, int frame, const TVecViewMap& map, double left,
                           double top, double right, double bottom,
                           std::vector<std::vector<TPointF>>& out);

// The pen, ARGB; its width is max(1, layout zoom / 100) x 1.6 pixels.
constexpr uint32_t VEC_REMAINDER_PEN = 0xD028FFFF;
double VecRemainderPenWidth(int layoutZoom);
