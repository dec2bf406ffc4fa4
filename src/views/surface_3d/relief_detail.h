#pragma once
// How fine the relief pane draws its surface: while the camera moves, coarse cells from the base
// cell size, the smallest lowered by half after each coarse frame drawn in under 20 ms; at rest
// the finest cells the detail option allows, a pass a press on the pane may end.

#include <cstdint>

#include "views/surface_3d/relief_mesh.h"

// A coarse frame quicker than this lets the next one draw finer.
inline constexpr int64_t kReliefQuickFrameMs = 20;

class TReliefDetail {
 public:
  // The coarse part of a frame's pass: coarse while moving, from baseCell when a move begins or
  // the scene was invalidated since the last coarse frame.
  void Plan(bool moving, int32_t baseCell, TReliefMeshPass& pass);
  // The frame planned last took ms to draw.
  void Drawn(int64_t ms);
  // The scene changed: the next move starts again from the base cell size.
  void Invalidate() { Restart = true; }
  int32_t CoarseMinCell() const { return MinCell; }

 private:
  bool Restart = true;
  bool WasMoving = false;
  bool LastCoarse = false;
  int32_t MinCell = 1;
};
