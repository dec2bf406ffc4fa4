#pragma once
// The drawing records a DXF drawing or a pasted metafile is read into: lines, arcs and
// polylines in micrometres, y up, which the writer turns into G-code or a vector path.

#include <array>
#include <climits>
#include <cstdint>
#include <vector>

// Record kinds.
constexpr int32_t DXF_CONNECT_RAPID = 0;  // a rapid connector with lift and plunge
constexpr int32_t DXF_LINE = 1;
constexpr int32_t DXF_ARC_CW = 2;
constexpr int32_t DXF_ARC_CCW = 3;
constexpr int32_t DXF_POLYLINE = 1000;

// Record flags.
constexpr int32_t DXF_F_HALF_CIRCLE = 0x1;
constexpr int32_t DXF_F_FROM_SPLINE = 0x2;
constexpr int32_t DXF_F_BEZIER = 0x4;
constexpr int32_t DXF_F_TYPED_POINTS = 0x8;
constexpr int32_t DXF_F_SHARED_ENDS = 0x100;
constexpr int32_t DXF_F_REVERSED = 0x200;

constexpr int32_t DXF_NO_RADIUS = INT_MAX;
constexpr double DXF_NO_BULGE = 1e10;

// Point types held in a vertex's radius field in a typed-point list.
constexpr int32_t DXF_VX_MOVE = INT_MAX;  // starts the figure
constexpr int32_t DXF_VX_LINE = 1;        // a straight segment ends here
constexpr int32_t DXF_VX_CURVE = 2;       // one of the three points of a cubic Bezier segment

struct TDxfVx {
  int32_t X = 0, Y = 0;
  // The radius of the arc to the next vertex (negative past 180 degrees), DXF_NO_RADIUS when
  // that segment is straight; in a typed-point list the point type.
  int32_t Radius = DXF_NO_RADIUS;
  int32_t Spare = 0;
  double Bulge = DXF_NO_BULGE;
};

struct TDxf {
  int32_t Kind = DXF_LINE;
  int32_t Flags = 0;
  std::array<int32_t, 2> First{INT_MAX, INT_MAX}, Last{INT_MAX, INT_MAX};
  int32_t Radius = DXF_NO_RADIUS;  // negative for an arc of more than 180 degrees
  int32_t Colour = -1;             // DXF colour number, or the pasted colour's index
  std::vector<TDxfVx> Vertices;    // kind DXF_POLYLINE only

  void Init(int32_t kind);
  bool IsReversed() const { return (Flags & DXF_F_REVERSED) != 0; }
  std::array<int32_t, 2> Entry() const { return IsReversed() ? Last : First; }
  std::array<int32_t, 2> Exit() const { return IsReversed() ? First : Last; }
  // The arc direction as the record is run: clockwise and counter-clockwise swap when reversed.
  int32_t GetArcKind() const;
  void Shift(int32_t dx, int32_t dy);
  // Segment i of a polyline (vertex i to vertex i + 1) as a line or arc record.
  TDxf GetSegment(size_t i) const;
};

// Takes the record at from out and puts it back at to, the others closing up behind it.
void MoveDxfEntity(std::vector<TDxf>& records, size_t from, size_t to);

// The 16 points of an ellipse about (cx, cy) with radii a (x) and b (y): four cubic Bezier
// segments of four points each, running clockwise from the top, handle factor 4/3 tan(pi/8).
std::array<std::array<double, 2>, 16> CircleToBeziers(double cx, double cy, double a, double b);
