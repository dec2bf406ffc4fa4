#pragma once
// The extent of a drawing's records in micrometres: end points, the axis points an arc passes
// (its leftmost, rightmost, lowest and highest) and every point of a polyline's segments.

#include <climits>
#include <cstdint>

#include "document/drawing/dxf_records.h"

struct TDxfBounds {
  int32_t MinX = INT_MAX, MinY = INT_MAX;
  int32_t MaxX = -INT_MAX, MaxY = -INT_MAX;

  bool IsEmpty() const { return MinX > MaxX || MinY > MaxY; }
  int64_t Width() const { return int64_t{MaxX} - MinX; }
  int64_t Height() const { return int64_t{MaxY} - MinY; }
  void Extend(int32_t x, int32_t y);
  void Shift(int32_t dx, int32_t dy);
};

// Widens the bounds by the record.
void AddDxfBounds(TDxfBounds& bounds, const TDxf& record);
