// The 2D work view's workpiece layout view: the mapping of the whole workpiece, its painting,
// and the mouse that places the image frame and sets the zero point.
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>
#include <algorithm>
#include <cmath>

#include "common/frame/panel_rules.h"
#include "common/frame/state_queries.h"
#include "common/options/options_record.h"
#include "common/units/cylinder_scale.h"
#include "document/doc/kwelt_doc.h"
#include "document/doc/stone_info.h"
#include "document/layers/image_frame.h"
#include "document/layers/layer_lock.h"
#include "document/layers/layer_table.h"
#include "document/previews/layer_preview.h"
#include "document/previews/screen_palette.h"
#include "document/layers/layer_flags.h"
#include "document/seams/panel_services.h"
#include "document/seams/pict_contour_services.h"
#include "document/seams/view_services.h"
#include "document/ui/merged_lyrs_image.h"
#include "document/undo/undo_record.h"
#include "link/worker/work_queries.h"
#include "surface/grid/scan_grid.h"
#include "trace/escan/escan_record.h"
#include "trace/icont/icont_record.h"
#include "trace/thread/trace_work_rect.h"
#include "trace/workpiece/pict_contour_driver.h"
#include "trace/workpiece/stone_cross_check.h"
#include "views/layout/layout_readout.h"
#include "views/layout/layout_tool.h"
#include "views/layout/sel_view_rect.h"
#include "views/layout/zero_snap.h"
#include "views/mapping/view_mapping.h"
#include "views/selection/selection.h"
#include "views/selection/selection_rules.h"
#include "views/tools/sel_handles.h"
#include "views/tools/select_tool.h"
#include "views/ui/kwelt_view.h"
#include "views/ui/layout_view_state.h"
#include "views/ui/view_cursor.h"
#include "work/exec/next_actions.h"
#include "work/exec/work_exec.h"

