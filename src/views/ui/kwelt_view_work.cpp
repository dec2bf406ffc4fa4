// The 2D view's share of running work: what it draws of the work (trace, marker, the rest of a
// vector layer, the scanned surface, the progress labels) and the parts it repaints when the
// work moves on.

#include <QPainter>
#include <algorithm>
#include <mutex>
#include <optional>

#include "common/frame/clock.h"
#include "common/frame/state_queries.h"
#include "common/math/rounding.h"
#include "common/options/options_record.h"
#include "common/units/step_units.h"
#include "document/doc/kwelt_doc.h"
#include "document/layers/layer.h"
#include "document/layers/layer_pictures.h"
#include "document/layers/layer_queries.h"
#include "document/layers/layer_table.h"
#include "link/work_state/work_offsets.h"
#include "link/worker/work_thread.h"
#include "materials/legend/legend_state.h"
#include "surface/build/layer_exceeds_grid.h"
#include "trace/frame_set.h"
#include "trace/raster/contour_step.h"
#include "trace/trace_kinds.h"
#include "views/mapping/view_mapping.h"
#include "views/render/scan_surface_source.h"
#include "views/render/trace_facts.h"
#include "views/render/trace_geometry.h"
#include "views/render/work_trace_plan.h"
#include "views/ui/kwelt_view.h"
#include "views/ui/legend_paint.h"
#include "views/ui/trace_paint.h"
#include "views/ui/work_overlay_paint.h"

namespace {

// Cells of raster lines a repaint request may name before the whole view is repainted instead.
constexpr int kMaxCellsRepainted = 64;

// The right and bottom of a TRect lie one past its last pixel, so a rectangle from 10 to 20
// becomes a QRect 10 pixels wide whose right() is 19.
QRect ToQRect(const TRect& r) { return QRect(r.left, r.top, r.right - r.left, r.bottom - r.top); }

// The contour of a contour move lies where the machine will follow it: shifted by the contour
// marker's offset, less the picture's place outside the layout view.
TStepPt ContourMoveShift(bool layoutView) {
  // Both offsets are copied under one hold of the lock, so the shift never mixes a marker offset
  // with a picture offset from another moment. The lock is gone before the caller paints.
  std::lock_guard lock(gWorkThread.WorkLock);
  TStepPt s = gWorkOffsets.PtProbeSteps;
  if (!layoutView) {
    s.x -= gWorkOffsets.PtImgSteps.x;
    s.y -= gWorkOffsets.PtImgSteps.y;
  }
  return s;
}

}  // namespace

// Gathers what the marker's drawing and its repaint rectangle both need. The three views fill
// different fields: the relief returns before the work offsets are read, the layout adds the view
// mapping and scroll, and the layer view adds the picture's geometry.
TMarkerMap CKweltView::MarkerMap() const {
  TMarkerMap m;
  m.DpiX = logicalDpiX();
  m.StepX = GetAxisStepLen(0);
  m.StepY = GetAxisStepLen(1);
  const TViewPoint scroll = ScrollPos();
  if (IsSurfMode()) {
    // The relief's picture has a pixel per grid cell, sampled from where the scroll position
    // falls at the zoom, as the renderer takes it.
    m.Space = TMarkerSpace::Relief;
    m.ReliefStepMm = XOptions.ScanOpt.SurfStepS;
    m.Zoom = std::max(1, ReadLyrViewState().Zoom);
    // Takes the zoom back out of the scroll: 300 pixels at zoom 200 give an origin of 150. The
    // product is formed in 64 bits so that the factor of 100 can't overflow, and the lower bound
    // of 1 on the zoom keeps the division defined.
    m.OriginX = ClampToInt(int64_t{scroll.x} * 100 / m.Zoom);
    m.OriginY = ClampToInt(int64_t{scroll.y} * 100 / m.Zoom);
    return m;
  }
  {
    std::lock_guard lock(gWorkThread.WorkLock);
    m.OfsX = gWorkOffsets.PtOfsMarker.x;
    m.OfsY = gWorkOffsets.PtOfsMarker.y;
  }
  if (IsStone()) {
    m.Space = TMarkerSpace::Layout;
    m.Mapping = gViewMapping;
    m.ScrollX = scroll.x;
    m.ScrollY = scroll.y;
    return m;
  }
  TTraceView v;
  // When no trace view can be made, for example without a usable picture, the picture fields keep
  // their defaults.
  if (MakeTraceView(Geometry(), v)) {
    m.Pic = v.Pic;
    m.CpStep = v.CpStep;
    m.CylArcsPerPixel = v.CylArcsPerPixel;
  }
  return m;
}

