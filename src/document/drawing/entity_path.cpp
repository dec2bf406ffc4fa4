#include "document/drawing/entity_path.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <string>

#include "common/frame/escape_key.h"
#include "common/frame/ui_services.h"
#include "common/math/arc_geometry.h"
#include "common/options/options_record.h"
#include "common/texts/string_table.h"
#include "document/drawing/arc_beziers.h"
#include "document/drawing/dxf_connectors.h"
#include "document/drawing/dxf_gcode_text.h"
#include "document/drawing/preview_path.h"
#include "document/seams/bar_services.h"
#include "document/seams/toolpath_services.h"

namespace {

constexpr int STR_CONNECTING = 655;  // "Connecting primitives..."
constexpr int STR_WRITING = 656;     // "Writing toolpath file..."
// Esc is polled and the progress shown every so many records, and polyline segments.
constexpr size_t kWritePollEvery = 512;

using TWritePoint = std::array<int32_t, 2>;

// The path's space: y grows downwards.
TPointF WritePathPoint(int32_t x, int32_t y) {
  return {static_cast<float>(x), -static_cast<float>(y)};
}
TPointF WritePathPoint(const TWritePoint& p) { return WritePathPoint(p[0], p[1]); }
TPointF WritePathPoint(const TDxfVx& v) { return WritePathPoint(v.X, v.Y); }

bool WriteWithinBox(TPointF a, TPointF b, double tolerance) {
  return std::fabs(static_cast<double>(a.x) - b.x) <= tolerance &&
         std::fabs(static_cast<double>(a.y) - b.y) <= tolerance;
}

int32_t OtherArcKind(int32_t kind) {
  if (kind == DXF_ARC_CW) return DXF_ARC_CCW;
  if (kind == DXF_ARC_CCW) return DXF_ARC_CW;
  return kind;
}

// One writing of the records: the tool's place and height, and the two outputs.
class TDxfWriteRun {
 public:
  TDxfWriteRun(TVecPath* vecPath, std::FILE* file, double zeroTolerance)
      : Text(file), HasFile(file != nullptr), ZeroTol(zeroTolerance) {
    if (vecPath) Path.emplace(*vecPath);
  }

  int Write(const std::vector<TDxf>& records, bool byColour, int* errIndex) {
    const size_t count = records.size();
    if (HasFile) {
      Text.Header();
      // A drawing that begins at the origin is cut from there without a rapid move.
      if (records[0].Kind != DXF_CONNECT_RAPID) Plunge();
    }
    int32_t lastColour = 0;
    bool markerPending = false;
    for (size_t i = 0; i < count; ++i) {
      if (i % kWritePollEvery == 0) {
        if (IsEscPressed()) return DXF_ERR_BREAK;
        BarServices().ShowDonePercent(static_cast<int>(i * 100 / std::max<size_t>(count - 1, 1)));
      }
      const TDxf& r = records[i];
      // The marker closes the part of the colour before, ahead of the first drawing record of
      // the next colour, so that a rapid move starts no part of its own.
      if (Path && byColour) {
        if (r.Colour != lastColour) {
          lastColour = r.Colour;
          markerPending = true;
        }
        if (markerPending && r.Kind != DXF_CONNECT_RAPID) {
          Path->SetMarker();
          markerPending = false;
        }
      }
      int code = 0;
      switch (r.Kind) {
        case DXF_CONNECT_RAPID: Connect(r, i + 1 == count); break;
        case DXF_LINE: Move(DXF_LINE, r.Exit(), r.Radius); break;
        case DXF_ARC_CW:
        case DXF_ARC_CCW: Move(r.GetArcKind(), r.Exit(), r.Radius); break;
        case DXF_POLYLINE: code = Polyline(r); break;
        default: break;
      }
      if (code) {
        if (code == DXF_ERR_TYPED_POINTS && errIndex) *errIndex = static_cast<int>(i);
        return code;
      }
      Pos = r.Exit();
    }
    if (AtDepth) Text.Lift();
    if (Pos != TWritePoint{0, 0}) Text.Rapid(0, 0);
    Text.End();
    return 0;
  }

