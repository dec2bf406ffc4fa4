#pragma once
// Whether a layout's workpiece record can be applied: every value within its range.

#include "document/layouts/layout_records.h"

// 1 when, in this order, the shape, zero-point kind, workpiece size, zero point, contour
// offset, Photoshop contour corner, Photoshop size and step, current layer and selection layer
// are in range; the selection mask is below 2^n or all ones, n the layout's layer-record count;
// the locked mask has only layer bits (it is kept by slot); the selection rectangle is all zero
// or in range with left <= right and top <= bottom; the zoom lies within the view's zoom range
// and the scroll position is not negative. Else 0.
int CheckWorkpieceRecord(const TLayoutWorkpiece& rec, int n);
