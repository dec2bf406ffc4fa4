#pragma once
// The records of a drawing put in the order a short tool travel takes them: from the workpiece
// zero, always on to the nearest end of a record not yet taken.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "document/drawing/dxf_records.h"

// Orders records start .. start + count - 1 in place. From the point P, starting at (0, 0),
// the record taken next is the first one (in the present order) with an end within tolerance
// micrometres of P; without one, the record whose entry or exit point lies nearest to P, the
// first of equals, its entry before its exit. A record taken at its exit point has its
// reversed flag toggled; P moves on to the exit point of the record taken. 0, or 12 when the
// user pressed Esc: the records taken so far then lead, the others follow in their order.
int SortDxfEntities(std::vector<TDxf>& records, size_t start, size_t count, int32_t tolerance);
