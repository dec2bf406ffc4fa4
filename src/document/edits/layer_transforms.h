#pragma once
// Mirrors and quarter turns of one layer inside a picture operation: its picture and mask
// picture, or its drawing, changed and committed as part of the undo step begun. The layer's
// position is left to the caller. The work region over a raster layer's picture turns with it.
// cancel: null for no Escape polling, else cleared first and set when Escape stopped a writer.
// 1 done; 0 for a layer that is not used, a repeat pass, a vector layer without a drawing, or
// a step that failed or was cancelled (no working file is left then).

// Mirrors the layer left to right.
int FlipLayerH(int slot, bool* cancel);
// Mirrors the layer top to bottom, or with rotate180 turns it by half a turn.
int FlipLayerV(bool rotate180, int slot, bool* cancel);
// Turns the layer by a quarter, counter-clockwise on the screen with ccw, else clockwise; its
// width and height change places.
int RotateLayer90(bool ccw, int slot, bool* cancel);