namespace {

// Maps the workpiece to view pixels, paints it and turns mouse and key events into changes of the
// image frame, the zero point or the selection. UpdateLayoutSizes fills gViewMapping, and
// painting, hit tests and drags convert through it, so it has to run before them. PaintLayoutView
// renders the layers into a merged picture, then hands the painter a scene built by LayoutScene on
// top of OverlayScene. A frame drag starts in LayoutMousePress, advances through DragImageFrame
// and ends in LayoutMouseRelease, with its progress kept in Layout between the events.
const TStoneInfo* CurStone() { return gDoc ? &gDoc->Stone : nullptr; }

// The zero point in work units: the anchor of its kind, or the position set by hand.
void StoneZero(const TStoneInfo& st, int64_t& x, int64_t& y) {
  // ZeroX and ZeroY are offsets from the anchor of ZeroKind, not positions of their own, so the
  // three fields only make sense together.
  const TSnapPoint a = ZeroAnchorPoint(st.ZeroKind, st.Width, st.Height);
  x = a.X + st.ZeroX;
  y = a.Y + st.ZeroY;
}

// A true answer also proves that gLayers is set, and callers read gLayers after it without a test
// of their own.
bool HasFrame() { return gLayers && gLayers->FrameCount > 0 && gLayers->FrameRight > gLayers->FrameLeft; }

// The frame as the mouse moves it: its origin, its size on the grid at the frame's scale and
// at scale 1.
TFrameBox FrameBox() {
  TFrameBox f;
  if (!HasFrame()) return f;
  // The division by q below is an integer one, so the scaled size is cut down to a whole number of
  // placement steps. With q of 16, a base width of 1001 at scale 1.5 gives 1501.5, rounds to 1502
  // and ends as 93 * 16 = 1488.
  const int32_t q = PlacementQuantum(XOptions.IsInches != 0);
  f.X = gLayers->FrameX;
  f.Y = gLayers->FrameTop;
  f.BaseW = gLayers->FrameRight - gLayers->FrameLeft;
  f.BaseH = gLayers->FrameBottom - gLayers->FrameTop;
  f.Scale = gLayers->IsTransform ? gLayers->TransformScale : 1.0;
  f.W = std::llround(static_cast<double>(f.BaseW) * f.Scale) / q * q;
  f.H = std::llround(static_cast<double>(f.BaseH) * f.Scale) / q * q;
  return f;
}

// The frame's handle under a view point (view pixels, scroll added); 0 without a frame.
int FrameHandleAt(int x, int y) {
  if (!HasFrame()) return HANDLE_NONE;
  const TViewMapping& m = gViewMapping;
  const TFrameBox f = FrameBox();
  // Each edge is rounded from its own position instead of adding a rounded size to a rounded
  // origin. With X = 10, W = 10, scale 0.25 and Left = 0 the edges fall on 3 and 5, where adding a
  // rounded width would put the right one on 6.
  const TRect r = {static_cast<int32_t>(m.Left + std::llround(f.X * m.Scale)),
                   static_cast<int32_t>(m.Top + std::llround(f.Y * m.Scale)),
                   static_cast<int32_t>(m.Left + std::llround((f.X + f.W) * m.Scale)),
                   static_cast<int32_t>(m.Top + std::llround((f.Y + f.H) * m.Scale))};
  return HitTestSelHandle(r, {x, y});
}

// The selection in view pixels: the work region, or the selection of the current layer (or of
// its base for a repeat pass) while that layer is a visible picture; false when none shows.
bool SelViewRect(const TViewMapping& m, TRect& out) {
  // A selection in work units belongs to no layer, so it skips the layer tests and the cell
  // scaling below.
  if (gSelection.Layer == SEL_WORK_UNITS) return WorkRegionViewRect(m, gSelection.Rect, out);
  if (!gLayers || gSelection.Layer != GetBaseLyr(gLayers->CurSlot)) return false;
  const TLayer& l = gLayers->GetLyr(gSelection.Layer);
  if (!l.IsUsed() || !l.IsVisible() || l.IsVector() || !l.Img.Pixels) return false;
  // FrameMask holds one bit per slot: slot 3 is in the frame when bit 3 is set. The transform
  // scale applies to those layers alone, and a selection on a layer outside the frame keeps scale
  // 1.
  const bool inFrame = (gLayers->FrameMask >> gSelection.Layer) & 1u;
  const double f = inFrame && gLayers->IsTransform ? gLayers->TransformScale : 1.0;
  // A combined-cell layer's selection counts cells; on a cylinder a row covers the arc its
  // step turns.
  const TRect px = ScaleRectByCell(gSelection.Rect, true, l.Material);
  const double step = l.Material.CpStep;
  // 16000 work units make a millimetre, so a step of 800 goes into CylinderSurfaceMm as 0.05 mm
  // and its result is turned back into work units. Only the Y step changes; X keeps the layer's
  // own step.
  const double stepY = IsCylinderY() ? CylinderSurfaceMm(step / 16000.0) * 16000.0 : step;
  return LayerSelViewRect(m, px, l.X, l.Y, step, stepY, f, out);
}

// PaintLayoutView passes this to UpdateMergedLyrsBitmap as the maker of layer previews. Raster
// previews are sized by the primary screen and not by the view, so resizing the window does not
// alter the size asked for; with no screen, 1920 by 1080 stands in.
void MakeLyrPreview(TLayer& layer) {
  if (layer.IsVector()) {
    ViewServices().MakeVecPreview(layer);
    return;
  }
  const QScreen* screen = QGuiApplication::primaryScreen();
  const QSize size = screen ? screen->size() : QSize(1920, 1080);
  MakeRasterPreview(layer, size.width(), size.height());
}

}  // namespace

// The mode is stored even when the layout view is not shown, but the cross cursor appears only
// with it. ApplyLayoutStep and LayoutMouseMove read the flag later to keep the cross in place.
void CKweltView::SetZeroPointMode(bool on) {
  Layout->ZeroPointMode = on;
  viewport()->setCursor(on && IsStone() ? Qt::CrossCursor : Qt::ArrowCursor);
}

