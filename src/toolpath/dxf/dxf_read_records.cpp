/*
 * Turns the text of an ASCII DXF drawing into drawing records in one forward pass. Lines are taken
 * in pairs, a group code and its value: a group 0 closes the entity gathered so far and opens the
 * next, while other groups fill the one entity being built. A closed entity is checked, then made
 * into a record or counted as left out. A POLYLINE spans several such steps, staying open across
 * its VERTEXes until SEQEND. The methods share one error code that stops the loop, and colours are
 * counted into the global layer table as records are made.
 */
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string_view>

#include "document/layers/layer_flags.h"
#include "document/layers/layer_table.h"
#include "toolpath/dxf/dxf_entity.h"
#include "toolpath/dxf/dxf_pairs.h"
#include "toolpath/dxf/dxf_polyline.h"
#include "toolpath/dxf/dxf_primitives.h"
#include "toolpath/dxf/dxf_reader.h"
#include "toolpath/dxf/dxf_skipped.h"
#include "toolpath/dxf/dxf_spline.h"
#include "toolpath/gcode/gcode_errors.h"
#include "toolpath/model/toolpath.h"

namespace {

constexpr int kDxfProgressLines = 10000;
// "SECTION" must come before this line.
constexpr int kDxfSectionLine = 10;
// Bounds the memory a SPLINE can claim by its announced counts alone: 32768 control points of two
// doubles take 512 KiB.
constexpr int kDxfMaxCount = 32768;

// Only the ENTITIES section is drawn: block definitions show only where an INSERT places them,
// and those are named as left out.
enum class TDxfSection : int8_t { None, Header, Entities, Other };

// The match is exact, capitals included. None is no error: EndEntity counts such a name as left
// out.
TDxfType DxfTypeOf(std::string_view name) {
  if (name == "LINE") return TDxfType::Line;
  if (name == "VERTEX") return TDxfType::Vertex;
  if (name == "ARC") return TDxfType::Arc;
  if (name == "CIRCLE") return TDxfType::Circle;
  if (name == "LWPOLYLINE") return TDxfType::LwPolyline;
  if (name == "POLYLINE") return TDxfType::Polyline;
  if (name == "SPLINE") return TDxfType::Spline;
  if (name == "ELLIPSE") return TDxfType::Ellipse;
  return TDxfType::None;
}

// Types whose points lie in the plane of their extrusion direction.
bool IsDxfPlanar(TDxfType t) {
  return t == TDxfType::Circle || t == TDxfType::Arc || t == TDxfType::Ellipse ||
         t == TDxfType::LwPolyline || t == TDxfType::Polyline || t == TDxfType::Spline;
}

// The extrusion direction leaves the Z axis.
bool IsDxfTilted(const TDxfEntity& e) {
  // Components are measured against the vector's length, so it need not be a unit vector: (0, 0,
  // -5) is not tilted, (3, 0, 4) is, as 3 > 5e-6. A zero vector counts as untilted.
  const double len = std::sqrt(e.ExtrusionX * e.ExtrusionX + e.ExtrusionY * e.ExtrusionY +
                               e.ExtrusionZ * e.ExtrusionZ);
  if (!(len > 0)) return false;
  return std::fabs(e.ExtrusionX) > 1e-6 * len || std::fabs(e.ExtrusionY) > 1e-6 * len;
}

// An ellipse's parameters cover a whole turn (or are one and the same, which CAD programs draw
// whole too).
bool IsDxfWholeTurn(const TDxfEntity& e) {
  constexpr double kTurn = 6.283185307179586;
  // fmod keeps the sign of the difference, so a negative rest is lifted by one turn. Parameters 0
  // and 6.283185 leave a rest just short of a turn, which the second test below accepts; 0 and
  // 3.14 fail both.
  double r = std::fmod(e.Param1 - e.Param0, kTurn);
  if (r < 0) r += kTurn;
  return r < 1e-6 || r > kTurn - 1e-6;
}

// The state of a single read. The settings, records and report are held by reference and must
// outlive it.
class TDxfRead {
 public:
  TDxfRead(const char* data, size_t size, const TDxfReadSettings& s, std::vector<TDxf>& records,
           TDxfReadReport& report)
      : Lines(data, size),
        S(s),
        Records(records),
        Report(report),
        FullSampleBudget(DXF_SAMPLE_BUDGET +
                         DXF_SAMPLE_BUDGET_PER_BYTE * static_cast<int64_t>(size)),
        SampleBudget(FullSampleBudget) {}

