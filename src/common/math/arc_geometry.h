#pragma once
// Plane geometry of arcs: the centre of an arc given by its radius, and the angle of a vector.
// Both the G-code reader and the drawing writer place arcs by them.

#include <cstdint>

// motion 2 or 3; start, end and centre in micrometres. r may change (a chord longer than the
// diameter takes half the chord as radius).
void ArcCentreFromRadius(int motion, const int32_t start[2], const int32_t end[2], int32_t& r,
                         int32_t centre[2]);
// The angle of (dx, dy) in 0 .. 2 pi.
double VecAngle2Pi(double dx, double dy);
