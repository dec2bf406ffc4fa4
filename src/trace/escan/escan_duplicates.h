#pragma once
// Records whose contour points repeat an earlier one.

#include "trace/escan/escan_point.h"

// Every record in use whose contour point lies within dist (scan steps) of an earlier record
// still in use is switched off (OFF and CLS), the records taken in their order; the number
// switched off. The points are sorted into cells of dist, so that only the records of the
// neighbouring cells are compared, not every pair.
int SwitchOffDuplicates(TEScanPt* records, int n, double dist);