// Recomputes everything that depends on the client size, the zoom or the workpiece size. The order
// matters: the mapping comes first, Total is taken from its field ends, and ApplyScrollSizes
// follows once Total and LineStep are set. Without a document the workpiece counts as 0 by 0.
void CKweltView::UpdateLayoutSizes() {
  const TStoneInfo* st = CurStone();
  TMappingInput in;
  const QSize client = viewport()->size();
  in.Client = {0, 0, client.width(), client.height()};
  in.HScrollHeight = horizontalScrollBar()->isVisible() ? horizontalScrollBar()->height() : 0;
  in.VScrollWidth = verticalScrollBar()->isVisible() ? verticalScrollBar()->width() : 0;
  // The lower limit of 1 is applied before the cast, since a negative zoom would wrap to a huge
  // unsigned number.
  in.LayoutZoom = static_cast<unsigned>(std::max(1, XOptions.ZoomLayout));
  in.WorkpieceWidth = st ? st->Width : 0;
  in.WorkpieceHeight = st ? st->Height : 0;
  // The input-contour and edge-scan modes draw on the 4000 mm field around the work zero.
  in.ContourField = gICont || gEScan;
  in.Margins = MakeViewMargins(logicalDpiX(), logicalDpiY());
  CalcViewMapping(gViewMapping, in);
  Total = {gViewMapping.FieldEndX + in.Margins.Right, gViewMapping.FieldEndY + in.Margins.Bottom};
  LineStep = 16;
  ApplyScrollSizes();
  // The painter's background was made for the former mapping, so it is dropped for the next paint
  // to draw again.
  Layout->Painter.DropBackground();
}

// Drops the cached pictures without repainting. The empty MergedImage alone makes the next
// PaintLayoutView with layers build the picture again, whatever the key comparison says.
void CKweltView::FreeOverlayBitmaps() {
  Layout->Painter.DropBackground();
  Layout->MergedKey = TLayoutView::TMergedKey{};
  Layout->Merged = TMergedLyrBufs{};
  Layout->MergedImage = QImage();
}

// Fills the part of the scene that needs no document: view geometry, options and ruler captions.
// LayoutScene starts from it and adds the workpiece, the frame and the selection.
TLayoutScene CKweltView::OverlayScene() const {
  TLayoutScene s;
  s.Client = ClientSize();
  s.Scroll = ScrollPos();
  s.Map = gViewMapping;
  s.Margins = MakeViewMargins(logicalDpiX(), logicalDpiY());
  s.DpiX = logicalDpiX();
  s.DpiY = logicalDpiY();
  s.LayoutZoom = static_cast<unsigned>(std::max(1, XOptions.ZoomLayout));
  s.CanvasColor = XOptions.CanvasColor;
  s.Inches = XOptions.IsInches != 0;
  s.FromZero = XOptions.IsShowCoordsToWpz != 0;
  s.EditMode = gSelection.IsLayoutEditMode;
  s.XCaption = RulerCaption(true, s.Inches);
  s.YCaption = RulerCaption(false, s.Inches);
  // The painter counts work units from the field's edge.
  s.ZeroX = -static_cast<int64_t>(s.Map.WorkOrgX);
  s.ZeroY = -static_cast<int64_t>(s.Map.WorkOrgY);
  return s;
}

