#include "views/gl/camera_turn.h"

#include <algorithm>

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
  Steps_ = 0;
  Step_ = 0;
  Running_ = true;
}

bool TCameraTurn::Measure(int frameMs) {
  if (frameMs <= 0) return false;
  Steps_ = std::max(1, DurationMs_ / frameMs);
  return true;
}

TCamera3D TCameraTurn::Next() {
  if (Steps_ <= 0) return Start_;
  ++Step_;
  if (Step_ >= Steps_) {
    Running_ = false;
    return Target_;
  }
  return TurnCameraAt(Start_, Target_, static_cast<double>(Step_) / Steps_);
}
