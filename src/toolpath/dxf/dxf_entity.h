#pragma once
// The DXF entity being read: its type, the group values it brought in drawing units, the
// vertex list of a polyline under construction and a spline's degree, knots and control
// points; and the conversion of drawing units into micrometres.

#include <array>
#include <climits>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "document/drawing/dxf_records.h"

// A group value not given.
constexpr double DXF_ABSENT = 1e10;
// The largest magnitude a coordinate, radius, angle or bulge may have.
constexpr double DXF_MAX_VALUE = 1e6;
// The highest spline degree read.
constexpr int DXF_MAX_DEGREE = 5;

enum class TDxfType : int8_t { None, Line, Circle, Ellipse, Arc, Vertex, LwPolyline, Spline, Polyline };

struct TDxfEntity {
  TDxfType Type = TDxfType::None;
  std::string_view Name;  // as the file spells it; points into the file's buffer
  // Groups 10, 20, 11, 21, 50, 51, 40 (radius or axis ratio), 42 (bulge); DXF_ABSENT when not given.
  double X = DXF_ABSENT, Y = DXF_ABSENT, X2 = DXF_ABSENT, Y2 = DXF_ABSENT;
  double Angle0 = DXF_ABSENT, Angle1 = DXF_ABSENT, Radius = DXF_ABSENT, Bulge = DXF_ABSENT;
  // An ellipse's start and end parameters (41, 42), a whole turn when not given.
  double Param0 = 0, Param1 = 6.283185307179586;
  int32_t Colour = -1;     // group 62, -1 when not given
  int32_t Flags = 0;       // group 70 of a polyline or spline
  int32_t VertexFlags = 0; // group 70 of a VERTEX
  int32_t Count = 0;       // group 90 of an LWPOLYLINE
  bool PaperSpace = false; // group 67 is 1
  // The extrusion direction (210, 220, 230).
  double ExtrusionX = 0, ExtrusionY = 0, ExtrusionZ = 1;

  // The polyline under construction.
  bool HasList = false;
  std::vector<TDxfVx> Vertices;
  bool MirrorX = false;       // the polyline lies in the plane seen from below: x negated
  bool SkipPolyline = false;  // the POLYLINE is left out, and so are its VERTEXes

  // Spline: degree (71, INT_MAX when not given), counts of control points (73) and knots (72)
  // with how many came, fit points (11), the least and greatest weight (41).
  int32_t Degree = INT_MAX;
  int32_t NControls = 0, ControlsGiven = 0, NKnots = 0, KnotsGiven = 0, NFitPoints = 0;
  double WeightMin = DXF_ABSENT, WeightMax = -DXF_ABSENT;
  std::vector<std::array<double, 2>> Controls;  // DXF_ABSENT until given
  std::vector<double> Knots;
  // Bezier segments held in the vertex list, four points each.
  int32_t NBeziers = 0;

  // Forgets the entity; keepPolyline keeps the polyline under construction (a VERTEX follows)
  // and forgets only the point values.
  void Reset(bool keepPolyline);
  // Flushes the pending vertex into the list (when there is one), in micrometres. Nothing when
  // neither X nor Y is there; code 10 with detail "10" or "20" when only one is.
  void AppendVertex(int& err, bool inches);
};

// Drawing units (inches when inches is set, else millimetres) to micrometres, rounded half away
// from zero, kept inside the int32 range.
int32_t DxfToMicrons(double v, bool inches);

// Message 648 filled with a group code and an entity name.
std::string FormatDxfMissingParam(const char* group, std::string_view entity);
// Sets err to code with its detail kept for the message (only the first detail stays).
void SetDxfError(int& err, int code, std::string_view detail);