void CKweltView::InvalidateToolMarker(int32_t x, int32_t y) {
  // Uses the same MarkerMap as DrawWorkTrace, so the repainted rectangle follows the place where
  // the marker is drawn. update() only queues the repaint.
  viewport()->update(ToQRect(GetToolMarkerRect(MarkerMap(), x, y)));
}

void CKweltView::InvalidateBand(int32_t rowA, int32_t rowB) {
  const TRect band = GetWorkBandRect(MarkerMap(), rowA, rowB, viewport()->width(), viewport()->height());
  if (band.right > band.left) viewport()->update(ToQRect(band));
}

// The meaning of A and B depends on the kind: a marker position, a pair of rows, a frame number in
// A, or a first and last line. Whatever has no narrower area falls through to a repaint of the
// whole view.
void CKweltView::InvalidateWorkView(const TWorkViewArea& area) {
  switch (area.Kind) {
    case WVA_MARKER: InvalidateToolMarker(area.A, area.B); return;
    case WVA_ROWS: InvalidateBand(area.A, area.B); return;
    case WVA_FRAME: InvalidateFrame(area.TraceId, area.A); return;
    case WVA_LINES:
      // The raster trace's lines are its cells; other traces' lines repaint the view.
      if (area.TraceId == TR_BMP && area.B - area.A < kMaxCellsRepainted) {
        // Both ends belong to the range, so cells 10 to 73 (a difference of 63) are repainted one
        // by one, while 10 to 74 repaints the view.
        for (int cell = area.A; cell <= area.B; ++cell) InvalidateLineFrames(cell);
        return;
      }
      break;
    default: break;
  }
  viewport()->update();
}

// Fills the mapping for whichever view is shown. It can fail only in the layer view; the layout
// mapping needs no picture and returns true.
bool CKweltView::MakeViewTraceView(TTraceView& v) const {
  if (!IsStone()) {
    const TPicGeometry g = Geometry();
    return g.Width > 0 && MakeTraceView(g, v);
  }
  TPicGeometry g;
  g.Zoom = std::max(1, XOptions.ZoomLayout);
  const TViewPoint scroll = ScrollPos();
  g.ScrollX = scroll.x;
  g.ScrollY = scroll.y;
  g.ClientWidth = viewport()->width();
  g.ClientHeight = viewport()->height();
  MakeLayoutTraceView(g, gViewMapping, v);
  return true;
}

// Returns false, with nothing drawn, when the plan doesn't handle the current work. True means
// handled, even if no mapping was found and parts were left out. The marker comes last so that it
// stays on top of the traces.
bool CKweltView::DrawWorkTrace(QPainter& p, const QRect& clip) {
  const TTraceFacts facts = ReadTraceFacts();
  const bool layout = IsStone();
  const TWorkTracePlan plan = PlanWorkTrace(facts, ReadWorkMarkerFacts(facts, layout));
  if (!plan.Handled) return false;
  TTraceView v;
  const bool mapped = MakeViewTraceView(v);
  if (mapped) {
    PaintTraceDisplay(p, plan.Trace, TraceShading, v);
    if (plan.ContourMoved) {
      const TStepPt shift = ContourMoveShift(layout);
      // Works on a copy, as only the offsets differ from the mapping of the main trace.
      TTraceView moved = v;
      moved.OfsX = shift.x;
      moved.OfsY = shift.y;
      DrawFrameList(p, TR_CONT, 0, moved);
    }
  }
  if (plan.VecRemainder && layout) DrawLayoutVecRemainder(p, GetBusyLyrSlot(), plan.VecFrame, clip);
  // The relief's cells map without a layer's trace mapping.
  if (plan.Marker && (mapped || IsSurfMode()))
    DrawToolMarker(p, MarkerMap(), plan.MarkerAt.X, plan.MarkerAt.Y, plan.MarkerFlags, plan.Dx, plan.Dy);
  return true;
}

