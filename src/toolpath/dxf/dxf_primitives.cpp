/*
 * Each Finish function checks its groups, converts to micrometres, drops what is too small for the
 * motor steps and appends its records. A false result therefore has two meanings: err set for a
 * missing group, or err left as it was for a dropped shape. Lines, circles and arcs build their
 * records here, while an ellipse becomes a Bezier list that FinishPolyline completes.
 */
#include "toolpath/dxf/dxf_primitives.h"

#include <cmath>
#include <cstdlib>
#include <numbers>

#include "common/math/geometry.h"
#include "toolpath/dxf/dxf_polyline.h"
#include "toolpath/model/toolpath.h"

namespace {

int32_t DxfColour(const TDxfEntity& e) { return e.Colour < 0 ? 0 : e.Colour; }

// Both axes must fall short for a shape to be dropped; one full step in either keeps it. The
// differences are 64-bit because two int32 coordinates can lie further apart than int32 holds.
bool DxfShorterThanStep(int64_t dx, int64_t dy, const TDxfReadSettings& s) {
  return std::llabs(dx) < s.StepX && std::llabs(dy) < s.StepY;
}

// The centre X and Y must be there; code 10 otherwise.
bool HasDxfCentre(const TDxfEntity& e, int& err) {
  if (e.X == DXF_ABSENT) {
    SetDxfError(err, GERR_NO_PARAM, FormatDxfMissingParam("10", e.Name));
    return false;
  }
  if (e.Y == DXF_ABSENT) {
    SetDxfError(err, GERR_NO_PARAM, "20");
    return false;
  }
  return true;
}

bool DxfRequired(double value, const char* group, int& err) {
  if (value != DXF_ABSENT) return true;
  SetDxfError(err, GERR_NO_PARAM, group);
  return false;
}

}  // namespace

bool FinishLine(TDxfEntity& e, const TDxfReadSettings& s, std::vector<TDxf>& records, int& err) {
  // The checks stop at the first missing group, so err and its detail describe that one.
  if (!HasDxfCentre(e, err) || !DxfRequired(e.X2, "11", err) || !DxfRequired(e.Y2, "21", err)) return false;
  const int32_t x = DxfToMicrons(e.X, s.Inches), y = DxfToMicrons(e.Y, s.Inches);
  const int32_t x2 = DxfToMicrons(e.X2, s.Inches), y2 = DxfToMicrons(e.Y2, s.Inches);
  if (DxfShorterThanStep(int64_t{x2} - x, int64_t{y2} - y, s)) return false;
  TDxf r;
  r.Init(DXF_LINE);
  r.First = {x, y};
  r.Last = {x2, y2};
  r.Colour = DxfColour(e);
  records.push_back(std::move(r));
  return true;
}

bool FinishCircle(TDxfEntity& e, const TDxfReadSettings& s, std::vector<TDxf>& records, int& err) {
  if (!HasDxfCentre(e, err) || !DxfRequired(e.Radius, "40", err)) return false;
  // Mirroring a circle only moves its centre; the halves below still run counter-clockwise.
  const double cx = e.MirrorX ? -e.X : e.X;
  const int32_t x = DxfToMicrons(cx, s.Inches), y = DxfToMicrons(e.Y, s.Inches);
  const int32_t r = DxfToMicrons(e.Radius, s.Inches);
  // The test is on the diameter, doubled in 64 bits to avoid overflow.
  if (2 * int64_t{r} < s.StepX) return false;
  // A centre near the limit plus the radius could leave the int32 range, so both end points are
  // clamped.
  const int32_t right = static_cast<int32_t>(std::clamp<int64_t>(int64_t{x} + r, -INT_MAX + 1, INT_MAX - 1));
  const int32_t left = static_cast<int32_t>(std::clamp<int64_t>(int64_t{x} - r, -INT_MAX + 1, INT_MAX - 1));
  // With centre 0,0 and radius 1000 the first half runs over the top from 1000,0 to -1000,0 and
  // the second returns underneath. Both use the same two points, so the circle closes exactly. The
  // radius stays positive and the flag marks the halves.
  for (int half = 0; half < 2; ++half) {
    TDxf c;
    c.Init(DXF_ARC_CCW);
    c.Flags = DXF_F_HALF_CIRCLE;
    c.First = {half ? left : right, y};
    c.Last = {half ? right : left, y};
    c.Radius = r;
    c.Colour = DxfColour(e);
    records.push_back(std::move(c));
  }
  return true;
}