 private:
  void Plunge() {
    Text.Plunge();
    AtDepth = true;
  }

  void Connect(const TDxf& r, bool last) {
    if (Path) Path->StartFigure();
    if (!HasFile) return;
    if (AtDepth) {
      Text.Lift();
      AtDepth = false;
    }
    const TWritePoint to = r.Exit();
    if (to != Pos) Text.Rapid(to[0], to[1]);
    if (!last) Plunge();
  }

  // A line or an arc (kind as run) from the present place; nothing when it ends there.
  void Move(int32_t kind, const TWritePoint& to, int32_t radius) {
    if (to == Pos) return;
    if (Path) {
      if (kind == DXF_LINE)
        Path->AddLine(WritePathPoint(Pos), WritePathPoint(to));
      else
        ArcToPath(kind, to, radius);
    }
    if (kind == DXF_LINE)
      Text.Line(to[0], to[1]);
    else
      Text.Arc(kind, to[0], to[1], radius);
    Pos = to;
  }

  // With y turned downwards a clockwise arc runs counter-clockwise: the centre is found with
  // the direction exchanged.
  void ArcToPath(int32_t kind, const TWritePoint& to, int32_t radius) {
    const int32_t start[2] = {Pos[0], -Pos[1]};
    const int32_t end[2] = {to[0], -to[1]};
    int32_t centre[2];
    int32_t r = radius;
    ArcCentreFromRadius(OtherArcKind(kind), start, end, r, centre);
    std::array<TPointF, 13> points;
    const int n =
        ArcToBeziers(kind, {double(start[0]), double(start[1])}, {double(end[0]), double(end[1])},
                     {double(centre[0]), double(centre[1])}, points);
    for (int k = 1; k + 2 < n; k += 3)
      Path->AddBezier(points[static_cast<size_t>(k - 1)], points[static_cast<size_t>(k)],
                      points[static_cast<size_t>(k + 1)], points[static_cast<size_t>(k + 2)]);
  }

  int Polyline(const TDxf& r) {
    if (r.Vertices.empty()) return 0;
    if (r.Flags & DXF_F_TYPED_POINTS) return TypedPoints(r);
    if (r.Flags & DXF_F_BEZIER) {
      BezierPoints(r);
      return 0;
    }
    const size_t segments = r.Vertices.size() - 1;
    for (size_t k = 0; k < segments; ++k) {
      // A reversed polyline runs its segments from the last to the first, each from its end.
      const size_t s = r.IsReversed() ? segments - 1 - k : k;
      if (s % kWritePollEvery == 0 && IsEscPressed()) return DXF_ERR_BREAK;
      const TDxf seg = r.GetSegment(s);
      if (r.IsReversed())
        Move(OtherArcKind(seg.Kind), seg.First, seg.Radius);
      else
        Move(seg.Kind, seg.Last, seg.Radius);
    }
    return 0;
  }

  // Points typed as line ends or as the three points that end a cubic segment, the first
  // point the start of the figure.
  int TypedPoints(const TDxf& r) {
    const std::vector<TDxfVx>& vx = r.Vertices;
    if (!(r.Flags & DXF_F_SHARED_ENDS)) return DXF_ERR_TYPED_POINTS;
    const auto curve = [&](size_t i) { return vx[i].Radius == DXF_VX_CURVE; };
    if (!r.IsReversed()) {
      for (size_t i = 1; i < vx.size();) {
        if (vx[i].Radius == DXF_VX_LINE) {
          WriteBezierLine(WritePathPoint(vx[i - 1]), WritePathPoint(vx[i]), ZeroTol);
          ++i;
        } else if (curve(i) && i + 2 < vx.size() && curve(i + 1) && curve(i + 2)) {
          WriteBezier({WritePathPoint(vx[i - 1]), WritePathPoint(vx[i]), WritePathPoint(vx[i + 1]),
                       WritePathPoint(vx[i + 2])});
          i += 3;
        } else {
          return DXF_ERR_TYPED_POINTS;
        }
      }
      return 0;
    }
    // Backwards the type of the later point tells what leads to the point before it.
    for (size_t i = vx.size() - 1; i > 0;) {
      if (vx[i].Radius == DXF_VX_LINE) {
        WriteBezierLine(WritePathPoint(vx[i]), WritePathPoint(vx[i - 1]), ZeroTol);
        --i;
      } else if (curve(i) && i >= 3 && curve(i - 1) && curve(i - 2)) {
        WriteBezier({WritePathPoint(vx[i]), WritePathPoint(vx[i - 1]), WritePathPoint(vx[i - 2]),
                     WritePathPoint(vx[i - 3])});
        i -= 3;
      } else {
        return DXF_ERR_TYPED_POINTS;
      }
    }
    return 0;
  }

