#pragma once
// The relief grid's mask as the relief mode renders through it: taken from the open relief
// before each render, so that the view never reads the mask of a relief that has closed.

// Points gScreenBufs.ReliefMask at the open relief's mask, or at none.
void SyncReliefMaskView();