TLayoutScene CKweltView::LayoutScene() const {
  TLayoutScene s = OverlayScene();
  if (const TStoneInfo* st = CurStone()) {
    s.Rectangular = st->Shape == STONE_RECT;
    // A contour needs at least three points to enclose an area; with fewer, the outline is the
    // workpiece's rectangle. Contour points are in sixteenths of the work unit count, hence the
    // division: a width of 1600000 becomes 100000.
    if (gDoc->StoneContour.size() > 2) {
      for (const Txy& p : gDoc->StoneContour) s.Outline.push_back({p.x, p.y});
    } else {
      const int64_t w = st->Width / 16, h = st->Height / 16;
      s.Outline = {{0, 0}, {w, 0}, {w, h}, {0, h}};
    }
    // Replaces the zero that OverlayScene took from the mapping's origin with the document's zero
    // point.
    StoneZero(*st, s.ZeroX, s.ZeroY);
  }
  if (HasFrame()) {
    s.HasFrame = true;
    s.FrameX = gLayers->FrameX;
    s.FrameY = gLayers->FrameTop;
    s.FrameW = gLayers->FrameRight - gLayers->FrameLeft;
    s.FrameH = gLayers->FrameBottom - gLayers->FrameTop;
    s.FrameScale = gLayers->IsTransform ? gLayers->TransformScale : 1.0;
    s.TransformMode = gLayers->IsTransform != 0;
    const TLayer& cur = gLayers->GetLyr(gLayers->CurSlot);
    // The contour goes in with the current layer's origin beside it and is left out while that
    // layer is hidden or its slot unused.
    if (cur.IsUsed() && cur.IsVisible()) {
      for (const Txy& p : PictContourDriver().Outline()) s.PicOutline.push_back({p.x, p.y});
      s.PicOriginX = cur.X;
      s.PicOriginY = cur.Y;
    }
    s.CrossedWhole = gStoneCrossCheck.ShownWhole;
    const std::vector<int32_t>& shown = gStoneCrossCheck.Shown;
    // NShown says how many entries of Shown count, and the size test keeps the loop inside the
    // vector should the two disagree.
    for (int32_t i = 0; i < gStoneCrossCheck.NShown && static_cast<size_t>(i) < shown.size(); ++i) {
      const size_t at = static_cast<size_t>(shown[static_cast<size_t>(i)]);
      // An entry names the end point of a segment, so 2 stands for the line from point 1 to point
      // 2. Point 0 has no predecessor, and an index past the outline names no point; both are
      // skipped.
      if (at == 0 || at >= s.Outline.size()) continue;
      s.CrossedSegments.push_back({s.Outline[at - 1], s.Outline[at]});
    }
  }
  TRect region;
  if (SelViewRect(s.Map, region)) {
    // QRect's right and bottom are inclusive: one less than the region's edges past it.
    s.Region = QRect(QPoint(region.left, region.top), QPoint(region.right - 1, region.bottom - 1));
    s.RegionOfLayer = gSelection.Layer != SEL_WORK_UNITS;
    // Tells the painter whether the selection is being dragged at this moment, so that it can draw
    // the region in its XOR manner.
    s.RegionXor = Layout->Tool.IsDragging();
  }
  // The scene takes the address of the cached picture and no copy, so MergedImage must stay
  // untouched until the painter is done with the scene.
  if (!Layout->MergedImage.isNull()) {
    s.Merged = &Layout->MergedImage;
    s.MergedAt = QPoint(0, 0);
    // The placed layers' frames, in the merged picture's pixels (the client's).
    for (int slot = 0; slot <= gLayers->MaxKeyedSlot && slot < MAX_N_LAYERS; ++slot) {
      if (gLayers->DrawKeys[static_cast<size_t>(slot)] == -1) continue;
      const TLayer& l = gLayers->GetLyr(slot);
      if (!l.IsUsed() || !l.IsVisible()) continue;
      int32_t w = 0, h = 0;
      GetLyrSize(l, w, h);
      const TRect r{l.X, l.Y, l.X + w, l.Y + h};
      // Work units to client pixels, with the scroll taken off because the merged picture covers
      // just the client. With Left 40, scale 0.01 and scroll 30, a position of 5000 falls on 40 +
      // 50 - 30 = 60.
      const auto x = [&](int64_t w) { return s.Map.Left + static_cast<int>(std::llround(w * s.Map.Scale)) - s.Scroll.x; };
      const auto y = [&](int64_t w) { return s.Map.Top + static_cast<int>(std::llround(w * s.Map.Scale)) - s.Scroll.y; };
      s.LayerFrames.push_back(QRect(QPoint(x(r.left), y(r.top)), QPoint(x(r.right), y(r.bottom))));
    }
  }
  return s;
}

// Brings the merged picture up to date first and builds the scene after it, since LayoutScene
// looks at MergedImage to decide whether layers are shown. Without layers the first part is
// skipped and the rest is painted all the same.
void CKweltView::PaintLayoutView(QPainter& p) {
  if (gLayers && gLayers->HasLayers()) {
    const QSize client = viewport()->size();
    const TViewPoint scroll = ScrollPos();
    // The buffers hold the layers placed for one mapping, scroll position and frame place:
    // any change of these renders them anew.
    const TLayoutView::TMergedKey key{gViewMapping.Scale, scroll.x - gViewMapping.Left, scroll.y - gViewMapping.Top,
                                      gLayers->FrameX, gLayers->FrameTop,
                                      gLayers->IsTransform ? gLayers->TransformScale : 1.0};
    if (!(key == Layout->MergedKey)) {
      Layout->MergedKey = key;
      Layout->Merged = TMergedLyrBufs{};
      Layout->MergedImage = QImage();
    }
    // ScrollX and ScrollY are measured from the mapping's Left and Top, so they are negative while
    // the workpiece's edge lies inside the client.
    Layout->LyrView.Scale = key.Scale;
    Layout->LyrView.ScrollX = key.ScrollX;
    Layout->LyrView.ScrollY = key.ScrollY;
    // The image is made again when the buffers changed or when none is held. The update call
    // stands first in the condition so that it runs on each paint and can notice changed layers
    // even under an unchanged key.
    if (UpdateMergedLyrsBitmap(Layout->LyrView, Layout->Merged, client.width(), client.height(), true, MakeLyrPreview) ||
        Layout->MergedImage.isNull())
      Layout->MergedImage = MakeMergedLyrsImage(Layout->Merged, gScreenPalette);
  }
  TLayoutScene scene = LayoutScene();
  // The scan surface is drawn by the view itself, through a callback the painter can call at its
  // own place in the drawing order.
  scene.Surface = [this](QPainter& sp) { DrawScanSurface(sp); };
  Layout->Painter.Paint(p, scene);
}

