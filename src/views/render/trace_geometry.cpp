/*
 * Maps trace frames to client pixels for the layer view and the layout view. A caller fills a
 * TTraceView with MakeTraceView or MakeLayoutTraceView and passes it to the other functions, which
 * branch on OnLayout. Frame points start as motor steps and have the work offsets added, whereas
 * raster lines start as picture pixels and need no offsets. The frame list is only read, and no
 * lock is taken on it here, so the caller has to keep it from changing.
 */
#include "views/render/trace_geometry.h"

#include <algorithm>
#include <cmath>
#include <mutex>

#include "common/math/rounding.h"
#include "common/motion/step_dividers.h"
#include "common/units/cylinder_scale.h"
#include "common/units/step_units.h"
#include "common/units/units.h"
#include "document/layers/layer.h"
#include "document/layers/layer_pictures.h"
#include "document/layers/layer_queries.h"
#include "link/work_state/work_offsets.h"
#include "link/worker/work_thread.h"
#include "raster/material/material.h"
#include "trace/frame_set.h"
#include "trace/frames/frame_list.h"
#include "views/render/trace_overlay.h"

namespace {

// Below this many arcs a row a cylinder maps every row to 0.
constexpr double GEOM_MIN_CYL_ARCS = 0.0001;
constexpr int GEOM_INFLATE_X = 2;
constexpr int GEOM_INFLATE_Y = 3;
constexpr int GEOM_CELL_INFLATE = 3;

// A picture pixel's edge of the layer in client pixels: in the layout view where the layer lies
// on the work field, less the scroll position.
int GeomToClientX(const TTraceView& v, int pic) {
  return v.OnLayout ? v.Mapping.WorkToViewCoord(0, pic) - v.Pic.ScrollX
                    : ImageToClient(v.Pic, 0, pic);
}
int GeomToClientY(const TTraceView& v, int pic) {
  return v.OnLayout ? v.Mapping.WorkToViewCoord(1, pic) - v.Pic.ScrollY
                    : ImageToClient(v.Pic, 1, pic);
}

// The picture rows and columns the client area shows, with one pixel to spare on each side.
struct TGeomVisible {
  int Left, Top, Right, Bottom;
};
// A frame point (steps) in client pixels of the layout view.
TViewPoint GeomLayoutPoint(const TTraceView& v, int32_t x, int32_t y) {
  // The product is taken in 64 bits: 10,000,000 steps of 320 units already exceed a 32-bit
  // integer.
  return {v.Mapping.ToView(0, int64_t{x} * v.StepLenX) - v.Pic.ScrollX,
          v.Mapping.ToView(1, int64_t{y} * v.StepLenY) - v.Pic.ScrollY};
}

// The layer's picture pixel under a client coordinate of the layout view, rounded down.
int GeomLayoutPixel(const TTraceView& v, int axis, int client) {
  // Undoes the layout placement of a picture pixel. Floor matters left of or above the layer: with
  // the edge at 10 and a scale of 4, client 4 gives -1.5 and so pixel -2, where truncation would
  // give -1.
  const TViewMapping& m = v.Mapping;
  if (m.PicScale <= 0) return 0;
  const double edge =
      axis == 0 ? m.Left + m.LayerOfsX - v.Pic.ScrollX : m.Top + m.LayerOfsY - v.Pic.ScrollY;
  return ClampToInt(static_cast<int64_t>(std::floor((client - edge) / m.PicScale)));
}

TGeomVisible GeomVisible(const TTraceView& v) {
  if (v.OnLayout)
    return {GeomLayoutPixel(v, 0, 0) - 1, GeomLayoutPixel(v, 1, 0) - 1,
            GeomLayoutPixel(v, 0, v.Pic.ClientWidth) + 1,
            GeomLayoutPixel(v, 1, v.Pic.ClientHeight) + 1};
  const TViewPoint lo = ClientToImage(v.Pic, {0, 0});
  const TViewPoint hi = ClientToImage(v.Pic, {v.Pic.ClientWidth, v.Pic.ClientHeight});
  return {lo.x - 1, lo.y - 1, hi.x + 1, hi.y + 1};
}

// Both edges are converted, instead of scaling a width, so neighbouring lines share the same
// client edge. A line with bx 10, bw 5 and by 3 spans columns 10 to 15 and rows 3 to 4.
TRect GeomLineClientRect(const TTraceView& v, const TFrameLine& l) {
  return {GeomToClientX(v, l.bx), GeomToClientY(v, l.by), GeomToClientX(v, l.bx + l.bw),
          GeomToClientY(v, l.by + 1)};
}

}  // namespace

