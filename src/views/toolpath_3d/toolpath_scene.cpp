/*
 * Paints the milling scene in layers: scan mesh, path strip, trace frames, origin and load legend,
 * then the current line with its relief line, tool body and texts, and last the position mark. A
 * pending click makes a step return false, which ends the pass at once. Painting is const but
 * updates the cached tool body and the tool position, which the mutable members keep between
 * passes. The functions at the end hand out one shared scene object, so a position set through
 * them shows in the next paint.
 */
#include "views/toolpath_3d/toolpath_scene.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "common/options/options_record.h"
#include "toolpath/deep_dive/deep_dive.h"
#include "toolpath/deep_dive/dive_records.h"
#include "surface/grid/scan_grid.h"
#include "toolpath/model/toolpath.h"
#include "toolpath/spindle_load/spindle_load_legend.h"
#include "views/gl/scene_painter.h"
#include "views/toolpath_3d/line_texts.h"
#include "views/toolpath_3d/mill_scene_state.h"
#include "views/toolpath_3d/path_source.h"
#include "views/toolpath_3d/path_strip.h"
#include "views/toolpath_3d/relief_line.h"
#include "views/toolpath_3d/scan_mesh.h"
#include "views/toolpath_3d/tool_paint.h"
#include "views/toolpath_3d/trace_frames.h"
#include "work/prescan/prescan_rect.h"

namespace {

// Sizes in points.
constexpr double kPathLinePt = 1.2;
constexpr double kCurLinePt = 2.0;
constexpr double kPointPt = 5.5;
constexpr uint16_t kDashed = 0x3333;
constexpr double kLegendInsetPt = 3;
// Commands either side of the current one drawn at full detail while the camera moves.
constexpr int kNearCmds = 4;

// The cached tool body is rebuilt only when this comparison fails, so a field added to TToolShape
// must be compared here too, or changing it would leave the old body on screen.
bool operator==(const TToolShape& a, const TToolShape& b) {
  return a.Type == b.Type && a.D == b.D && a.RTip == b.RTip && a.R == b.R && a.HCyl == b.HCyl &&
         a.HShank == b.HShank && a.Phi == b.Phi;
}

void PaintPoint(IScenePainter& p, const TRgba& c, const double pos[3]) {
  p.Begin(EScenePrim::Points, p.Px(kPointPt), 0);
  p.Color(c);
  p.Vertex(pos[0], pos[1], pos[2]);
  p.End();
}

void StartOf(const TVecCmd& c, double out[3]) {
  out[0] = c.X / 1000.0;
  out[1] = c.Y / 1000.0;
  out[2] = c.Z / 1000.0;
}

// The current line's commands as a strip; lineEnd is the start of the command after them.
bool PaintCurrentLine(IScenePainter& p, IPathSource& src, int first, int n, double lineEnd[3],
                      TRgba& posColor) {
  const TVecCmd* head = src.Cmd(first);
  // Leaving before Begin keeps a strip from being left open; the caller then also skips the tool
  // body and the texts.
  if (!head) return false;
  p.Begin(EScenePrim::LineStrip, p.Px(kCurLinePt),
          gToolpath.IsFastLine(head->LineIndex()) ? kDashed : 0);
  p.Color(kCurLineColor);
  const TVecCmd* last = head;
  // The loop goes one past the n commands because a command holds only its start point: the last
  // move ends where the next command starts. If there is no next command, the last point drawn
  // serves as the line's end.
  for (int i = first; i <= first + n; ++i) {
    const TVecCmd* c = src.Cmd(i);
    if (!c) break;
    p.Vertex(c->X / 1000.0, c->Y / 1000.0, c->Z / 1000.0);
    last = c;
  }
  p.End();
  StartOf(*last, lineEnd);
  posColor = head->IsNull() ? kPosBlue : kPosRed;
  return true;
}

// The spindle-load legend in the pane's bottom right corner, while the load is shown and a
// record exists.
void PaintLoadLegend(IScenePainter& p, IPathSource& src) {
  if (XOptions.IsShowSpndA != 1) return;
  const TSpindleLoadSnapshot load = src.LoadScale();
  if (!load.Exists) return;
  const int inset = static_cast<int>(std::lround(p.Px(kLegendInsetPt)));
  const int width = static_cast<int>(std::lround(p.Px(SPNDA_LEGEND_WIDTH_PT)));
  p.Image(ESceneImage::SpindleLoadLegend, load.Ref, p.PaneWidth() - inset - width, inset);
}

// A deep dive lies on the line.
bool DiveOnLine(int line) {
  if (!gDeepDive.HasDiveList()) return false;
  const int d = gDeepDive.FindDiveByLine(gToolpath, line);
  const TDivePoint* p = d >= 0 ? gDeepDive.GetDive(d) : nullptr;
  // The line is compared again because the found dive may belong to another line.
  return p && GetVecCmdLine(*p) == line;
}

// The largest depth of the dives on the line, mm; -1 when none lies on it.
double DeepestDiveMm(int line) {
  if (!gDeepDive.HasDiveList()) return -1;
  const int d = gDeepDive.FindDiveByLine(gToolpath, line);
  if (d < 0) return -1;
  double deepest = -1;
  // The search gives one dive, and its neighbours on the same line are collected from there. With
  // d = 7 and dives 6 to 8 on the line, the first walk reads 7 and 6 and stops at 5, the second
  // reads 8 and stops at 9. This relies on the dives of one line standing together in the list.
  for (int step : {-1, 1}) {
    for (int i = step < 0 ? d : d + 1;; i += step) {
      const TDivePoint* dive = i >= 0 ? gDeepDive.GetDive(i) : nullptr;
      if (!dive || GetVecCmdLine(*dive) != line) break;
      // Depth is stored at 16000 units per mm, so 8000 or -8000 both give 0.5 mm.
      deepest = std::max(deepest, std::abs(dive->Depth) / 16000.0);
    }
  }
  return deepest;
}

}  // namespace