QString CKweltView::LayoutPointerText(TViewPoint client) const {
  const TViewMapping& m = gViewMapping;
  const TViewPoint scroll = ScrollPos();
  const int x = client.x + scroll.x, y = client.y + scroll.y;
  // Outside the work field, or before a mapping exists, the text is empty. The scale test also
  // guards the divisions below.
  if (m.Scale <= 0 || !IsInWorkField(m, {x, y})) return QString();
  const bool inches = XOptions.IsInches != 0;
  // Scale is pixels per work unit, so 16 times it is pixels per micrometre, and the pointer is
  // rounded to whole micrometres before the origin is added. At scale 0.001, 80 pixels from Left
  // give 80 / 0.016 = 5000.
  const double wx = std::round((x - m.Left) / (m.Scale * 16.0)) + m.WorkOrgX / 16.0;
  const double wy = std::round((y - m.Top) / (m.Scale * 16.0)) + m.WorkOrgY / 16.0;
  if (gEScan) {
    if (XOptions.IsPixCoords) {
      // The cell readout works from work units, so the position is computed again from the pixels
      // and does not reuse the micrometre values rounded above.
      const int64_t ux = std::llround((x - m.Left) / m.Scale) + m.WorkOrgX;
      const int64_t uy = std::llround((y - m.Top) / m.Scale) + m.WorkOrgY;
      return QString::fromStdString(FormatEScanCellReadOut(ux, uy, gEScan->ScanStepX, gEScan->ScanStepY));
    }
    return QString::fromStdString(FormatEScanReadOut(wx, wy, inches));
  }
  TLayoutReadOut r;
  r.XMkm = wx;
  r.YMkm = wy;
  if (XOptions.IsShowCoordsToWpz)
    if (const TStoneInfo* st = CurStone()) {
      int64_t zx = 0, zy = 0;
      StoneZero(*st, zx, zy);
      // The zero point is in work units and the readout in micrometres: a zero at 160000 takes
      // 10000 off X.
      r.XMkm -= static_cast<double>(zx) / 16.0;
      r.YMkm -= static_cast<double>(zy) / 16.0;
    }
  if (gScanGrid.IsOpen() && XOptions.IsMillScanGridOn) {
    r.SurfacePart = true;
    const int32_t z = gScanGrid.GetZ(-1, static_cast<int32_t>(wx), static_cast<int32_t>(wy), 68);
    // Where the grid has no height, ZMkm keeps its initial value while the surface part of the
    // readout stays switched on.
    if (z != SG_NO_Z) r.ZMkm = z;
  }
  return QString::fromStdString(FormatLayoutReadOut(r, inches));
}

TLayoutToolView CKweltView::LayoutToolView() const {
  TLayoutToolView v;
  v.Map = gViewMapping;
  v.Scroll = ScrollPos();
  v.Client = ClientSize();
  v.Total = Total;
  v.CanEdit = Host->CanEdit();
  return v;
}

void CKweltView::ApplyLayoutStep(const TToolStep& step) {
  // The layout's own cursor stands where the picture tools leave the view's.
  TToolStep own = step;
  // The cursor is set here and the request replaced by Keep, so that Apply does not put the
  // picture tools' frame cursor over it.
  if (own.Cursor == TViewCursor::Frame) {
    viewport()->setCursor(Layout->ZeroPointMode ? Qt::CrossCursor : Qt::ArrowCursor);
    own.Cursor = TViewCursor::Keep;
  }
  Apply(own);
}

