#pragma once
// What a vector layer keeps of how its toolpath was last shown: the listing's top line and
// cursor row, the selected line range and the 3D view's camera. It is saved when another layer
// takes the views and restored when the layer's toolpath is shown again.

#include <cstdint>

#include "document/layers/undo_slot.h"

struct TVecView {
  int32_t Top = 0, Cursor = 0;
  int32_t SelBegin = -1, SelEnd = -1;  // -1/-1: no range
  TCamera3D Camera;
};

// The two orientations are equal within 0.0001 in every component.
bool QuatEqual(const std::array<double, 4>& a, const std::array<double, 4>& b);
