#pragma once
// "Merge layers": the selected layers and the current one become the current layer, in one
// undo step. Raster layers are drawn into one picture in the current layer's step, each cell
// keeping the largest value laid on it; vector layers' drawings are joined into the current
// layer's drawing. Nothing moves on the workpiece.

#include <cstdint>
#include <cstdio>
#include <vector>

struct TPointF;

// Merges the selected layers into the current one (engraving layout view only, some other
// layer selected). Raster with vector layers (657) or a repeat pass in the selection (663) is
// refused with its message and changes nothing. 1 when merged, else 0.
int MergeLyrs();

// Writes, for each slot whose path has more than one point, its points moved by the origin
// (origin given: the layer's position less its bounds and the origin, as float x and y) or its
// point types (no origin). 0 at the first failed write.
int WriteMergedVecPart(const TPointF* origin, std::FILE* file, const std::vector<int>& slots);