bool TToolpathScene::HasData() const { return gToolpath.CmdCount() > 0; }

const TToolBody& TToolpathScene::ToolBody() const {
  const TToolShape shape = ToolShapeFromOptions();
  const bool engraving = XOptions.Mode == MD_ENGRAVE;
  // BodyShape starts with type -1, so the first call with a real tool type builds the body. The
  // returned reference stays on the same member, whose contents a later call may replace.
  if (!(shape == BodyShape) || engraving != BodyEngraving) {
    BodyShape = shape;
    BodyEngraving = engraving;
    Body = MakeToolBody(shape, engraving);
  }
  return Body;
}

TSceneBox TToolpathScene::GetSceneBox() const {
  TSceneBox box;
  if (!HasData()) return box;
  // After a read the bounds are in micrometres.
  for (size_t i = 0; i < 2; ++i) {
    box.Origin[i] = gToolpath.Min[i] / 1000.0;
    // Widening Max before the subtraction avoids integer overflow for bounds far apart. The added
    // 1 counts both end micrometres: 0 to 49999 makes 50 mm.
    box.Size[i] = (static_cast<double>(gToolpath.Max[i]) - gToolpath.Min[i] + 1) / 1000.0;
  }
  const bool scan = IsMillScanShown();
  int32_t zMin = 0, zMax = 0;
  MillZBounds(scan, zMin, zMax);
  box.Origin[2] = zMin / 1000.0;
  box.Size[2] = (static_cast<double>(zMax) - zMin + (scan ? 0 : 1)) / 1000.0;
  box.Size[2] += ToolBody().Height;
  for (double& s : box.Size) s = std::max(s, 1.0);
  return box;
}

double TToolpathScene::GetSceneRadius() const {
  TSceneBox box = GetSceneBox();
  if (HasData() && IsMillScanShown()) {
    const TScanGrid& g = gScanGrid;
    // nx points span nx - 1 steps: 101 points at 500 micrometres make 50 mm.
    box.Size[0] = std::max(box.Size[0], (g.nx - 1) * static_cast<double>(g.sg_mkm) / 1000.0);
    box.Size[1] = std::max(box.Size[1], (g.ny - 1) * static_cast<double>(g.sg_mkm) / 1000.0);
  }
  const double x = box.Size[0], y = box.Size[1], z = box.Size[2];
  return std::sqrt(x * x + y * y + z * z) * 1.56 * 0.5;
}

bool TToolpathScene::SetToolPos(const double mm[3]) {
  bool moved = false;
  // Each axis is compared with the stored position, which stays unchanged for a move within the
  // tolerance. Slow drift therefore adds up against the old position until it counts as a move.
  for (int i = 0; i < 3; ++i) moved = moved || std::abs(mm[i] - ToolPos[i]) > 1e-4;
  if (moved) std::copy(mm, mm + 3, ToolPos);
  return moved;
}