namespace {

void GeomFillSteps(TTraceView& out) {
  out.StepLenX = GetAxisStepLen(AXIS_X);
  out.StepLenY = GetAxisStepLen(AXIS_Y);
  {
    // The lock keeps the x and y offsets a matching pair while the work thread may change them.
    std::lock_guard lock(gWorkThread.WorkLock);
    out.OfsX = gWorkOffsets.PtOfsFrame.x;
    out.OfsY = gWorkOffsets.PtOfsFrame.y;
  }
  out.RampSteps = gFrameSet.RampSteps;
}

}  // namespace

// The output is reset first, so after a false return only Pic is filled in.
bool MakeTraceView(const TPicGeometry& pic, TTraceView& out) {
  out = TTraceView{};
  out.Pic = pic;
  const TLayer* layer = GetRasterLyr(-1);
  if (!layer || layer->Material.CpStep <= 0) return false;
  out.CpStep = layer->Material.CpStep;
  if (IsCylinderY())
    out.CylArcsPerPixel = CylinderFactor(static_cast<double>(out.CpStep) / FINE_PER_MM);
  GeomFillSteps(out);
  return true;
}

void MakeLayoutTraceView(const TPicGeometry& pic, const TViewMapping& mapping, TTraceView& out) {
  out = TTraceView{};
  out.Pic = pic;
  out.OnLayout = true;
  out.Mapping = mapping;
  // Raster lines count in the pixels of the layer shown: the one in work, else the current one.
  const int busy = GetBusyLyrSlot();
  if (const TLayer* layer = GetRasterLyr(busy >= 0 ? busy : -1);
      layer && layer->Material.CpStep > 0) {
    // Scale is view pixels per 1/16000 mm, so this is view pixels per picture pixel: 0.01 with a
    // pixel step of 800 gives 8. The view's own CpStep stays 0, since layout frame points do not
    // pass through StepsToLayerPixels.
    out.Mapping.PicScale = mapping.Scale * layer->Material.CpStep;
    out.Mapping.LayerOfsX = layer->X * mapping.Scale;
    out.Mapping.LayerOfsY = layer->Y * mapping.Scale;
  }
  GeomFillSteps(out);
}

TViewPoint StepsToLayerPixels(const TTraceView& v, int32_t x, int32_t y) {
  if (v.CpStep <= 0) return {0, 0};
  TViewPoint p;
  // Truncated: 7 steps of 320 units over a pixel step of 800 are 2.8, so pixel 2. On a cylinder 7
  // arcs at 2.5 a row are also 2.8 but round to row 3.
  p.x = ClampToInt(int64_t{v.StepLenX} * x / v.CpStep);
  if (v.CylArcsPerPixel != 0) {
    p.y = std::fabs(v.CylArcsPerPixel) <= GEOM_MIN_CYL_ARCS ? 0 : RoundToInt(y / v.CylArcsPerPixel);
  } else {
    p.y = ClampToInt(int64_t{y} * v.StepLenY / v.CpStep);
  }
  return p;
}

bool GetFrameRect(const TFrameList& list, int i, const TTraceView& v, bool trim, TFrameRect& out) {
  out = TFrameRect{};
  TFrame f;
  int32_t s[2], e[2];
  if (!list.GetFrame(i, f) || !list.GetFramePoints(i, s, e)) return false;
  // Trimming works on the raw step positions and moves only x, so it has to come before offsets
  // and scaling.
  if (trim && f.kind == FRM_LINE) out.Collapsed = TrimLineEnds(s[0], e[0], v.RampSteps);
  if (v.OnLayout) {
    out.Start = GeomLayoutPoint(v, s[0] + v.OfsX, s[1] + v.OfsY);
    out.End = GeomLayoutPoint(v, e[0] + v.OfsX, e[1] + v.OfsY);
  } else {
    TViewPoint a = StepsToLayerPixels(v, s[0] + v.OfsX, s[1] + v.OfsY);
    TViewPoint b = StepsToLayerPixels(v, e[0] + v.OfsX, e[1] + v.OfsY);
    // A line covers its pixel row.
    if (f.kind == FRM_LINE) ++b.y;
    out.Start = {GeomToClientX(v, a.x), GeomToClientY(v, a.y)};
    out.End = {GeomToClientX(v, b.x), GeomToClientY(v, b.y)};
  }
  // Min and max allow for frames that run right to left. The margin also gives a level move some
  // height: both ends at y 50 become 47 to 53.
  TRect r{std::min(out.Start.x, out.End.x) - GEOM_INFLATE_X, std::min(out.Start.y, out.End.y) - GEOM_INFLATE_Y,
          std::max(out.Start.x, out.End.x) + GEOM_INFLATE_X, std::max(out.Start.y, out.End.y) + GEOM_INFLATE_Y};
  r.left = std::max(r.left, 0);
  r.top = std::max(r.top, 0);
  r.right = std::min(r.right, v.Pic.ClientWidth);
  r.bottom = std::min(r.bottom, v.Pic.ClientHeight);
  out.Rect = r;
  // Start and End stay unclipped. For a frame out of view the clipped edges can cross, so Rect is
  // meant for use only after true.
  return r.left < r.right && r.top < r.bottom;
}

