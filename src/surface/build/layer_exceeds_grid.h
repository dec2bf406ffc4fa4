#pragma once
// Whether a layer's picture lies wholly beside the scan grid, so that the 2D view has nothing of
// the scanned surface to draw over it.

class TLayer;

// 1 when the layer's rectangle (its place, and its picture's pixels at the current layer's
// pixel size, none unless the current layer is a used raster layer) lies wholly outside the grid
// rectangle: at or right of its right edge, at or below its bottom, ending at or left of its
// left edge or at or above its top. 0 otherwise, and without an open grid.
int LayerExceedsScanGrid(const TLayer& layer);
