#pragma once
// Completing a polyline entity into one record: the closing vertex, the arcs of bulged
// segments, the vertex list moved into the record.

#include <cstdint>
#include <vector>

#include "document/drawing/dxf_records.h"
#include "toolpath/dxf/dxf_entity.h"

// The radius of the arc of bulge b over the chord from a to b (micrometres): negative past 180
// degrees; DXF_NO_RADIUS when the segment is straight (|b| at most 1e-4, no bulge, a zero
// chord or a radius beyond the int32 range).
int32_t BulgeRadius(const TDxfVx& from, const TDxfVx& to, double bulge);

// Makes the entity's vertex list one record (kind 1000) of its colour (0 when it has none):
// a closed polyline ends on its first vertex again, bulges become radii (not for splines and
// Bezier lists). Fewer than 2 vertices make nothing. True when a record was added. The entity's
// list is left empty.
bool FinishPolyline(TDxfEntity& e, std::vector<TDxf>& records);
