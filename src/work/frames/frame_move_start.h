#pragma once
// The Frames panel's "Move start" trace (TR_MOVE): the move the machine makes to the start of
// the current layer's work in the workpiece layout, from where the work of the layer before it
// ends, built without moving.

// The choice may be offered: engraving in the workpiece layout without a 3D view, with layers,
// and the raster trace ready or vector frames built.
bool IsMoveStartAvailable();

// Builds the TR_MOVE list; false when the move cannot be built or has no frames.
bool BuildMoveStartTrace();