bool TToolpathScene::Paint(IScenePainter& p) const {
  IPathSource& src = ToolpathPathSource();
  const int count = src.CmdCount();
  if (count <= 0) return true;
  const TMillSceneState state = ReadMillSceneState();
  if (state.ScanShown) {
    if (!PaintScanMesh(p, gScanGrid, GetPrescanRect())) return false;
    PaintProbeLead(p, state);
  }
  const bool traceShown = state.Trace != EMillTrace::None;
  // Stays -1 without a current line, which marks no command as milled and skips the current line's
  // drawing below.
  int first = -1;
  const int line = gToolpath.CurLine;
  const int n = line >= 0 ? gToolpath.GetLineCmds(line, first) : 0;
  TPathStripArgs args;
  args.To = count;
  args.Step = PathDetailStep(p.Moving(), p.LastFullFrameMs());
  args.DoneUpTo = first;
  // While a trace is shown the whole path is drawn as milled, whatever the current line.
  args.AllDone = traceShown;
  args.SelFirst = gToolpath.SelFirstCmd;
  args.SelLast = gToolpath.SelLastCmd;
  args.ShowLoad = XOptions.IsShowSpndA == 1;
  args.WidthPx = p.Px(kPathLinePt);
  args.Fade = PathFadeFromOptions();
  if (!DrawPathStrip(src, p, args)) return false;
  // The coarse pass may skip commands right beside the current one, so they are drawn again with
  // step 1. To is exclusive: first = 100 redraws commands 96 to 103.
  if (args.Step > 1 && first >= 0) {
    args.From = std::max(first - kNearCmds, 0);
    args.To = std::min(first + kNearCmds, count - 1);
    args.Step = 1;
    if (!DrawPathStrip(src, p, args)) return false;
  }
  if (!PaintTraceFrames(p, state)) return false;
  double pos[3] = {};
  TRgba posColor = kPosRed;
  bool hasPos = FramesPosition(state, pos, posColor);
  const double origin[3] = {0, 0, 0};
  PaintPoint(p, kOriginColor, origin);
  PaintLoadLegend(p, src);
  if (!traceShown && first >= 0) {
    if (p.ClickPending()) return false;
    double reliefZMin = 0;
    const bool relief = PaintReliefLine(p, src, first, reliefZMin);
    double lineEnd[3] = {};
    TRgba lineColor = kPosRed;
    if (n > 0 && PaintCurrentLine(p, src, first, n, lineEnd, lineColor)) {
      // The tool follows the current line while nothing else places it.
      const bool fromLine = !state.WorkShown && !state.NextActionPending && !state.PanelOpen;
      // While work, a pending action or an open panel has control, ToolPos keeps its earlier
      // value, such as one set through SetToolPos.
      if (fromLine) std::copy(lineEnd, lineEnd + 3, ToolPos);
      // A position taken from the frames wins; otherwise the tool body and the final mark both
      // stand at ToolPos.
      if (!hasPos) {
        std::copy(ToolPos, ToolPos + 3, pos);
        posColor = lineColor;
        hasPos = true;
      }
      const TToolBody& body = ToolBody();
      if (!body.Rings.empty()) {
        TRgba c = DiveOnLine(line) ? kToolOnDiveColor : kToolColor;
        // The option is a percentage: 40 gives an alpha of 0.4.
        c.A = static_cast<float>(XOptions.MillFadeTool3D / 100.0);
        PaintToolBody(p, body, c, pos[0], pos[1], pos[2]);
      }
      // A text mode the pane does not know reads as the line's own texts from now on.
      if (XOptions.MillTextView3DMode > 1) XOptions.MillTextView3DMode = 1;
      if (p.ClickPending()) return false;
      const int mode = XOptions.MillTextView3DMode;
      const bool inches = XOptions.IsInches != 0;
      for (const std::string& text :
           CurrentLineTexts(src, first, n, mode, inches, DeepestDiveMm(line)))
        p.Text(text);
      // When the tool follows the line, its position is just the line's end, so the separate text
      // is added only when something else places it.
      if (mode == 1 && !fromLine) p.Text(ToolPosText(ToolPos, inches));
      if (mode == 1 && relief) p.Text(ReliefLineText(reliefZMin, inches));
    }
  }
  if (hasPos) {
    // With a trace shown the current line's branch is skipped, so without running work pos comes
    // from a panel frame. FramesPosition leaves the marker's offset out of it, and it is added
    // here. Positions of running work are drawn as they are.
    if (traceShown && !state.WorkShown) {
      pos[0] += state.MarkerMm[0];
      pos[1] += state.MarkerMm[1];
    }
    PaintPoint(p, posColor, pos);
  }
  return true;
}

namespace {

// Built on first use; every accessor below reaches this one object, and with it the same cached
// body and tool position.
TToolpathScene& TheToolpathScene() {
  static TToolpathScene scene;
  return scene;
}

}  // namespace

IScene3D& ToolpathScene() { return TheToolpathScene(); }

const TToolBody& ToolpathToolBody() { return TheToolpathScene().ToolBody(); }

bool SetToolpathToolPos(const double mm[3]) { return TheToolpathScene().SetToolPos(mm); }
