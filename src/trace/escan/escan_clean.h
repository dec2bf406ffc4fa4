#pragma once
// The cleaning of an edge scan's records into one closed outline without crossings: repeated
// points are switched off, the polygon through the rest is drawn on a byte map of 200
// micrometre cells, its outside is filled from the map's corner, and the outer boundary of what
// remains is walked; the records lying on that boundary, in the walk's order, are the outline.

#include <vector>

#include "common/math/rect.h"
#include "trace/escan/escan_point.h"

struct TEScanClean {
  std::vector<int> Order;  // empty unless the cleaning succeeded
  int NOrder = 0;
  int NOff = 0;      // records switched off, before or by the cleaning
  int NRemoved = 0;  // of them, those removed as repeated points
};

// Codes of TraceEScanContour.
enum : int {
  ESC_OK = 0,
  ESC_FEW_RECORDS = 1,
  ESC_FEW_LEFT = 2,
  ESC_NO_POLYGON = 3,
  ESC_EMPTY_MAP = 4,
  ESC_NO_START = 5,
  ESC_WALK_FAILED = 6,
  ESC_SHORT_BOUNDARY = 7,
  ESC_ORDER_FULL = 8,
  ESC_NO_RECORD = 9,
  ESC_FEW_ORDERED = 10
};

// rect: the box of the scan circles (scan steps); dist: the duplicate distance (scan steps);
// scaleX, scaleY: map cells per scan step. The records get OFF, CLS and bit 3 (REF, "ordered")
// as the cleaning decides. Contour points anywhere, even far outside their circles, are safe:
// the map takes them in when it can, else they are switched off.
int TraceEScanContour(const TRect& rect, double dist, double scaleX, double scaleY,
                      TEScanPt* records, int n, TEScanClean& out);
