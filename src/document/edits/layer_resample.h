#pragma once
// A raster layer's picture, and its mask picture, resampled to a new size inside a picture
// operation, as the image size and the step change need it.

// Resamples the used raster layer's picture and mask picture to newWidth x newHeight pixels
// and commits them as part of the undo step begun; the work region over the picture is scaled
// with it. The position is left to the caller. Nothing is written for the size the picture has
// (1). cancel: null for no Escape polling, else cleared first and set when Escape stopped it.
// 0 for any other layer, a size outside 1..30000, or a failure (no working file left).
int ResampleLayer(int newWidth, int newHeight, int slot, bool* cancel);
