/*
 * Keeps the values of one entity between its groups and turns them into micrometres. Coordinates
 * wait in X and Y until AppendVertex moves them into the vertex list, and Reset puts the absent
 * mark back, which is how later checks tell a missing group from a zero.
 */
#include "toolpath/dxf/dxf_entity.h"

#include <cmath>
#include <cstdio>

#include "common/texts/string_table.h"
#include "toolpath/gcode/gcode_errors.h"
#include "toolpath/model/toolpath.h"

namespace {

constexpr int STR_DXF_MISSING_PARAM = 648;  // "Parameter "%s" is not found for primitive "%s""

}  // namespace

void TDxfEntity::Reset(bool keepPolyline) {
  X = Y = X2 = Y2 = Angle0 = Angle1 = Radius = Bulge = DXF_ABSENT;
  VertexFlags = 0;
  if (keepPolyline) return;
  Type = TDxfType::None;
  Name = {};
  Param0 = 0;
  Param1 = 6.283185307179586;
  Colour = -1;
  Flags = Count = 0;
  PaperSpace = false;
  ExtrusionX = ExtrusionY = 0;
  ExtrusionZ = 1;
  HasList = false;
  Vertices.clear();
  MirrorX = SkipPolyline = false;
  Degree = INT_MAX;
  NControls = ControlsGiven = NKnots = KnotsGiven = NFitPoints = NBeziers = 0;
  // The limits start inverted, so the first weight compared replaces both.
  WeightMin = DXF_ABSENT;
  WeightMax = -DXF_ABSENT;
  Controls.clear();
  Knots.clear();
}

void TDxfEntity::AppendVertex(int& err, bool inches) {
  if (err) return;
  const bool hasX = X != DXF_ABSENT, hasY = Y != DXF_ABSENT;
  if (!hasX && !hasY) return;
  if (!hasX || !hasY) {
    // The detail names the missing group: with X present it is 20, the Y group.
    SetDxfError(err, GERR_NO_PARAM, hasX ? "20" : "10");
    return;
  }
  if (HasList) {
    TDxfVx v;
    v.X = DxfToMicrons(X, inches);
    v.Y = DxfToMicrons(Y, inches);
    v.Bulge = Bulge;
    Vertices.push_back(v);
  }
  // Cleared even without a list, so a second call cannot append the same point again.
  X = Y = Bulge = DXF_ABSENT;
}

int32_t DxfToMicrons(double v, bool inches) {
  double m = v;
  if (inches) m *= 25.4;
  m *= 1000;
  // Adding half and cutting toward zero rounds both signs alike: -2.6 goes to -3.1 and then -3,
  // -2.4 to -2.9 and then -2.
  m = m < 0 ? std::trunc(m - 0.5) : std::trunc(m + 0.5);
  constexpr double kLimit = INT_MAX - 1.0;
  // The negated comparison is true for NaN, which must not reach the cast.
  if (!(m < kLimit)) return INT_MAX - 1;  // also NaN
  if (m < -kLimit) return -(INT_MAX - 1);
  return static_cast<int32_t>(m);
}

std::string FormatDxfMissingParam(const char* group, std::string_view entity) {
  // A string_view need not end in a zero byte, which %s requires, hence the copy.
  const std::string name(entity);
  char text[256];
  std::snprintf(text, sizeof text, LoadStr(STR_DXF_MISSING_PARAM).c_str(), group, name.c_str());
  return text;
}

void SetDxfError(int& err, int code, std::string_view detail) {
  err = code;
  if (!detail.empty()) KeepGErrLine(detail.data(), static_cast<int>(detail.size()));
}