void CKweltView::DrawLayoutVecRemainder(QPainter& p, int slot, int frame, const QRect& clip) {
  // A negative slot or an absent layer table gives null, and the next check then draws nothing.
  const TLayer* l = gLayers && slot >= 0 ? &gLayers->GetLyr(slot) : nullptr;
  if (!l || !l->IsVector() || !l->VecPath) return;
  const TViewMapping& vm = gViewMapping;
  const TViewPoint scroll = ScrollPos();
  TVecViewMap map;
  // The path is in units of 16 work units, so its scale is 16 times that of the mapping. With
  // Scale 0.001, a layer 32000 work units from the origin and VecX 500, the offset is (2000 - 500)
  // * 0.016 = 24 pixels, before Left and the scroll.
  map.Scale = vm.Scale * 16;
  map.Tx = ((l->X - vm.WorkOrgX) / 16.0 - l->VecX) * map.Scale + vm.Left - scroll.x;
  map.Ty = ((l->Y - vm.WorkOrgY) / 16.0 - l->VecY) * map.Scale + vm.Top - scroll.y;
  DrawVecRemainder(p, *l->VecPath, frame, map, clip, std::max(1, XOptions.ZoomLayout));
}

void CKweltView::MakeScanSurfaceBitmap(bool make, bool whole) {
  const TScanSurfaceGrid grid = ReadScanSurfaceGrid();
  const TScanSurfaceKey key = ScanSurfaceKey(grid);
  // Nothing to do when the bitmap is already absent and not wanted, or is present with the same
  // extent and key. This lets DrawScanSurface call here on each paint without rebuilding.
  if (make == !ScanBitmap.isNull() && (!make || (whole == ScanBitmapWhole && key == ScanBitmapKey))) return;
  ScanBitmap = QImage();
  if (!make) return;
  const int64_t width = gDoc ? gDoc->Stone.Width : 0;
  const int64_t height = gDoc ? gDoc->Stone.Height : 0;
  const TScanSurfacePixels px = MakeScanSurfacePixels(grid, ContourStepMkm(), whole, width, height);
  ScanBitmap = ScanSurfaceImage(px);
  ScanBitmapWhole = whole;
  ScanBitmapKey = key;
  // The first cell and the cell size are kept with the image because DrawScanSurface needs them to
  // place it.
  ScanCellX = px.CellX;
  ScanCellY = px.CellY;
  ScanCellMkm = px.CellMkm;
}

void CKweltView::DrawScanSurface(QPainter& p) {
  if (!XOptions.IsMillScanGridOn) return;
  const TScanSurfaceGrid grid = ReadScanSurfaceGrid();
  if (!grid.HasData) return;
  if (IsStone() && XOptions.IsMillShowScanTrace) {
    const TTraceFacts facts = ReadTraceFacts();
    TTraceView v;
    if (facts.PanelOpen && facts.PanelKind == TR_SGRID && MakeViewTraceView(v)) {
      // The Frames panel walks the scan trace: its frames show in place of the surface.
      DrawFrameList(p, TR_SGRID, 0, v);
      return;
    }
  }
  QTransform toView;
  // The layer view shows the surface only over the picture; the layout view over the field.
  std::optional<QRect> picture;
  if (IsStone()) {
    const TViewMapping& m = gViewMapping;
    const TViewPoint scroll = ScrollPos();
    // Qt applies these factors from left to right: origin, scale, then place in the window. With
    // WorkOrgX 1000, Scale 0.01, Left 50 and scroll 20, x = 3000 becomes 2000, then 20, then 50.
    toView = QTransform::fromTranslate(-m.WorkOrgX, -m.WorkOrgY) * QTransform::fromScale(m.Scale, m.Scale) *
             QTransform::fromTranslate(m.Left - scroll.x, m.Top - scroll.y);
  } else {
    const TLayer* layer = GetRasterLyr(-1);
    const TPicGeometry g = Geometry();
    // A layer without a positive step would make the divisor below zero or negative, so it is
    // turned away here with the other cases that can't be mapped.
    if (!layer || layer->Material.CpStep <= 0 || g.Width <= 0 || LayerExceedsScanGrid(*layer)) return;
    // Picture pixels per work unit at the zoom; the layer's place is taken off grid coordinates.
    const double f = static_cast<double>(g.Zoom) / (100.0 * std::max(1, g.Cell) * layer->Material.CpStep);
    toView = QTransform::fromTranslate(-layer->X, -layer->Y) * QTransform::fromScale(f, f) *
             QTransform::fromTranslate(-g.ScrollX, -g.ScrollY);
    picture = QRect(ImageToClient(g, 0, 0), ImageToClient(g, 1, 0), ImageToClient(g, 0, g.Width) - ImageToClient(g, 0, 0),
                    ImageToClient(g, 1, g.Height) - ImageToClient(g, 1, 0));
  }
  if (XOptions.IsMillShowZScan) {
    MakeScanSurfaceBitmap(true, XOptions.IsMillShowZScanAllImg != 0);
    if (!ScanBitmap.isNull()) {
      // Cell size in work units: a 50 micrometre cell is 800 units, so a bitmap that starts at
      // cell 10 starts at 8000.
      const double cell = ScanCellMkm * 16.0;
      const QRectF target = toView.mapRect(QRectF(ScanCellX * cell, ScanCellY * cell, ScanBitmap.width() * cell,
                                                  ScanBitmap.height() * cell));
      p.save();
      // Intersecting keeps the clip the painter came with; the restore below drops both this clip
      // and the changed hint.
      if (picture) p.setClipRect(*picture, Qt::IntersectClip);
      // Without smoothing each cell stays a plain block when enlarged instead of blending into its
      // neighbours.
      p.setRenderHint(QPainter::SmoothPixmapTransform, false);
      p.drawImage(target, ScanBitmap);
      p.restore();
    }
  }
  // Drawn after the bitmap so that the lines lie over it, and with the picture clip already
  // undone.
  DrawScanGridLines(p, ScanGridLines(grid), toView);
}

