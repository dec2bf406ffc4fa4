#pragma once
// Where a transform of the XY plane takes an arc: an arc in the XZ or YZ plane turned by a
// quarter turn lies in the other of the two, a mirror reverses the arcs whose plane it turns
// over, and a resize keeps an arc round only where it scales the arc's two axes alike.

#include <cstdint>

#include "toolpath/gcode/drive_slots.h"
#include "toolpath/transform/transform_kind.h"

// The arc's place after the transform; planes and slots in drive-slot terms as the reader's
// state holds them (17: slots 0 and 1, 18: slots 0 and 2, 19: slots 1 and 2).
struct TArcPlace {
  bool Round = false;  // still an arc in one of the three planes
  int Plane = 17;
  bool Reversed = false;  // G2 becomes G3 and G3 becomes G2
  double Scale = 1;       // of its radius
};

// The transform's linear part in drive-slot terms: Z (its slot) is never changed.
struct TSlotMatrix {
  double M[3][3] = {};
  TSlotMatrix(const TTransform& t, const TDriveSlots& slots);
  // The offset (by slot) turned or scaled, rounded half away from zero.
  void Apply(const int64_t in[3], int64_t out[3]) const;
};

// The two slots of a plane, in the order its arcs turn counter-clockwise from the first to the
// second.
void PlaneSlotsOf(int plane, int& a, int& b);

TArcPlace PlaceArc(const TSlotMatrix& m, int plane);