// Returns false only when the layout is not shown, so that the caller can try elsewhere; otherwise
// the press is used up even if nothing comes of it. The takers are asked in a fixed order:
// panning, the zero point, the selection tool, then the image frame.
bool CKweltView::LayoutMousePress(QMouseEvent* event) {
  if (!IsStone()) return false;
  // While work is shown only the edge-scan mode's panning takes the mouse; a task of several
  // commands takes none of it.
  if ((IsWorkRunning(true) && !gEScan) || gWorkExec.NextAction != NEXTACTION_NONE) return true;
  TToolStep pan;
  // Panning is tried before the Frames panel and edge-scan tests, so it still works in both cases
  // where those tests swallow other presses.
  if (Layout->Tool.PanPress(LastMouse, LayoutToolView(), pan)) {
    ApplyLayoutStep(pan);
    return true;
  }
  if (IsFramePanelActive() || gEScan) return true;
  const TViewMapping& m = gViewMapping;
  const TViewPoint scroll = ScrollPos();
  const int x = LastMouse.x + scroll.x, y = LastMouse.y + scroll.y;
  TStoneInfo* st = gDoc ? &gDoc->Stone : nullptr;
  if (Layout->ZeroPointMode && st) {
    const int64_t wx = m.Scale > 0 ? std::llround((x - m.Left) / m.Scale) : 0;
    const int64_t wy = m.Scale > 0 ? std::llround((y - m.Top) / m.Scale) : 0;
    // The snap candidates are the corners of the work region, the corners of the frame and the
    // contour's points. Corners are divided by 16 to share the contour's unit: a region from 160
    // to 320 across and 0 to 480 down gives (10, 0), (10, 30), (20, 0) and (20, 30).
    TZeroSnapInput in;
    in.WorkpieceW = st->Width / 16;
    in.WorkpieceH = st->Height / 16;
    in.Scale = m.Scale;
    if (gSelection.Layer == SEL_WORK_UNITS && !IsRectEmpty(gSelection.Rect)) {
      const TRect& r = gSelection.Rect;
      for (int64_t cx : {r.left, r.right})
        for (int64_t cy : {r.top, r.bottom}) in.Others.push_back({cx / 16, cy / 16});
    }
    if (HasFrame()) {
      const TFrameBox f = FrameBox();
      for (int64_t cx : {f.X, f.X + f.W})
        for (int64_t cy : {f.Y, f.Y + f.H}) in.Others.push_back({cx / 16, cy / 16});
    }
    for (const Txy& p : gDoc->StoneContour) in.Others.push_back({p.x, p.y});
    const TZeroPick pick = PickZeroPoint(wx, wy, (event->modifiers() & Qt::ControlModifier) != 0, in);
    // Anchor and offsets are written together because StoneZero adds the offsets to the anchor's
    // point; changing one alone would move the zero.
    st->ZeroKind = pick.Anchor;
    st->ZeroX = static_cast<int32_t>(pick.X);
    st->ZeroY = static_cast<int32_t>(pick.Y);
    // Outside mill mode a new zero point marks all layers as modified, not just those in the
    // frame.
    if (!IsMillMode() && gLayers) gLayers->SetModified(static_cast<int>(ALL_LAYERS_MASK), true, false, false);
    PanelServices().UpdateToolDlgs(PANEL_STONE, 0x1C0);
    viewport()->update();
    return true;
  }
  if (gSelection.IsLayoutEditMode) {
    ApplyLayoutStep(Layout->Tool.Start(LastMouse, (event->modifiers() & Qt::ShiftModifier) != 0, LayoutToolView()));
    return true;
  }
  if (!HasFrame()) return true;
  const TFrameBox f = FrameBox();
  const int h = FrameHandleAt(x, y);
  // The lock is asked about only after a handle was hit, so a press beside the frame does not
  // reach the check.
  if (h == HANDLE_NONE || !CheckLyrsUnlocked(0, false)) return true;
  // Last includes the scroll, so a drag stays tied to the workpiece if the view scrolls under it.
  Layout->Last = {x, y};
  if (h == HANDLE_INSIDE) {
    Layout->Moving = true;
    Layout->MoveRecorded = false;
    // The place at the press is kept for LayoutMouseRelease, which compares it with the final one
    // to see whether the frame moved.
    Layout->PressFrameX = f.X;
    Layout->PressFrameY = f.Y;
  } else {
    Layout->Resizing = true;
    Layout->Resize = TFrameResize{};
    Layout->Resize.Handle = h;
    // A resize remembers its press in work units and a move in view pixels; DragImageFrame expects
    // each in that form.
    Layout->Resize.PressX = std::llround((x - m.Left) / m.Scale);
    Layout->Resize.PressY = std::llround((y - m.Top) / m.Scale);
  }
  viewport()->setCursor(CursorShape(HandleCursor(h)));
  return true;
}

