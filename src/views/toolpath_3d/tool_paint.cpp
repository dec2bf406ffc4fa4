/*
 * Sends the tool body in its own coordinates, with the painter's offset moving it to the tool's
 * place. The offset is set back to zero at the end, as drawing that follows uses scene
 * coordinates.
 */
#include "views/toolpath_3d/tool_paint.h"

#include <cmath>
#include <numbers>

#include "views/gl/scene_painter.h"
#include "views/toolpath_3d/tool_body.h"

namespace {

// Line widths of the body and of the shank's top, pixels.
constexpr double kBodyLinePx = 0.8;
constexpr double kTopLoopPx = 4.0;

// A step is 360 / 32 = 11.25 degrees. The loops run k from -1 to 31; both ends have the same
// direction, so 33 points close the circle.
double RingAngle(int k) { return k * 2 * std::numbers::pi / kToolRingSegments; }

}  // namespace

void PaintToolBody(IScenePainter& painter, const TToolBody& body, const TRgba& color, double x,
                   double y, double z) {
  // Returning before SetOffset leaves the painter's offset and colour as they were.
  if (body.Rings.empty()) return;
  painter.SetOffset(x, y, z);
  painter.Color(color);
  for (size_t i = 1; i < body.Rings.size(); ++i) {
    const TToolRing& lo = body.Rings[i - 1];
    const TToolRing& hi = body.Rings[i];
    painter.Begin(EScenePrim::QuadStrip, kBodyLinePx, 0);
    for (int k = -1; k < kToolRingSegments; ++k) {
      // Lower and upper points alternate at one angle, the order a quad strip needs for untwisted
      // faces.
      const double c = std::cos(RingAngle(k)), s = std::sin(RingAngle(k));
      painter.Vertex(lo.Radius * c, lo.Radius * s, lo.Z);
      painter.Vertex(hi.Radius * c, hi.Radius * s, hi.Z);
    }
    painter.End();
  }
  if (body.DiscRadius > 0) {
    painter.Begin(EScenePrim::TriangleFan, kBodyLinePx, 0);
    painter.Vertex(0, 0, 0);
    for (int k = -1; k < kToolRingSegments; ++k) {
      painter.Vertex(body.DiscRadius * std::cos(RingAngle(k)),
                     body.DiscRadius * std::sin(RingAngle(k)), 0);
    }
    painter.End();
  }
  if (body.TopLoopRadius > 0) {
    painter.Begin(EScenePrim::LineStrip, kTopLoopPx, 0);
    for (int k = -1; k < kToolRingSegments; ++k) {
      painter.Vertex(body.TopLoopRadius * std::cos(RingAngle(k)),
                     body.TopLoopRadius * std::sin(RingAngle(k)), body.Height);
    }
    painter.End();
  }
  painter.SetOffset(0, 0, 0);
}
