#pragma once
// The cleaned edge-scan contour as a workpiece contour.

#include <vector>

#include "common/math/geometry.h"

struct TEScan;

// The points of the cleaned contour in micrometres from the scanned region's left-top corner,
// and the offset that brings the contour's own left-top corner to the zero point (minus its
// smallest X and Y, 1/16 micrometre). True when more than 2 points were made; nothing without a
// cleaned contour of at least 3 points.
bool BuildEScanContourPoints(const TEScan& e, std::vector<Txy>& points, Txy& offset);
