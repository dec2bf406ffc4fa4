#pragma once
// A drawing's polylines as the points of a workpiece contour.

#include <vector>

#include "common/math/geometry.h"
#include "document/drawing/dxf_records.h"

// Appends the vertices of every record in order: a polyline in its own direction from the
// first to the last, a reversed one every vertex from the last to the first. 0, or 13 (only
// polylines allowed) at the first record that is no polyline.
int DxfToContour(const std::vector<TDxf>& records, std::vector<Txy>& contour);
