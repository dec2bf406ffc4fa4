#pragma once
// An animated turn of a 3D view's camera from a start to a target camera over a duration: each
// frame shows the camera of the time elapsed, so the turn lasts its duration however long the
// pane's frames take.

#include <cstdint>

#include "document/layers/undo_slot.h"

// The camera at t (0 start, 1 target): the orientation interpolated on the sphere, distance
// and pan linearly.
TCamera3D TurnCameraAt(const TCamera3D& start, const TCamera3D& target, double t);

class TCameraTurn {
 public:
  void Begin(const TCamera3D& start, const TCamera3D& target, int durationMs);
  bool Running() const { return Running_; }
  int DurationMs() const { return DurationMs_; }
  // The camera elapsedMs after the turn began; from its duration on the target, which ends the
  // turn.
  TCamera3D At(int64_t elapsedMs);
  const TCamera3D& Target() const { return Target_; }
  void Stop() { Running_ = false; }

 private:
  TCamera3D Start_, Target_;
  int DurationMs_ = 0;
  bool Running_ = false;
};
