#pragma once
// The drawing records a pasted metafile is turned into, as a drawing import makes them:
// single lines and polylines whose vertices say how the figure reaches them. They stand in for
// the DXF reader's records until it is built (docs/stand-ins.md).

#include <array>
#include <climits>
#include <cstdint>
#include <vector>

// Vertex kinds of a typed polyline.
constexpr int32_t DXF_VX_MOVE = INT_MAX;  // starts the figure
constexpr int32_t DXF_VX_LINE = 1;        // a straight segment ends here
constexpr int32_t DXF_VX_CURVE = 2;       // one of the three points of a cubic Bezier segment
constexpr double DXF_NO_BULGE = 1e10;

// Record kinds.
constexpr int DXF_LINE = 1;
constexpr int DXF_POLYLINE = 1000;
// Connectors the path writer puts between records: a rapid move, a short join at depth.
constexpr int DXF_CONNECT_RAPID = 0;
constexpr int DXF_CONNECT_JOIN = -1;

struct TDxfVx {
  int32_t X = 0, Y = 0;
  int32_t Kind = DXF_VX_LINE;
  int32_t Spare = 0;
  double Bulge = DXF_NO_BULGE;
};

struct TDxf {
  int Kind = DXF_LINE;
  std::array<int32_t, 2> First{}, Last{};
  // The colour index while reading; the colour itself once the paste has looked it up.
  int32_t Colour = -1;
  std::vector<TDxfVx> Vertices;  // polylines only
};

// The 16 points of an ellipse about (cx, cy) with radii a (x) and b (y): four cubic Bezier
// segments of four points each, running clockwise from the top, handle factor 4/3 tan(pi/8).
std::array<std::array<double, 2>, 16> CircleToBeziers(double cx, double cy, double a, double b);
