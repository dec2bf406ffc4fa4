/*
 * Sharpens the relief during a move: Plan resets the smallest cell, and Drawn halves it after
 * quick frames: 8, 4, 2, 1.
 */
#include "views/surface_3d/relief_detail.h"

void TReliefDetail::Plan(bool moving, int32_t baseCell, TReliefMeshPass& pass) {
  if (moving && (Restart || !WasMoving)) {
    MinCell = baseCell;
    Restart = false;
  }
  WasMoving = moving;
  LastCoarse = moving;
  pass.Coarse = moving;
  pass.CoarseMinCell = MinCell;
}

void TReliefDetail::Drawn(int64_t ms) {
  if (LastCoarse && ms < kReliefQuickFrameMs && MinCell > 1) MinCell /= 2;
}