bool FinishArc(TDxfEntity& e, const TDxfReadSettings& s, std::vector<TDxf>& records, int& err) {
  if (!HasDxfCentre(e, err)) return false;
  if (e.Radius == DXF_ABSENT) {
    SetDxfError(err, GERR_NO_PARAM, FormatDxfMissingParam("40", "ARC"));
    return false;
  }
  if (!DxfRequired(e.Angle0, "50", err) || !DxfRequired(e.Angle1, "51", err)) return false;
  double cx = e.X, a0 = e.Angle0, a1 = e.Angle1;
  if (e.MirrorX) {
    // Seen from below the arc runs the other way: its ends swap and mirror.
    cx = -cx;
    // Negating X turns an angle a into 180 - a, so an arc from 0 to 90 becomes one from 90 to 180.
    a0 = 180 - e.Angle1;
    a1 = 180 - e.Angle0;
  }
  a0 = NormalizeAngle360(a0);
  a1 = NormalizeAngle360(a1);
  // Makes the end angle no less than the start: 350 to 10 becomes 350 to 370, a sweep of 20
  // degrees.
  if (a0 > a1) a1 += 360;
  const double rad = std::numbers::pi / 180;
  const int32_t x0 = DxfToMicrons(cx + e.Radius * std::cos(a0 * rad), s.Inches);
  const int32_t y0 = DxfToMicrons(e.Y + e.Radius * std::sin(a0 * rad), s.Inches);
  const int32_t x1 = DxfToMicrons(cx + e.Radius * std::cos(a1 * rad), s.Inches);
  const int32_t y1 = DxfToMicrons(e.Y + e.Radius * std::sin(a1 * rad), s.Inches);
  const int64_t dx = int64_t{x1} - x0, dy = int64_t{y1} - y0;
  if (DxfShorterThanStep(dx, dy, s)) return false;
  int64_t r = DxfToMicrons(e.Radius, s.Inches);
  const auto half =
      static_cast<int64_t>(std::hypot(static_cast<double>(dx), static_cast<double>(dy)) / 2);
  // The ends and the radius are rounded separately, so the chord can come out longer than the
  // diameter. No circle would then pass through both ends, and the radius is raised to half the
  // chord.
  if (r < half) r = std::min<int64_t>(half, INT_MAX - 1);
  // The sign is set last because the comparison with half the chord needs the positive radius. An
  // arc of 10 mm from 0 to 270 degrees ends with -10000.
  if (NormalizeAngle360(a1 - a0) >= 180) r = -r;
  TDxf arc;
  arc.Init(DXF_ARC_CCW);
  arc.First = {x0, y0};
  arc.Last = {x1, y1};
  arc.Radius = static_cast<int32_t>(r);
  arc.Colour = DxfColour(e);
  records.push_back(std::move(arc));
  return true;
}

bool FinishEllipse(TDxfEntity& e, const TDxfReadSettings& s, std::vector<TDxf>& records,
                   int& err) {
  if (!HasDxfCentre(e, err) || !DxfRequired(e.X2, "11", err) || !DxfRequired(e.Y2, "21", err) ||
      !DxfRequired(e.Radius, "40", err))
    return false;
  // X2 and Y2 are the end of the major axis relative to the centre, not a point of the drawing, so
  // their size alone decides whether the ellipse is dropped.
  const int32_t ax = DxfToMicrons(e.X2, s.Inches), ay = DxfToMicrons(e.Y2, s.Inches);
  if (DxfShorterThanStep(ax, ay, s)) return false;
  const double length = std::hypot(e.X2, e.Y2);
  const double theta = std::atan2(e.Y2, e.X2);
  const double c = std::cos(theta), sn = std::sin(theta);
  e.Vertices.clear();
  // The curve is built around the origin with its major axis along X, then turned by theta and
  // moved to the centre. With an axis end of 0,10 and a ratio of 0.5 the half axes are 10 and 5,
  // and the point 10,0 lands 10 above the centre.
  for (const auto& p : CircleToBeziers(0, 0, length, e.Radius * length)) {
    TDxfVx v;
    v.X = DxfToMicrons(e.X + p[0] * c - p[1] * sn, s.Inches);
    v.Y = DxfToMicrons(e.Y + p[0] * sn + p[1] * c, s.Inches);
    e.Vertices.push_back(v);
  }
  e.HasList = true;
  // A count above zero makes FinishPolyline mark the record as Bezier and skip the closing vertex
  // and the bulge radii.
  e.NBeziers = 4;
  return FinishPolyline(e, records);
}
