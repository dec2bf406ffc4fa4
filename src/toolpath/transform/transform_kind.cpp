/*
 * Checks a requested shift, rotation or resize and then applies it to coordinates. PlanTransform
 * fills the TTransform and tells whether there is anything to write; Apply and ApplyOffset then
 * use its fields without checking them again, so they depend on a plan that answered Write.
 */
#include "toolpath/transform/transform_kind.h"

#include <cmath>
#include <numbers>

#include "common/math/geometry.h"
#include "toolpath/gcode/gcode_number.h"

namespace {

constexpr double kTransformTiny = 0.0001;

}  // namespace

// For points. Only a shift treats points and offsets differently, so the other kinds go on to
// ApplyOffset, which leaves an offset unchanged under a shift.
void TTransform::Apply(int64_t x, int64_t y, int64_t& outX, int64_t& outY) const {
  if (Kind == TRANSFORM_SHIFT) {
    outX = x + OffX;
    outY = y + OffY;
    return;
  }
  ApplyOffset(x, y, outX, outY);
}

void TTransform::ApplyOffset(int64_t x, int64_t y, int64_t& outX, int64_t& outY) const {
  const auto fx = static_cast<double>(x), fy = static_cast<double>(y);
  if (Kind == TRANSFORM_ROTATE) {
    // A positive angle turns from X towards Y: (1000, 0) at 90 degrees becomes (0, 1000).
    outX = RoundHalfAway(fx * Cos - fy * Sin);
    outY = RoundHalfAway(fy * Cos + fx * Sin);
  } else if (Kind == TRANSFORM_RESIZE) {
    outX = RoundHalfAway(fx * ScaleX);
    outY = RoundHalfAway(fy * ScaleY);
  } else {
    outX = x;
    outY = y;
  }
}

ETransformPlan PlanTransform(int kind, int32_t dx, int32_t dy, double angleOrScaleX, double scaleY,
                             TTransform& t) {
  t = TTransform{};
  t.Kind = kind;
  switch (kind) {
    case TRANSFORM_SHIFT:
      if (dx == 0 && dy == 0) return ETransformPlan::Nothing;
      // The sign is reversed, so dx = 1000 takes x = 5000 to 4000. Widening first keeps the
      // negation of the lowest 32-bit value from overflowing.
      t.OffX = -static_cast<int64_t>(dx);
      t.OffY = -static_cast<int64_t>(dy);
      return ETransformPlan::Write;
    case TRANSFORM_ROTATE: {
      if (!std::isfinite(angleOrScaleX)) return ETransformPlan::Fail;
      if (std::fabs(angleOrScaleX) < kTransformTiny) return ETransformPlan::Nothing;
      const double angle = NormalizeAngle360(angleOrScaleX);
      // An angle near 0 as given has already answered Nothing; one that only normalizes to a whole
      // turn is refused.
      if (angle < kTransformTiny || angle > 360 - kTransformTiny) return ETransformPlan::Fail;
      const double radians = angle * std::numbers::pi / 180;
      t.Cos = std::cos(radians);
      t.Sin = std::sin(radians);
      return ETransformPlan::Write;
    }
    case TRANSFORM_RESIZE:
      // NaN would pass the comparisons below, hence the finite test. Sizes are compared without
      // sign, so a negative scale is accepted and mirrors the axis, while one near 0 would flatten
      // it.
      if (!std::isfinite(angleOrScaleX) || !std::isfinite(scaleY) ||
          std::fabs(angleOrScaleX) < kTransformTiny || std::fabs(scaleY) < kTransformTiny)
        return ETransformPlan::Fail;
      if (std::fabs(angleOrScaleX - 1) < kTransformTiny && std::fabs(scaleY - 1) < kTransformTiny)
        return ETransformPlan::Nothing;
      t.ScaleX = angleOrScaleX;
      t.ScaleY = scaleY;
      return ETransformPlan::Write;
    default:
      return ETransformPlan::Fail;
  }
}
