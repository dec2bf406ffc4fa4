#pragma once
// Whether the scan has come back to where its contour began.

#include "trace/escan/escan_point.h"

// 1 when p's distance from the segment a-b, rounded, is at most r (single precision): to the
// foot of the perpendicular when it lies within the segment's box, else to the nearer end; to a
// when the segment is shorter than 0.01.
int PointNearSegment(int r, const Txy& a, const Txy& b, const Txy& p);

// 1 when the last record in use lies within r of one of the first 20 segments of the contour
// (records switched off are passed over), counting only segments that end at least 11
// records before it.
int IsContourClosed(const TEScanPt* records, int n, int r);
