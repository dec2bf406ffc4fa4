/*
 * Blends two cameras by the share of time elapsed. Begin stores both ends, and At must be asked at
 * or past the duration for the turn to finish by itself.
 */
#include "views/gl/camera_turn.h"

#include "views/gl/camera_presets.h"
#include "views/gl/quat.h"

TCamera3D TurnCameraAt(const TCamera3D& start, const TCamera3D& target, double t) {
  TCamera3D c;
  c.Quat = QuatSlerp(start.Quat, target.Quat, t);
  c.Distance = ClampCameraDistance(start.Distance + (target.Distance - start.Distance) * t);
  c.A = start.A + (target.A - start.A) * t;
  c.B = start.B + (target.B - start.B) * t;
  return c;
}

void TCameraTurn::Begin(const TCamera3D& start, const TCamera3D& target, int durationMs) {
  Start_ = start;
  Target_ = target;
  DurationMs_ = durationMs;
  Running_ = true;
}

TCamera3D TCameraTurn::At(int64_t elapsedMs) {
  // The stored target itself is returned, free of rounding, and the division below is reached only
  // with a duration above 0.
  if (elapsedMs >= DurationMs_) {
    Running_ = false;
    return Target_;
  }
  return TurnCameraAt(Start_, Target_, elapsedMs <= 0 ? 0.0 : static_cast<double>(elapsedMs) / DurationMs_);
}