void CollectLineRects(const TFrameList& list, int first, int end, int noShade, const TTraceView& v,
                      std::vector<TLineRect>& out) {
  out.clear();
  const TGeomVisible vis = GeomVisible(v);
  first = std::max(first, 0);
  end = std::min(end, list.GetCount());
  TFrame f;
  for (int i = first; i < end; ++i) {
    if (!list.GetFrame(i, f) || f.kind != FRM_LINE) continue;
    const TFrameLine& l = f.l;
    // A cheap test in picture pixels, before any conversion to client pixels.
    if (l.by < vis.Top || l.by >= vis.Bottom || l.bx + l.bw < vis.Left || l.bx >= vis.Right) continue;
    const TRect r = GeomLineClientRect(v, l);
    // At a small scale both edges can land on the same client pixel, which leaves nothing to fill.
    if (r.left >= r.right || r.top >= r.bottom) continue;
    out.push_back({r, i != noShade});
  }
}

std::vector<TViewPoint> CellOutline(const TFrameList& list, int f, int maxRows, const TTraceView& v) {
  std::vector<TViewPoint> polygon;
  const int cell = list.FrameToLine(f);
  const int first = cell < 0 ? -1 : list.LineToFrame(cell);
  if (first < 0 || maxRows <= 0) return polygon;
  // Per kept row: its left and right client x and its top; the last row also gets a bottom.
  std::vector<TViewPoint> left, right;
  left.reserve(static_cast<size_t>(maxRows) + 1);
  right.reserve(static_cast<size_t>(maxRows) + 1);
  int lastBottom = 0;
  TFrame fr;
  const int count = list.GetCount();
  // Relies on a cell's frames being consecutive: the walk stops at the first frame of another
  // cell.
  for (int i = first; i < count && list.FrameToLine(i) == cell; ++i) {
    if (!list.GetFrame(i, fr) || fr.kind != FRM_LINE) continue;
    const TRect r = GeomLineClientRect(v, fr.l);
    if (left.empty()) {
      left.push_back({r.left, r.top});
      right.push_back({r.right, r.top});
    } else if (r.bottom != lastBottom) {
      // Stopping before lastBottom is updated ends the outline at the last row kept.
      if (static_cast<int>(left.size()) >= maxRows) break;
      left.push_back({r.left, r.bottom});
      right.push_back({r.right, r.bottom});
    }
    lastBottom = r.bottom;
  }
  if (left.empty()) return polygon;
  left.back().y = right.back().y = lastBottom;
  polygon = left;
  // The right side is added in reverse, so the points run round the cell without crossing over.
  polygon.insert(polygon.end(), right.rbegin(), right.rend());
  return polygon;
}

TRect CellLinesRect(const TFrameList& list, int cell, const TTraceView& v) {
  const int first = list.LineToFrame(cell);
  // LineToFrame clamps to the last cell, so a number past the end returns a frame of another cell;
  // comparing the cells rejects it.
  if (first < 0 || list.FrameToLine(first) != cell) return {};
  // Starts with crossed edges that any line pulls apart. If the cell holds no raster line they
  // stay crossed, and the test after the loop returns an empty rectangle.
  TRect pic{30000, 30000, -30000, -30000};
  TFrame f;
  const int count = list.GetCount();
  for (int i = first; i < count && list.FrameToLine(i) == cell; ++i) {
    if (!list.GetFrame(i, f) || f.kind != FRM_LINE) continue;
    pic.left = std::min(pic.left, f.l.bx);
    pic.right = std::max(pic.right, f.l.bx + f.l.bw);
    pic.top = std::min(pic.top, f.l.by);
    pic.bottom = std::max(pic.bottom, f.l.by);
  }
  if (pic.left > pic.right) return {};
  return {GeomToClientX(v, pic.left) - GEOM_CELL_INFLATE, GeomToClientY(v, pic.top) - GEOM_CELL_INFLATE,
          GeomToClientX(v, pic.right) + GEOM_CELL_INFLATE, GeomToClientY(v, pic.bottom + 1) + GEOM_CELL_INFLATE};
}
