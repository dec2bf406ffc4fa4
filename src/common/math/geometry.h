#pragma once
// Plane and space geometry shared by the editors and the material panels.

#include <cstdint>

#include "common/math/rect.h"

// A point of two 32-bit integers.
struct Txy {
  int32_t x = 0, y = 0;
  bool operator==(const Txy&) const = default;
};

// A point of two 32-bit floats, as drawing paths hold them.
struct TPointF {
  float x = 0, y = 0;
  bool operator==(const TPointF&) const = default;
};

// The line a·x + b·y + c = 0.
struct TLine {
  double a = 0, b = 0, c = 0;
};

struct TPoint3d {
  double x = 0, y = 0, z = 0;
};

// The direction of (dx, dy) in [0, 2π): 0 along +x, π/2 along +y; in degrees with the flag.
// False, with the angle 0, for (0, 0).
bool GetVectorAngle(int32_t dx, int32_t dy, double& angle, bool degrees);

// The direction of (x, y) in [0, 2π], from the cosine where |y| >= |x| and from the sine
// elsewhere; a negative length is computed. A zero length gives 0.
double VectorAngle(double x, double y, double length);

// Degrees brought into [0, 360).
double NormalizeAngle360(double degrees);

// The crossing of the segments a-b and c-d. Lines within 0.0001 of parallel (as the
// determinant of their directions tells) never cross, even where the segments overlap, and leave
// p as it was. Otherwise p gets the crossing of the two lines, rounded half away from zero, and
// the result says whether that rounded point lies within the boxes of both segments, bounds
// included; so segments that share an end point cross there.
bool SegIntersect(const Txy& a, const Txy& b, const Txy& c, const Txy& d, Txy& p);

// The x of the line at y; false, x untouched, for a line within 0.0001 of horizontal (|a|).
bool LineXAtY(const TLine& line, double y, double& x);
// The y of the line at x; false, y untouched, for a line within 0.0001 of vertical (|b|).
bool LineYAtX(const TLine& line, double x, double& y);
// The crossing of two lines, rounded half away from zero; false, p untouched, when the
// determinant of their coefficients is within 0.0001 of 0 (parallel or the same line).
bool LineCross(const TLine& l1, const TLine& l2, Txy& p);

// SegIntersect in floats: p is the lines' crossing unrounded, and the box tests take the float
// coordinates, bounds included.
bool SegIntersectF(const TPointF& a, const TPointF& b, const TPointF& c, const TPointF& d,
                   TPointF& p);

// The part of the segment a-b inside the rectangle, into first and second; false when nothing
// is left. Inside means strictly within the edges: a segment lying on an edge is outside. The
// crossings with the edges are taken in integers, in the order left, right, top, bottom; with a
// single crossing the end that lies inside is the other end of the part.
bool ClipSegToRect(const Txy& a, const Txy& b, const TRect& r, Txy& first, Txy& second);

// Distance from the point to the segment a-b: to the foot of the perpendicular when it lies
// within the segment's box, else to the nearer end; to a when the segment is shorter than 0.01.
double DistPointToSegment3D(const TPoint3d& p, const TPoint3d& a, const TPoint3d& b);

// The next grid value from value in the chosen direction. The grid step is a with useA, else
// b; the value is rounded to the nearest multiple, and when that lies no more than half the
// smaller step beyond the value in the direction (or behind it), one more step is taken. A
// step below 0.00001 leaves the value as it is.
double SnapToGrid(double a, bool useA, bool upward, double value, double b);