  // Groups of four points, each group a cubic segment; with shared ends a group begins at the
  // last point of the one before. A group the list cuts short is left out.
  void BezierPoints(const TDxf& r) {
    const std::vector<TDxfVx>& vx = r.Vertices;
    const size_t step = r.Flags & DXF_F_SHARED_ENDS ? 3 : 4;
    const size_t n = vx.size();
    for (size_t g = 0; g + 3 < n; g += step) {
      if (r.IsReversed()) {
        const size_t e = n - 1 - g;
        WriteBezier({WritePathPoint(vx[e]), WritePathPoint(vx[e - 1]), WritePathPoint(vx[e - 2]),
                     WritePathPoint(vx[e - 3])});
      } else {
        WriteBezier({WritePathPoint(vx[g]), WritePathPoint(vx[g + 1]), WritePathPoint(vx[g + 2]),
                     WritePathPoint(vx[g + 3])});
      }
    }
  }

  // A straight move of a curve list, in the path's space; nothing when it does not leave the
  // tolerance box of its start.
  void WriteBezierLine(TPointF from, TPointF to, double tolerance) {
    if (WriteWithinBox(from, to, tolerance)) return;
    if (Path) Path->AddLine(from, to);
    Text.BezierLine(to.x / 1000.0, (0.0 - to.y) / 1000.0);
  }

  // One cubic segment (start, first handle, second handle, end) in the path's space; with
  // both handles on their ends it is a straight move.
  void WriteBezier(const std::array<TPointF, 4>& p) {
    if (WriteWithinBox(p[1], p[0], ZeroTol) && WriteWithinBox(p[2], p[3], ZeroTol)) {
      WriteBezierLine(p[0], p[3], ZeroTol);
      return;
    }
    if (Path) Path->AddBezier(p[0], p[1], p[2], p[3]);
    const auto mm = [&](double mkm) {
      const double v = mkm / 1000.0;
      return std::fabs(v) <= ZeroTol ? 0.0 : v;
    };
    Text.Bezier(mm(p[3].x), mm(0.0 - p[3].y), mm(double(p[1].x) - p[0].x),
                mm(double(p[0].y) - p[1].y), mm(double(p[2].x) - p[3].x),
                mm(double(p[3].y) - p[2].y));
  }

  std::optional<TPreviewPath> Path;
  TDxfGCodeText Text;
  const bool HasFile;
  const double ZeroTol;
  TWritePoint Pos{0, 0};
  bool AtDepth = false;
};

}  // namespace

int WriteGCodeFromDxf(std::vector<TDxf>& records, TVecPath* vecPath, std::FILE* file, bool byColour,
                      int* errIndex) {
  if (records.empty()) return 0;
  Ui().SetStatusText(LoadStr(STR_CONNECTING));
  IToolpathServices& toolpath = ToolpathServices();
  AddDxfConnectors(records, std::max(1, toolpath.GetToolpathStepLen(0) / 16),
                   std::max(1, toolpath.GetToolpathStepLen(1) / 16), XOptions.DxfConnectLmin_Mkm);
  if (!vecPath && !file) return 0;
  std::string status = LoadStr(STR_WRITING);
  AppendPressEscText(status);
  Ui().SetStatusText(status);
  int code = 0;
  {
    TDxfWriteRun run(vecPath, file, std::pow(10.0, -XOptions.DxfNDigits));
    code = run.Write(records, byColour, errIndex);
  }
  if (!code && vecPath) ShiftVecPathToOrigin(*vecPath);
  return code;
}
