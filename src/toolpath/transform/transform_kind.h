#pragma once
// A transform of a milling program's XY plane: a shift of the workpiece zero point, a rotation
// about the zero point or a resize from it, and the point it takes each point to.

#include <cstdint>

enum : int { TRANSFORM_SHIFT = 1, TRANSFORM_ROTATE = 2, TRANSFORM_RESIZE = 3 };

// What the arguments of a transform ask for.
enum class ETransformPlan { Fail, Nothing, Write };

struct TTransform {
  int Kind = TRANSFORM_SHIFT;
  int64_t OffX = 0, OffY = 0;  // shift: added to every point, micrometres
  double Cos = 1, Sin = 0;     // rotate
  double ScaleX = 1, ScaleY = 1;

  // The point taken to its new place, rounded half away from zero.
  void Apply(int64_t x, int64_t y, int64_t& outX, int64_t& outY) const;
  // The same for an offset (arc centre, curve control point): turned or scaled, never shifted.
  void ApplyOffset(int64_t x, int64_t y, int64_t& outX, int64_t& outY) const;
};

// The transform of the kind: a shift by (dx, dy) micrometres moves the program by (-dx, -dy),
// as the new zero point (dx, dy) becomes the origin; a rotation by angleOrScaleX degrees
// counter-clockwise; a resize by the two factors. Nothing for a shift by (0, 0), an angle within
// 0.0001 of 0, or factors both within 0.0001 of 1; Fail for an angle that is a whole turn but
// not 0, a factor within 0.0001 of 0, or an unknown kind.
ETransformPlan PlanTransform(int kind, int32_t dx, int32_t dy, double angleOrScaleX, double scaleY,
                             TTransform& t);
