/*
 * Draws the frames of a contour or scan trace, the dashed lead of a running scan, and works out
 * where the position mark belongs. Frames count in axis steps, which the toolpath's step size
 * turns into lengths. The frame lists are read only under their lock, and frames are copied out
 * before any drawing. When work is running its frame number takes precedence over the panel's.
 */
#include "views/toolpath_3d/trace_frames.h"

#include <mutex>
#include <vector>

#include "document/layers/layer_table.h"
#include "link/wire/mx_codes.h"
#include "surface/grid/scan_grid.h"
#include "toolpath/model/toolpath.h"
#include "trace/frame_set.h"
#include "trace/frames/frame.h"
#include "trace/trace_kinds.h"
#include "work/exec/work_exec.h"
#include "views/gl/scene_painter.h"
#include "views/toolpath_3d/mill_scene_state.h"
#include "views/toolpath_3d/path_colors.h"

namespace {

// The current layer's record, null without a layer table.
const TLayer* FramesCurLayer() {
  // The slot is checked against both ends of the table, so callers must handle null.
  if (!gLayers || gLayers->CurSlot < 0 || gLayers->CurSlot >= MAX_N_LAYERS) return nullptr;
  return &gLayers->GetLyr(gLayers->CurSlot);
}

constexpr double kFrameLinePt = 1.5;
// The lead is drawn in the mesh's thin lines.
constexpr double kLeadLinePt = 0.4;
constexpr double kFramePointPt = 5.5;
constexpr uint16_t kFrameDashed = 0x3333;
// Scan-grid traces mark their moves between rows as kind 5.
constexpr int16_t kScanRowMove = 5;

// Steps of the toolpath's X (0) or Y (1) axis in mm.
double StepsMm(int32_t steps, int axis) { return steps * (gToolpath.Step[axis] / 16.0) / 1000.0; }

bool ReadFrame(int kind, int i, TFrame& f) {
  std::lock_guard lock(gFrameSet.Lock);
  return gFrameSet.Lists[kind].GetFrame(i, f) != 0;
}

void ContourTrace(IScenePainter& p, const TMillSceneState& s) {
  const int32_t cur = s.WorkShown ? s.WorkFrame : s.PanelFrame;
  if (cur < 0) return;
  // The frames are copied out, so that no lock is held while they are drawn.
  std::vector<TFrame> frames;
  {
    std::lock_guard lock(gFrameSet.Lock);
    const TFrameList& list = gFrameSet.Lists[TR_CONT];
    const int n = list.GetCount();
    frames.reserve(static_cast<size_t>(n > 0 ? n : 0));
    for (int i = 0; i < n; ++i) {
      TFrame f;
      // Stopping at the first unreadable frame, instead of skipping it, keeps each index in the
      // copy equal to its index in the list; the comparison with cur depends on that.
      if (!list.GetFrame(i, f)) break;
      frames.push_back(f);
    }
  }
  p.Begin(EScenePrim::LineStrip, p.Px(kFrameLinePt), 0);
  bool red = false, first = true;
  for (size_t i = 0; i < frames.size(); ++i) {
    const TFrame& f = frames[i];
    // Other kinds add no point but still count in i, so cur goes on meaning the list index. If cur
    // names such a frame, nothing is drawn red.
    if (f.kind != FRM_START && f.kind != FRM_MOVE) continue;
    const bool isCur = static_cast<int32_t>(i) == cur;
    if (first || isCur != red) p.Color(isCur ? kPosRed : kSelFeedColor);
    first = false;
    red = isCur;
    p.Vertex(StepsMm(f.x, 0) + s.MarkerMm[0], StepsMm(f.y, 1) + s.MarkerMm[1], s.TopZ);
  }
  p.End();
}

// A scan frame's point in micrometres from its grid steps.
void ScanPointMkm(const TMillSceneState& s, int32_t fx, int32_t fy, double& x, double& y) {
  // Step is in sixteenths of a micrometre: 40 grid steps at Step 100 make 40 * 100 / 16 = 250
  // micrometres.
  x = gToolpath.Step[0] * static_cast<double>(fx) / 16 + s.MarkerMm[0] * 1000;
  y = gToolpath.Step[1] * static_cast<double>(fy) / 16 + s.MarkerMm[1] * 1000;
  if (!gScanGrid.IsEngrave) return;
  const TLayer* l = FramesCurLayer();
  // The layer's position is also in sixteenths of a micrometre; without a layer it counts as 0.
  const double lx = l ? l->X / 16.0 : 0, ly = l ? l->Y / 16.0 : 0;
  x += gToolpath.Min[0] - lx;
  // Y is mirrored, running down from the toolpath's top edge: with ly = 0 and Max 50000, a point
  // at 10000 lands at 40000.
  y = (ly + gToolpath.Max[1]) - y;
}

void ScanTrace(IScenePainter& p, const TMillSceneState& s) {
  const bool running = s.WorkShown && s.MCmd == MCMD_ENGRAVE;
  const int32_t cur = running ? s.WorkFrame : s.PanelFrame;
  TFrame f;
  if (cur < 0 || !ReadFrame(TR_SGRID, cur, f)) return;
  double ex = 0, ey = 0;
  ScanPointMkm(s, f.x, f.y, ex, ey);
  if (f.kind == FRM_MOVE || f.kind == kScanRowMove) {
    double sx = 0, sy = 0;
    // A scan frame holds its end point, so the start is found by going back: x = 40 with dx = 10
    // starts at 30.
    ScanPointMkm(s, f.x - f.dx, f.y - f.dy, sx, sy);
    const bool dashed = f.kind == FRM_MOVE;
    p.Begin(EScenePrim::LineStrip, p.Px(kFrameLinePt), dashed ? kFrameDashed : 0);
    p.Color(kSelFeedColor);
    p.Vertex(sx / 1000, sy / 1000, s.TopZ);
    if (dashed) {
      // A dashed move runs along one axis at a time, so a corner point goes between its ends. From
      // (0, 0) to (5, 3) the corner is (5, 0) with X first and (0, 3) otherwise.
      const bool xFirst = (f.flags & FRF_XFIRST) != 0;
      p.Vertex((xFirst ? ex : sx) / 1000, (xFirst ? sy : ey) / 1000, s.TopZ);
    }
    p.Vertex(ex / 1000, ey / 1000, s.TopZ);
    p.End();
  }
  // FramesPosition gives no position for a scan frame chosen in the panel, so its end is marked
  // here. While work is shown, that function supplies the mark from the work position.
  if (!s.WorkShown) {
    p.Begin(EScenePrim::Points, p.Px(kFramePointPt), 0);
    p.Color(kSelFeedColor);
    p.Vertex(ex / 1000, ey / 1000, s.TopZ);
    p.End();
  }
}

}  // namespace

