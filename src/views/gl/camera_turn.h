#pragma once
// An animated turn of a 3D view's camera from a start to a target camera: its number of steps
// comes from the time the first frame took, so that the turn lasts about its duration however
// fast the pane draws.

#include "document/layers/undo_slot.h"

// The camera at t (0 start, 1 target): the orientation interpolated on the sphere, distance
// and pan linearly.
TCamera3D TurnCameraAt(const TCamera3D& start, const TCamera3D& target, double t);

class TCameraTurn {
 public:
  void Begin(const TCamera3D& start, const TCamera3D& target, int durationMs);
  bool Running() const { return Running_; }
  // The first frame's time fixes the steps; a frame of 0 ms is measured again (false).
  bool Measure(int frameMs);
  bool Measured() const { return Steps_ > 0; }
  int Steps() const { return Steps_; }
  // The camera of the next step; the last step gives the target and ends the turn.
  TCamera3D Next();
  const TCamera3D& Target() const { return Target_; }
  void Stop() { Running_ = false; }

 private:
  TCamera3D Start_, Target_;
  int DurationMs_ = 0;
  int Steps_ = 0;
  int Step_ = 0;
  bool Running_ = false;
};