bool CKweltView::LayoutMouseMove(QMouseEvent* event) {
  if (!IsStone()) return false;
  // With the Frames panel active, and while work is shown, the mouse only pans, and that only
  // in the edge-scan mode while work is shown.
  const bool workShown = IsWorkRunning(true);
  if (IsFramePanelActive() || workShown) {
    if (workShown && gEScan && Layout->Tool.State() == TOOL_PAN) {
      bool handled = false;
      ApplyLayoutStep(Layout->Tool.Drag(LastMouse, false, LayoutToolView(), handled));
    }
    return true;
  }
  const TViewMapping& m = gViewMapping;
  const TViewPoint scroll = ScrollPos();
  const int x = LastMouse.x + scroll.x, y = LastMouse.y + scroll.y;
  const bool shift = (event->modifiers() & Qt::ShiftModifier) != 0;
  bool changed = false;
  // A pan in progress goes before the modes, so that starting one in zero point or edit mode does
  // not hand its moves to them.
  if (Layout->Tool.IsPanning()) {
    bool handled = false;
    ApplyLayoutStep(Layout->Tool.Drag(LastMouse, false, LayoutToolView(), handled));
  } else if (Layout->ZeroPointMode) {
    viewport()->setCursor(Qt::CrossCursor);
  } else if (gSelection.IsLayoutEditMode) {
    bool handled = false;
    ApplyLayoutStep(Layout->Tool.Drag(LastMouse, shift, LayoutToolView(), handled));
  } else if (!Layout->Moving && !Layout->Resizing) {
    // Idle: the pointer tells the handle under it.
    viewport()->setCursor(CursorShape(HandleCursor(FrameHandleAt(x, y))));
  } else if ((event->buttons() & Qt::LeftButton) && HasFrame() && m.Scale > 0) {
    changed = DragImageFrame(x, y);
  }
  if (changed) {
    // A move and a resize ask for different contour updates: LAUNCH for the move, OUTLINE for the
    // resize. DragImageFrame has placed the frame by now, so the contour sees its new position.
    PictContourServices().UpdatePictContour(Layout->Moving ? PICT_CONTOUR_LAUNCH : PICT_CONTOUR_OUTLINE);
    PanelServices().UpdateToolDlgs(PANEL_STONE, PANEL_FRAME_VALUES | PANEL_ENABLE);
    viewport()->update();
  }
  // The signal goes out only when the text differs from the last one. The early return above skips
  // this, so the last text stands while work is shown or the Frames panel is active.
  const QString text = LayoutPointerText(LastMouse);
  if (text != PointerText) {
    PointerText = text;
    emit PointerTextChanged(text);
  }
  return true;
}