// Measures from the topmost visible field down to the bottom of the viewport: tops at 560 and 540
// in a height of 600 give 60. With no visible field the result is 0.
int CKweltView::LegendHeight() const {
  if (!IsLegendShown()) return 0;
  int top = viewport()->height();
  for (const TLegendField& field : gLegend.Fields)
    if (field.Visible) top = std::min(top, LegendFieldRect(field, viewport()->size()).top());
  return std::max(0, viewport()->height() - top);
}

// Replaces any label already in that place and ignores a place outside the slots. The order
// matters: the font is chosen from the initialised label, and the measuring needs both. No repaint
// is requested here.
void CKweltView::CreateViewLabel(int place, const char* format, uint32_t colour) {
  if (place < 0 || place >= static_cast<int>(Labels.size())) return;
  TLabelSlot& slot = Labels[static_cast<size_t>(place)];
  slot.Label = std::make_unique<TViewLabel>();
  const int height = ViewLabelHeight(logicalDpiY());
  slot.Label->Init(ViewLabelTop(place, height), ViewLabelWidth(logicalDpiX()), height, format, colour, -1);
  const int gap = ViewSmallGap(logicalDpiY());
  slot.Font = ViewLabelFont(*slot.Label, gap);
  // Text has to be measured outside a paint event, so a one-pixel image stands in as the paint
  // device.
  QImage scratch(1, 1, QImage::Format_ARGB32_Premultiplied);
  QPainter measure(&scratch);
  MeasureViewLabel(measure, *slot.Label, slot.Font, gap);
}

const TViewLabel* CKweltView::ViewLabel(int place) const {
  if (place < 0 || place >= static_cast<int>(Labels.size())) return nullptr;
  return Labels[static_cast<size_t>(place)].Label.get();
}

TViewLabel* CKweltView::LabelAt(int place) {
  if (place < 0 || place >= static_cast<int>(Labels.size())) return nullptr;
  return Labels[static_cast<size_t>(place)].Label.get();
}

// Depends on the legend's height as well as the viewport's, so it is worked out on each call
// rather than stored.
QRect CKweltView::ViewLabelRect(int place) const {
  const TViewLabel* l = ViewLabel(place);
  return l ? ToQRect(l->GetRect(viewport()->height(), LegendHeight())) : QRect();
}

void CKweltView::SetViewLabelValue(int place, double value, bool force) {
  TViewLabel* l = LabelAt(place);
  // The label itself decides, from the value, the force flag and the tick count, whether a repaint
  // is due.
  if (l && l->SetValue(value, force, Clock().TickMs())) viewport()->update(ViewLabelRect(place));
}

void CKweltView::DeleteViewLabel(int place, bool invalidate) {
  TViewLabel* l = LabelAt(place);
  if (!l) return;
  if (invalidate) {
    l->Value = 0;
    // The rectangle comes from the label, so it must be asked for before the reset below destroys
    // it.
    viewport()->update(ViewLabelRect(place));
  }
  Labels[static_cast<size_t>(place)].Label.reset();
}

void CKweltView::DrawLabels(QPainter& p) {
  for (size_t i = 0; i < Labels.size(); ++i) {
    TLabelSlot& slot = Labels[i];
    if (!slot.Label || !slot.Label->IsShown()) continue;
    DrawViewLabel(p, *slot.Label, slot.Font, ViewLabelRect(static_cast<int>(i)));
    // Tells the label when it was painted, by the same clock that SetViewLabelValue passes in.
    // Hidden labels are skipped and not told.
    slot.Label->Painted(Clock().TickMs());
  }
}