bool PaintTraceFrames(IScenePainter& p, const TMillSceneState& s) {
  if (s.Trace == EMillTrace::None) return true;
  if (p.ClickPending()) return false;
  if (s.Trace == EMillTrace::Contour)
    ContourTrace(p, s);
  else
    ScanTrace(p, s);
  return true;
}

void PaintProbeLead(IScenePainter& p, const TMillSceneState& s) {
  if (!s.ScanShown || !s.WorkShown || s.MCmd != MCMD_ENGRAVE) return;
  p.Begin(EScenePrim::LineStrip, p.Px(kLeadLinePt), kFrameDashed);
  p.Color(kRapidColor);
  // The lead goes from the marker along X to X 0, then along Y to the origin, at the height of the
  // trace.
  p.Vertex(s.MarkerMm[0], s.MarkerMm[1], s.TopZ);
  p.Vertex(0, s.MarkerMm[1], s.TopZ);
  p.Vertex(0, 0, s.TopZ);
  p.End();
}

bool FramesPosition(const TMillSceneState& s, double pos[3], TRgba& color) {
  // Z is written even when the result is false; X, Y and the colour are set only on success, so
  // callers must check the result.
  pos[2] = s.TopZ;
  if (s.WorkShown) {
    // The default X of TWorkPosShown stands for no position known yet.
    if (s.WorkX == TWorkPosShown{}.X) return false;
    pos[0] = StepsMm(s.WorkX, 0);
    pos[1] = StepsMm(s.WorkY, 1);
    color = kPosRed;
    return true;
  }
  if (s.PanelKind != TR_VEC && s.PanelKind != TR_CONT) return false;
  TFrame f;
  if (!ReadFrame(s.PanelKind, s.PanelFrame, f)) return false;
  const bool move = f.kind == FRM_MOVE;
  // Vector frames hold their start point, so a move adds dx and dy to reach its end: x = 40 with
  // dx = 10 marks 50. Contour frames are marked at their own point.
  const bool vecEnd = s.PanelKind == TR_VEC && move;
  pos[0] = StepsMm(f.x + (vecEnd ? f.dx : 0), 0);
  pos[1] = StepsMm(f.y + (vecEnd ? f.dy : 0), 1);
  color = move ? kPosRed : kPosBlue;
  return true;
}