// Returns whether the frame was placed anew, which tells LayoutMouseMove to refresh. The caller
// has to make sure that there is a frame and that the scale is above zero, because both are used
// here without a test.
bool CKweltView::DragImageFrame(int x, int y) {
  const TViewMapping& m = gViewMapping;
  const TFrameBox f = FrameBox();
  const int32_t q = PlacementQuantum(XOptions.IsInches != 0);
  if (Layout->Moving) {
    int64_t nx = 0, ny = 0;
    MovedFrameOrigin(f, std::llround((x - Layout->Last.x) / m.Scale), std::llround((y - Layout->Last.y) / m.Scale), q, nx, ny);
    // Last is left alone on this return, so short ways add up: at scale 0.01, 4 pixels are 400
    // units, and 4 more on the next event are measured as 800. No undo step is opened for a press
    // that never moves the frame.
    if (nx == f.X && ny == f.Y) return false;
    // One undo step for the whole drag: the places before its first step.
    if (!Layout->MoveRecorded) gUndo.BeginMove();
    Layout->MoveRecorded = true;
    PlaceImgFrame(static_cast<int32_t>(nx), static_cast<int32_t>(ny));
    // The rest of the mouse's way that did not make a whole step waits for the next move.
    Layout->Last = {static_cast<int32_t>(Layout->Last.x + std::llround((nx - f.X) * m.Scale)),
                    static_cast<int32_t>(Layout->Last.y + std::llround((ny - f.Y) * m.Scale))};
    return true;
  }
  const TStoneInfo* st = CurStone();
  const TFrameResizeResult r =
      ResizeFrameStep(f, Layout->Resize, std::llround((x - m.Left) / m.Scale), std::llround((y - m.Top) / m.Scale),
                      st ? st->Width : 0, st ? st->Height : 0, q);
  if (!r.Changed) return false;
  // From here on FrameBox reads TransformScale instead of taking 1 for the scale.
  gLayers->SetTransformMode(true);
  // The size comes from the base size and the whole new scale, not from W and H, which were cut
  // down to the placement grid. A base width of 1000 at 1.25 gives 1250.
  const int64_t w = std::llround(static_cast<double>(f.BaseW) * r.Scale);
  const int64_t h = std::llround(static_cast<double>(f.BaseH) * r.Scale);
  PlaceImgFrame(static_cast<int32_t>(r.X), static_cast<int32_t>(r.Y), static_cast<int32_t>(w), static_cast<int32_t>(h),
                f.W >= f.H);
  return true;
}

bool CKweltView::LayoutMouseRelease(QMouseEvent* event) {
  if (!IsStone()) return false;
  const bool shift = (event->modifiers() & Qt::ShiftModifier) != 0;
  if (Layout->Tool.State() == TOOL_PAN || Layout->Tool.IsDragging()) {
    // The state is read before End, which may change it. Only the end of a selection drag
    // refreshes all the panels; the end of a pan changes nothing they show.
    const bool settled = Layout->Tool.State() != TOOL_PAN;
    ApplyLayoutStep(Layout->Tool.End(LastMouse, shift, LayoutToolView()));
    if (settled) PanelServices().UpdateToolDlgs(ALL_PANELS, 0);
    return true;
  }
  if (Layout->Resizing) PanelServices().UpdateToolDlgs(PANEL_LAYERS, 0x300);
  // The layers of the frame are marked modified only if it ended somewhere else, so a drag back to
  // its start leaves them unmarked.
  if (Layout->Moving && HasFrame() && (gLayers->FrameX != Layout->PressFrameX || gLayers->FrameTop != Layout->PressFrameY))
    gLayers->SetModified(static_cast<int>(gLayers->FrameMask), true, false, false);
  Layout->Moving = Layout->Resizing = false;
  return true;
}

// Auto-repeated events are passed on, so a held key acts once here. Keys that are handled are
// accepted on both press and release, though arrows step on the press alone.
bool CKweltView::LayoutKey(QKeyEvent* event, bool press) {
  if (!IsStone() || event->isAutoRepeat()) return false;
  const TLayoutToolView v = LayoutToolView();
  TLayoutTool& tool = Layout->Tool;
  switch (event->key()) {
    case Qt::Key_Space: ApplyLayoutStep(press ? tool.SpaceDown(LastMouse, v) : tool.SpaceUp(LastMouse, v)); break;
    case Qt::Key_Shift:
      // The release of Shift reaches the tool in any mode while the press needs edit mode, so
      // leaving the mode with Shift held does not keep the tool from hearing of the release.
      if (!press)
        ApplyLayoutStep(tool.ShiftUp());
      else if (gSelection.IsLayoutEditMode)
        ApplyLayoutStep(tool.ShiftDown(LastMouse, v));
      break;
    case Qt::Key_Left: if (press) ApplyLayoutStep(tool.ArrowKey(-1, 0)); break;
    case Qt::Key_Right: if (press) ApplyLayoutStep(tool.ArrowKey(1, 0)); break;
    case Qt::Key_Up: if (press) ApplyLayoutStep(tool.ArrowKey(0, -1)); break;
    case Qt::Key_Down: if (press) ApplyLayoutStep(tool.ArrowKey(0, 1)); break;
    default: return false;
  }
  event->accept();
  return true;
}
