#pragma once
// The 3D view's camera as a toolpath block keeps it: the distance, the two offsets and the
// orientation, so that a resumed job shows its toolpath as it was watched.

#include "document/layers/undo_slot.h"
#include "link/work_state/work_state.h"

// The camera's values into the block.
void PutPathCamera(TMillPathInfo& m, const TCamera3D& camera);
// The 3D view's camera into the block; false, the block unchanged, without a 3D view.
bool TakeViewCamera(TMillPathInfo& m);
// The block holds a camera: its orientation is not all zeros, which no camera has (a block
// saved without a 3D view keeps zeros).
bool HasPathCamera(const TMillPathInfo& m);
// The block's camera: every value of a camera is kept in the block.
TCamera3D PathCamera(const TMillPathInfo& m);
