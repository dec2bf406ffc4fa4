#pragma once
// "Crop selection": keeps only what lies inside the work region, in one undo step. A region
// in the current layer's pixels crops that layer, which keeps its position; a region on the
// workpiece of a layout crops the chosen layers, each moved by what was cut off its left and
// top, blacks out the raster layers it misses and empties the drawings outside it
// (crop_region_rule.h).

// 1 when cropped, or when nothing was chosen to crop; 0 when there is nothing to crop (no real
// layer, an empty region, a region of another layer or off the picture), a member is locked
// (427), the choice is cancelled, or the crop failed or was cancelled by Escape (cancel set)
// and was rolled back. A drawing the region crosses stops it too, the status bar telling that
// cutting paths is not available yet.
int CropSelection(bool* cancel);