  int Run();

 private:
  bool NextLine(std::string_view& line);
  bool Group0(std::string_view name, std::string_view line);
  void StartEntity(std::string_view name);
  void EndEntity();
  void EndPolyline();
  void Value(int group, std::string_view value);
  void EntityValue(int group, std::string_view value);
  bool Float(std::string_view value, double& v);
  bool Int(std::string_view value, int& v);
  void Coordinate(double& target, double v, const char* group);
  void Count(std::string_view name, std::string_view reason) {
    CountDxfSkipped(Report.Skipped, name, reason);
  }
  void CountColour(int32_t colour);

  TDxfLines Lines;
  const TDxfReadSettings& S;
  std::vector<TDxf>& Records;
  TDxfReadReport& Report;
  TDxfEntity E;
  int Err = 0;
  int ProgressLeft = kDxfProgressLines;
  bool SectionSeen = false;
  bool ExpectSectionName = false;
  TDxfSection Section = TDxfSection::None;
  bool InsUnitsNext = false;  // the header variable $INSUNITS was named; its value follows
  // Declared before SampleBudget because members are initialised in declaration order and
  // SampleBudget copies it. Their difference at the end is what the splines spent.
  const int64_t FullSampleBudget;
  int64_t SampleBudget;
};

// False means the text ran out, with Err untouched, or that Err was set here, so callers must look
// at Err to tell the two apart.
bool TDxfRead::NextLine(std::string_view& line) {
  if (!Lines.Next(line)) return false;
  if (!SectionSeen && Lines.Count() >= kDxfSectionLine) {
    SetDxfError(Err, GERR_DXF, line);
    return false;
  }
  if (--ProgressLeft == 0) {
    ProgressLeft = kDxfProgressLines;
    if (S.Progress && !S.Progress(Lines.Count())) {
      Err = GERR_BREAK;
      return false;
    }
  }
  return true;
}

int TDxfRead::Run() {
  std::string_view codeLine, value;
  while (!Err && NextLine(codeLine)) {
    int group = 0;
    const std::string_view code = TrimDxfBlanks(codeLine);
    if (!ParseDxfInt(code, group)) {
      // The end marker where a group code was expected ends the drawing as its end would.
      if (SectionSeen && code == "EOF") break;
      SetDxfError(Err, SectionSeen ? GERR_NUMBER : GERR_DXF, codeLine);
      break;
    }
    // NextLine may have failed with a code of its own, such as a user break, which the end-of-file
    // code must not replace.
    if (!NextLine(value)) {
      // The file stops between a group code and its value.
      if (!Err) SetDxfError(Err, GERR_EOF, codeLine);
      break;
    }
    value = TrimDxfTrailing(value);
    if (group != 0) {
      Value(group, value);
      continue;
    }
    // A "0" where the entity name belongs is passed over: the name is on the next line.
    std::string_view name = TrimDxfBlanks(value);
    while (name == "0" && NextLine(value)) name = TrimDxfBlanks(TrimDxfTrailing(value));
    if (Err) break;
    if (name == "0") {
      SetDxfError(Err, GERR_EOF, value);
      break;
    }
    // False covers both an error and the regular EOF marker; Err tells which.
    if (!Group0(name, value)) break;
  }
  // An entity is otherwise ended by the next group 0. When the lines stop without one, an
  // LWPOLYLINE or SPLINE is still completed here.
  if (!Err && Section == TDxfSection::Entities &&
      (E.Type == TDxfType::LwPolyline || E.Type == TDxfType::Spline))
    EndEntity();
  // Filled in after an error too, since the line count goes into the error message.
  Report.Lines = Lines.Count();
  Report.SplinePoints = FullSampleBudget - SampleBudget;
  return Err;
}

bool TDxfRead::Group0(std::string_view name, std::string_view line) {
  // Both flags wait for a value belonging to the previous group 0 and must not outlast it.
  ExpectSectionName = false;
  InsUnitsNext = false;
  if (!SectionSeen) {
    if (name != "SECTION") {
      SetDxfError(Err, GERR_DXF, line);
      return false;
    }
    SectionSeen = true;
  }
  // The open entity has to be finished before the name is acted on: StartEntity clears E, and
  // ENDSEC or EOF would otherwise lose the last entity.
  if (Section == TDxfSection::Entities) EndEntity();
  if (Err) return false;
  if (name == "EOF") return false;
  if (name == "SECTION") {
    ExpectSectionName = true;
    Section = TDxfSection::Other;
  } else if (name == "ENDSEC") {
    Section = TDxfSection::None;
  } else if (Section == TDxfSection::Entities) {
    StartEntity(name);
  }
  return !Err;
}

// Relies on EndEntity leaving E.Type at Polyline or Vertex while a polyline is open; that is how a
// VERTEX or SEQEND is known to belong to one.
void TDxfRead::StartEntity(std::string_view name) {
  const TDxfType type = DxfTypeOf(name);
  const bool inPolyline =
      E.HasList && (E.Type == TDxfType::Polyline || E.Type == TDxfType::Vertex);
  if (name == "SEQEND" && inPolyline) EndPolyline();
  if (Err) return;
  E.Reset(type == TDxfType::Vertex && inPolyline);
  E.Type = type;
  E.Name = name;
  if (type == TDxfType::LwPolyline || type == TDxfType::Spline || type == TDxfType::Polyline)
    E.HasList = true;
}

// A POLYLINE gets its record here, at SEQEND, once EndEntity has appended its last VERTEX.
void TDxfRead::EndPolyline() {
  if (!E.SkipPolyline && FinishPolyline(E, Records)) CountColour(E.Colour);
}

void TDxfRead::EndEntity() {
  const TDxfType type = E.Type;
  if (type == TDxfType::None) {
    if (!E.Name.empty() && E.Name != "SEQEND" && E.Name != "VIEWPORT") Count(E.Name, {});
    // Cleared so that the first group 0 of a later ENTITIES section does not count the same entity
    // again.
    E.Name = {};
    return;
  }
  if (type == TDxfType::Vertex) {
    if (!E.HasList || E.SkipPolyline || (E.VertexFlags & 16)) return;  // 16: a spline frame's point
    if (E.X == DXF_ABSENT) {
      SetDxfError(Err, GERR_NO_PARAM, FormatDxfMissingParam("10", E.Name));
      return;
    }
    E.AppendVertex(Err, S.Inches);
    // No reset here: the vertices gathered so far and the type are needed by the next VERTEX or
    // SEQEND.
    return;
  }
  // What cannot be drawn as it stands is left out and named.
  std::string_view reason;
  // Flag 8 marks a 3D polyline, whose points are not in an extrusion plane, so neither tilt nor
  // mirroring applies to it.
  const bool flat3d = type == TDxfType::Polyline && (E.Flags & 8);
  // The first reason that fits is the one reported: a tilted elliptical arc counts as "tilted
  // plane". Equal weights cancel out, so weights 1, 1, 1 are drawn, while 1 and 0.5 make the
  // spline rational.
  if (E.PaperSpace)
    reason = "paper space";
  else if (IsDxfPlanar(type) && !flat3d && IsDxfTilted(E))
    reason = "tilted plane";
  else if (type == TDxfType::Ellipse && !IsDxfWholeTurn(E))
    reason = "arc";
  else if (type == TDxfType::Polyline && (E.Flags & (16 | 64)))
    reason = "mesh";
  else if (type == TDxfType::Spline && E.NControls == 0 && E.NFitPoints > 0)
    reason = "fit points";
  else if (type == TDxfType::Spline && E.WeightMin != DXF_ABSENT &&
           E.WeightMax - E.WeightMin > 1e-9 * std::fabs(E.WeightMax))
    reason = "rational";
  if (!reason.empty()) {
    Count(E.Name, reason);
    // The VERTEXes of a left-out POLYLINE are still to come. The flag makes them and SEQEND pass
    // without effect, where a reset would forget whose they are.
    if (type == TDxfType::Polyline)
      E.SkipPolyline = true;
    else
      E.Reset(false);
    return;
  }
  // Tested after the left-out entities, so a paper space LINE or a TEXT is merely counted in
  // contour mode, while a drawable LINE is an error.
  if (S.ContourMode && type != TDxfType::LwPolyline && type != TDxfType::Polyline) {
    SetDxfError(Err, GERR_POLYLINES, E.Name);
    return;
  }
  // Seen from below (extrusion 0, 0, -1) the entity's own x runs the other way.
  E.MirrorX = type != TDxfType::Ellipse && type != TDxfType::Spline && !flat3d &&
              E.ExtrusionZ < 0;
  bool made = false;
  switch (type) {
    case TDxfType::Line:
      made = FinishLine(E, S, Records, Err);
      break;
    case TDxfType::Circle:
      made = FinishCircle(E, S, Records, Err);
      break;
    case TDxfType::Arc:
      made = FinishArc(E, S, Records, Err);
      break;
    case TDxfType::Ellipse:
      made = FinishEllipse(E, S, Records, Err);
      break;
    case TDxfType::LwPolyline:
      // EntityValue appends a vertex when the next one begins, so the last is still pending. It
      // must go in before the size is compared with group 90.
      E.AppendVertex(Err, S.Inches);
      if (Err) return;
      if (static_cast<int64_t>(E.Vertices.size()) != E.Count) {
        SetDxfError(Err, GERR_NUMBER, "90");
        return;
      }
      made = FinishPolyline(E, Records);
      break;
    case TDxfType::Spline:
      if (CheckSpline(E, Err)) return;
      // The budget is passed by reference and shared by all splines of the drawing.
      made = FinishSpline(E, S.UseG5, S.Inches, S.StepX, S.StepY, SampleBudget, Records);
      break;
    default:
      return;  // a POLYLINE goes on with its VERTEXes
  }
  if (made) CountColour(E.Colour);
  E.Reset(false);
}

// NColours goes up at a colour's first use: colours 7, 7, 3 leave it at 2. Values outside the
// table fall to colour 0, which keeps the index in range.
void TDxfRead::CountColour(int32_t colour) {
  TLayers* t = gLayers;
  if (!t) return;
  if (colour < 0 || colour >= MAX_N_COLOURS) colour = 0;
  int32_t& use = t->ColourUse[static_cast<size_t>(colour)];
  if (use++ == 0) ++t->NColours;
}

bool TDxfRead::Float(std::string_view value, double& v) {
  if (!ParseDxfDouble(value, v)) {
    SetDxfError(Err, GERR_NUMBER, value);
    return false;
  }
  // Written as a negated comparison so that NaN is refused as well.
  if (!(std::fabs(v) <= DXF_MAX_VALUE)) {
    SetDxfError(Err, GERR_RANGE, value);
    return false;
  }
  return true;
}

bool TDxfRead::Int(std::string_view value, int& v) {
  if (ParseDxfInt(value, v)) return true;
  SetDxfError(Err, GERR_NUMBER, value);
  return false;
}

void TDxfRead::Value(int group, std::string_view value) {
  switch (Section) {
    case TDxfSection::Entities:
      EntityValue(group, value);
      return;
    case TDxfSection::Header:
      // The variable's name comes in a group 9 and its value in a later group 70; another group 9
      // in between cancels the wait. An unreadable value is ignored and InsUnits keeps what it
      // had.
      if (group == 9) {
        InsUnitsNext = TrimDxfBlanks(value) == "$INSUNITS";
      } else if (group == 70 && InsUnitsNext) {
        int units = 0;
        if (ParseDxfInt(value, units)) Report.InsUnits = units;
        InsUnitsNext = false;
      }
      return;
    default:
      break;
  }
  if (group == 2 && ExpectSectionName) {
    const std::string_view name = TrimDxfBlanks(value);
    Section = name == "ENTITIES" ? TDxfSection::Entities
              : name == "HEADER" ? TDxfSection::Header
                                 : TDxfSection::Other;
    ExpectSectionName = false;
  }
}

// For entities with a single point, a second value for the same axis is an error instead of an
// overwrite.
void TDxfRead::Coordinate(double& target, double v, const char* group) {
  if (target != DXF_ABSENT)
    SetDxfError(Err, GERR_COMMAND, group);
  else
    target = v;
}

void TDxfRead::EntityValue(int group, std::string_view value) {
  const TDxfType type = E.Type;
  // Values of entities that will not be drawn are not even parsed, so a malformed number in them
  // cannot fail the read.
  if (type == TDxfType::None || (type == TDxfType::Vertex && E.SkipPolyline)) return;
  const bool point = type == TDxfType::Line || type == TDxfType::Circle ||
                     type == TDxfType::Ellipse || type == TDxfType::Arc ||
                     type == TDxfType::Vertex;
  double v = 0;
  int n = 0;
  switch (group) {
    case 10:
    case 20: {
      // The point given with a POLYLINE itself is a dummy; its real points are in the VERTEXes.
      if (type == TDxfType::Polyline || !Float(value, v)) return;
      const int axis = group == 10 ? 0 : 1;
      double& target = axis == 0 ? E.X : E.Y;
      if (point) {
        Coordinate(target, v, axis == 0 ? "10" : "20");
      } else if (type == TDxfType::LwPolyline) {
        // A coordinate that is already set means a new vertex begins. With groups 10, 20, 42, 10,
        // 20 the second 10 appends the first point along with its bulge.
        if (target != DXF_ABSENT) E.AppendVertex(Err, S.Inches);
        target = v;
      } else {
        SetSplineCoord(E, axis, v, Err);
      }
      return;
    }
    case 11:
    case 21:
      if (type == TDxfType::Spline) {
        // Group 11 alone is counted, so an x, y pair makes one fit point.
        if (group == 11) ++E.NFitPoints;
        return;
      }
      if (type != TDxfType::Line && type != TDxfType::Ellipse) return;
      if (Float(value, v)) (group == 11 ? E.X2 : E.Y2) = v;
      return;
    case 40:
      if (type == TDxfType::Spline) {
        if (Float(value, v)) AddSplineKnot(E, v, Err);
      } else if (type == TDxfType::Circle || type == TDxfType::Arc || type == TDxfType::Ellipse) {
        // For an ELLIPSE group 40 is the ratio of the minor to the major axis, kept in the same
        // field.
        if (Float(value, v)) E.Radius = v;
      }
      return;
    case 41:
      if (type == TDxfType::Ellipse) {
        if (Float(value, v)) E.Param0 = v;
      } else if (type == TDxfType::Spline && Float(value, v)) {
        E.WeightMin = std::min(E.WeightMin, v);
        E.WeightMax = std::max(E.WeightMax, v);
      }
      return;
    case 42:
      if (type == TDxfType::Ellipse) {
        if (Float(value, v)) E.Param1 = v;
      } else if (type == TDxfType::Vertex || type == TDxfType::LwPolyline) {
        if (!Float(value, v)) return;
        if (S.ContourMode && std::fabs(v) > 1e-4) {
          Err = GERR_ARCS;
          return;
        }
        E.Bulge = v;
      }
      return;
    case 50:
    case 51:
      if (type == TDxfType::Arc && Float(value, v)) (group == 50 ? E.Angle0 : E.Angle1) = v;
      return;
    case 62:
      // A VERTEX takes its polyline's colour.
      if (type == TDxfType::Vertex || !Float(value, v)) return;
      // Negative numbers and those from 255 up become colour 0: 3 stays 3, while -3 and 256 give
      // 0.
      n = v >= 0 ? static_cast<int>(v) : 0;
      E.Colour = n >= 255 ? 0 : n;
      return;
    case 67:
      if (Int(value, n)) E.PaperSpace = n == 1;
      return;
    case 70:
      if (type == TDxfType::Line || type == TDxfType::Circle || type == TDxfType::Arc ||
          type == TDxfType::Ellipse || !Int(value, n))
        return;
      (type == TDxfType::Vertex ? E.VertexFlags : E.Flags) = n;
      return;
    case 71:
      if (type != TDxfType::Spline || !Int(value, n)) return;
      if (n < 0 || n > DXF_MAX_DEGREE)
        SetDxfError(Err, GERR_RANGE, "71");
      else
        E.Degree = n;
      return;
    case 72:
    case 73: {
      if (type != TDxfType::Spline || !Int(value, n)) return;
      const bool knots = group == 72;
      if (knots ? E.NKnots > 0 : E.NControls > 0) {
        SetDxfError(Err, GERR_COMMAND, knots ? "72" : "73");
        return;
      }
      // 0 is what a spline given by fit points only says; the spline is then left out.
      if (n < 0 || n > kDxfMaxCount) {
        SetDxfError(Err, GERR_NUMBER, value);
        return;
      }
      // The lists are sized here, so 72 and 73 must precede the knots and control points they
      // announce. DXF_ABSENT marks a coordinate not yet given, by which SetSplineCoord knows when
      // a point is complete.
      if (knots) {
        E.NKnots = n;
        E.Knots.assign(static_cast<size_t>(n), 0.0);
      } else {
        E.NControls = n;
        E.Controls.assign(static_cast<size_t>(n), {DXF_ABSENT, DXF_ABSENT});
      }
      return;
    }
    case 90:
      if (type == TDxfType::LwPolyline && Int(value, n)) E.Count = n;
      return;
    case 210:
    case 220:
    case 230:
      if (!IsDxfPlanar(type) || !Float(value, v)) return;
      (group == 210 ? E.ExtrusionX : group == 220 ? E.ExtrusionY : E.ExtrusionZ) = v;
      return;
    default:
      return;
  }
}

// Has to run before the read, as CountColour detects a colour's first use by its zero count.
void ResetDxfColourMap() {
  TLayers* t = gLayers;
  if (!t) return;
  t->IsDxfColours = 1;
  t->NColours = 0;
  t->ColourUse.fill(0);
  std::fill(t->Colours.begin(), t->Colours.begin() + MAX_N_LAYERS, 0);
  for (auto& origin : t->ColourOrigins) origin = {0, 0};
}

}  // namespace

int ReadDxfRecords(const char* data, size_t size, const TDxfReadSettings& settings,
                   std::vector<TDxf>& records, TDxfReadReport& report) {
  SetGErrLine(nullptr);
  records.clear();
  report = TDxfReadReport{};
  ResetDxfColourMap();
  // Copied because the caller's settings are const and the steps need a floor of 1: they set the
  // spline tolerance, which a step of 0 on both axes would make zero.
  TDxfReadSettings s = settings;
  s.StepX = std::max(s.StepX, 1);
  s.StepY = std::max(s.StepY, 1);
  const int err = TDxfRead(data, size, s, records, report).Run();
  // Records made before the error are dropped; the report and the colour counts stay as they were.
  if (err) records.clear();
  return err;
}
