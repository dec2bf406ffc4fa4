/*
 * Works out what a transform does to directions and to the plane of an arc. The constructor of
 * TSlotMatrix restates the transform by drive slot, and PlaceArc reads from its columns where the
 * arc's two axes go, and from those whether the arc stays round, in which plane, which way it
 * turns and at what scale.
 */
#include "toolpath/transform/arc_place.h"

#include <cmath>

#include "toolpath/gcode/gcode_number.h"

namespace {

// Far below a micrometre over the largest reach of a program, far above rounding noise.
constexpr double kPlaceTiny = 1e-9;

bool PlaceNear(double a, double b) { return std::fabs(a - b) <= kPlaceTiny * (1 + std::fabs(b)); }

}  // namespace

// A shift leaves the identity here: it moves points but not the offsets this matrix is applied to.
TSlotMatrix::TSlotMatrix(const TTransform& t, const TDriveSlots& slots) {
  double axis[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  if (t.Kind == TRANSFORM_ROTATE) {
    axis[0][0] = t.Cos;
    axis[0][1] = -t.Sin;
    axis[1][0] = t.Sin;
    axis[1][1] = t.Cos;
  } else if (t.Kind == TRANSFORM_RESIZE) {
    axis[0][0] = t.ScaleX;
    axis[1][1] = t.ScaleY;
  }
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) M[slots.OfAxis[i]][slots.OfAxis[j]] = axis[i][j];
  }
}

void TSlotMatrix::Apply(const int64_t in[3], int64_t out[3]) const {
  for (int i = 0; i < 3; ++i) {
    double v = 0;
    for (int j = 0; j < 3; ++j) v += M[i][j] * static_cast<double>(in[j]);
    out[i] = RoundHalfAway(v);
  }
}

void PlaneSlotsOf(int plane, int& a, int& b) {
  a = plane == 19 ? 1 : 0;
  b = plane == 17 ? 1 : 2;
}

TArcPlace PlaceArc(const TSlotMatrix& m, int plane) {
  int a, b;
  PlaneSlotsOf(plane, a, b);
  // Where the plane's two unit axes go.
  const double u[3] = {m.M[0][a], m.M[1][a], m.M[2][a]};
  const double v[3] = {m.M[0][b], m.M[1][b], m.M[2][b]};
  TArcPlace place;
  const double lenU = std::hypot(u[0], u[1], u[2]), lenV = std::hypot(v[0], v[1], v[2]);
  const double dot = u[0] * v[0] + u[1] * v[1] + u[2] * v[2];
  // A circle survives only if both axes keep equal length and stay at right angles; scales 2 and 1
  // in plane 17 fail on length.
  if (!PlaceNear(lenU, lenV) || !PlaceNear(dot / (lenU * lenV) + 1, 1)) return place;
  // The slot both axes leave alone is the new plane's normal.
  for (int normal = 0; normal < 3; ++normal) {
    // After a 30 degree turn of an XZ arc, each slot is touched by one of the axes, so none
    // qualifies and Round stays false.
    if (std::fabs(u[normal]) > kPlaceTiny * lenU || std::fabs(v[normal]) > kPlaceTiny * lenV)
      continue;
    place.Round = true;
    place.Plane = normal == 2 ? 17 : normal == 1 ? 18 : 19;
    int na, nb;
    PlaneSlotsOf(place.Plane, na, nb);
    // The sign of the cross product tells whether the plane was turned over: a mirror with ScaleX
    // = -1 in plane 17 gives -1, so G2 and G3 swap.
    place.Reversed = u[na] * v[nb] - u[nb] * v[na] < 0;
    place.Scale = lenU;
    return place;
  }
  return place;
}
