#include "views/ui/kwelt_view.h"

#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>
#include <algorithm>

#include "common/frame/state_queries.h"
#include "common/options/options_record.h"
#include "document/doc/kwelt_doc.h"
#include "document/edits/layer_region_pixels.h"
#include "document/layers/layer_pictures.h"
#include "document/layers/layer_table.h"
#include "document/previews/layer_preview.h"
#include "link/worker/work_queries.h"
#include "materials/legend/legend_keys.h"
#include "raster/material/material.h"
#include "trace/escan/escan_record.h"
#include "trace/frame_set.h"
#include "trace/icont/icont_record.h"
#include "trace/trace_kinds.h"
#include "views/layout/sel_view_rect.h"
#include "views/listing/listing.h"
#include "views/listing/toolpath_listing_source.h"
#include "views/mapping/view_mapping.h"
#include "views/readouts/pointer_readout.h"
#include "views/render/bitmap_info8.h"
#include "views/render/layer_render.h"
#include "views/render/screen_buffers.h"
#include "views/render/trace_facts.h"
#include "views/render/trace_geometry.h"
#include "views/selection/selection.h"
#include "views/selection/selection_rules.h"
#include "views/tools/select_tool.h"
#include "views/tools/selection_host.h"
#include "views/ui/escan_paint.h"
#include "views/ui/icont_paint.h"
#include "views/ui/layout_view_state.h"
#include "views/ui/legend_paint.h"
#include "views/ui/trace_paint.h"
#include "views/ui/view_cursor.h"
#include "views/ui/work_overlay_paint.h"
#include "work/frame/work_frame.h"
#include "work/icont/icont_frame.h"

namespace {

// The canvas around the picture: medium grey.
const QColor kCanvas(0xA0, 0xA0, 0xA0);
// A layer's selection in the layer view.
const QColor kLayerSelection(255, 255, 255);
// How strongly the tone overlay covers the picture: more over a finished stone preview at a
// zoom of whole picture pixels, whose own greys are flat.
constexpr double kOverlayAlpha = 0.2;
constexpr double kOverlayAlphaOnPreview = 0.4;

// An 8-bit picture of a screen buffer as its last render left it, through its header's colours;
// null when there is none.
QImage BufferImage(const TScreenBuffer& buf) {
  if (!buf.IsAllocated() || buf.Header.size() < BITMAP_INFO8_SIZE) return {};
  const int w = buf.ImgWidth;
  const int h = buf.ImgHeight;
  if (w <= 0 || h <= 0 || buf.ImgStride < w) return {};
  QVector<QRgb> colours(256);
  const uint8_t* pal = buf.Header.data() + 40;
  for (int i = 0; i < 256; ++i) colours[i] = qRgb(pal[4 * i + 2], pal[4 * i + 1], pal[4 * i]);
  // Rows bottom up, ImgStride bytes apart.
  const QImage bottomUp(buf.Pixels.data(), w, h, buf.ImgStride, QImage::Format_Indexed8);
  QImage shown = bottomUp.mirrored(false, true);
  shown.setColorTable(colours);
  return shown;
}

TViewPoint ToPoint(const QPointF& p) { return {static_cast<int>(p.x()), static_cast<int>(p.y())}; }

// The mouse draws, resizes or moves the selection: the rubber band is on screen.
bool IsBandDragged(int toolState) {
  return toolState == TOOL_DRAW || toolState == TOOL_RESIZE || toolState == TOOL_MOVE;
}

bool HasPicture() { return GetShownLyrImage(ReadLyrViewState(), false).Img != nullptr; }

}  // namespace

CKweltView::CKweltView(QWidget* parent)
    : QAbstractScrollArea(parent),
      Host(std::make_unique<TSelectionHost>([this] { return Geometry(); })),
      Tool(std::make_unique<TSelectTool>(*Host)),
      Layout(std::make_unique<TLayoutView>()) {
  setObjectName("KweltView");
  setFrameShape(QFrame::NoFrame);
  setFocusPolicy(Qt::StrongFocus);
  setMinimumSize(100, 100);
  viewport()->setMouseTracking(true);
  // All painting goes through paintEvent: Qt erases nothing first.
  viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  SetLegendView(this);
  SetUpListing();
}

CKweltView::~CKweltView() {
  if (LegendView() == this) SetLegendView(nullptr);
}

void CKweltView::InvalidateLegendField(int field) {
  if (field < 0 || field >= LEGEND_FIELDS) return;
  const QRect now = LegendFieldRect(gLegend.Fields[static_cast<size_t>(field)], viewport()->size());
  QRect& before = LegendRects[static_cast<size_t>(field)];
  viewport()->update(before.isNull() ? now : now.united(before));
  before = now;
}

TViewPoint CKweltView::ScrollPos() const {
  return {horizontalScrollBar()->value(), verticalScrollBar()->value()};
}

void CKweltView::ScrollTo(TViewPoint pos) {
  horizontalScrollBar()->setValue(pos.x);
  verticalScrollBar()->setValue(pos.y);
}

TViewPoint CKweltView::ClientSize() const { return {viewport()->width(), viewport()->height()}; }

TPicGeometry CKweltView::Geometry(bool inRelief) const {
  TPicGeometry g;
  const TLyrViewState state = ReadLyrViewState();
  g.Zoom = std::max(1, state.Zoom);
  const TViewPoint scroll = ScrollPos();
  g.ScrollX = scroll.x;
  g.ScrollY = scroll.y;
  g.ClientWidth = viewport()->width();
  g.ClientHeight = viewport()->height();
  const TShownImage shown = GetShownLyrImage(state, false);
  if (!shown.Img || !(IsEngraveMode() || (inRelief && IsSurfMode()))) return g;
  // The tools count in the layer's own picture: at the zoom of the shown picture, which for a
  // stone preview shown at a quarter is the picture's own size at that zoom.
  g.Width = static_cast<int>(static_cast<int64_t>(shown.Width) * 100 / g.Zoom);
  g.Height = static_cast<int>(static_cast<int64_t>(shown.Height) * 100 / g.Zoom);
  return g;
}

int CKweltView::ToolState() const { return Tool->State(); }

void CKweltView::UpdateView(int flags) {
  if (IsListingCase()) {
    if (flags & VIEW_UPDATE_SIZES) {
      Lst->Layout(viewport()->width(), viewport()->height());
      ApplyListingScrollSizes();
      RefreshSizeText();
    }
    if (flags & VIEW_PAINT_NOW)
      viewport()->repaint();
    else
      viewport()->update();
    return;
  }
  if ((flags & VIEW_UPDATE_SIZES) && IsStone()) {
    UpdateLayoutSizes();
  } else if (flags & VIEW_UPDATE_SIZES) {
    const TShownImage shown = GetShownLyrImage(ReadLyrViewState(), false);
    const TScrollSizes s = LayerScrollSizes(shown.Width, shown.Height, ReadLyrViewState().Zoom);
    Total = {s.TotalWidth, s.TotalHeight};
    LineStep = s.Line;
    ApplyScrollSizes();
    RefreshSizeText();
  }
  if (flags & VIEW_RERENDER) {
    UpdateScreenPalette();
    gScreenBufs.IsRenderRequest = true;
  }
  if (flags & VIEW_PAINT_NOW)
    viewport()->repaint();
  else
    viewport()->update();
}

void CKweltView::RefreshSizeText() {
  const TLayer* l = gLayers ? &gLayers->GetLyr(gLayers->CurSlot) : nullptr;
  const bool shows = l && l->IsUsed() && ((l->IsVector() && l->VecPath) || (l->IsRaster() && l->Img.Pixels));
  if (IsMillMode() || shows) ViewServices().UpdateSizeText();
}

void CKweltView::ApplyScrollSizes() {
  const QSize client = viewport()->size();
  QScrollBar* h = horizontalScrollBar();
  QScrollBar* v = verticalScrollBar();
  h->setRange(0, std::max(0, Total.x - client.width()));
  v->setRange(0, std::max(0, Total.y - client.height()));
  // A page is the client area, so the bars' sliders show how much of the picture is in view.
  h->setPageStep(std::max(1, client.width()));
  v->setPageStep(std::max(1, client.height()));
  h->setSingleStep(std::max(1, LineStep));
  v->setSingleStep(std::max(1, LineStep));
}

void CKweltView::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  // Vector previews are drawn for the view's scale, which follows its size: they are drawn
  // again when next shown.
  if (IsEngraveMode()) FreeVecLyrBitmaps();
  if (IsListingCase()) {
    Lst->Resized(viewport()->width(), viewport()->height());
    ApplyListingScrollSizes();
    ApplyListing();
    return;
  }
  // The input-contour panel's "Auto" keeps the whole contour in view.
  IIContFrame& icont = IContFrame();
  if (icont.IsIContPanelOpen() && icont.IsIContAutoFit()) icont.ZoomToFit();
  UpdateView(VIEW_UPDATE_SIZES | VIEW_KEEP_CENTRE | VIEW_LAYOUT_MAPPING);
}

void CKweltView::scrollContentsBy(int, int) { viewport()->update(); }

void CKweltView::paintEvent(QPaintEvent* event) {
  // Composed in an image of our own first: the rectangle being dragged is XORed onto the
  // picture, and only a raster image is sure to take that.
  if (Backing.size() != viewport()->size())
    Backing = QImage(viewport()->size(), QImage::Format_RGB32);
  {
    QPainter p(&Backing);
    p.setClipRect(event->rect());
    p.fillRect(event->rect(), kCanvas);
    if (gEScan) {
      // The label's font is 10 points at the screen's resolution.
      const int fontHeight = qRound(logicalDpiY() * 10.0 / 72);
      DrawEdgeScanContour(p, *gEScan, OverlayScene(), fontHeight, IsWorkThreadActive());
    } else if (gICont) {
      DrawInputContour(p, *gICont, OverlayScene());
    } else if (IsListingCase()) {
      PaintListing(p, event->rect());
    } else if (IsStone()) {
      PaintLayoutView(p);
      DrawTrace(p, event->rect());
    } else {
      DrawPicture(p);
      DrawScanSurface(p);
      DrawSelection(p);
      DrawTrace(p, event->rect());
    }
    if (IsLegendShown()) DrawLegend(p, viewport()->size());
    DrawLabels(p);
  }
  QPainter(viewport()).drawImage(event->rect(), Backing, event->rect());
}

void CKweltView::DrawPicture(QPainter& p) {
  const TLyrViewState state = ReadLyrViewState();
  if (!GetShownLyrImage(state, false).Img) return;
  TViewRenderState view;
  view.ClientWidth = viewport()->width();
  view.ClientHeight = viewport()->height();
  const TViewPoint scroll = ScrollPos();
  view.ScrollX = scroll.x;
  view.ScrollY = scroll.y;
  view.Zoom = std::max(1, state.Zoom);
  view.Lyr = state;
  UpdateScreenBuffer(view);
  const QImage shown = BufferImage(gScreenBufs.Main);
  if (shown.isNull()) return;
  p.drawImage(0, 0, shown);
  DrawToneOverlay(p, state);
}

void CKweltView::DrawTrace(QPainter& p, const QRect& clip) {
  if (DrawWorkTrace(p, clip)) return;
  TTraceView v;
  if (!MakeViewTraceView(v)) return;
  const TTraceFacts facts = ReadTraceFacts();
  const TTraceDisplay trace = ChooseTraceDisplay(facts);
  // In the layout view a vector trace shows the rest of the current layer from the chosen frame.
  if (v.OnLayout && trace.HighlightKind == TR_VEC && gLayers)
    DrawLayoutVecRemainder(p, gLayers->CurSlot, trace.HighlightFrame, clip);
  if (!PaintTraceDisplay(p, trace, TraceShading, v)) return;
  // The Frames panel's frame is highlighted: the marker where it starts.
  const TWorkTracePlan marker = PlanPanelMarker(ReadPanelMarkerFacts());
  if (marker.Marker)
    DrawToolMarker(p, MarkerMap(), marker.MarkerAt.X, marker.MarkerAt.Y, marker.MarkerFlags, marker.Dx, marker.Dy);
}

void CKweltView::SetTraceShading(int shading) {
  if (shading == TraceShading) return;
  TraceShading = shading;
  viewport()->update();
}

void CKweltView::InvalidateFrame(int kind, int i) {
  TTraceView v;
  if (kind < 0 || kind >= TRACE_KIND_COUNT || !MakeViewTraceView(v)) return;
  TFrameRect r;
  if (!GetFrameRect(gFrameSet.Lists[kind], i, v, false, r)) return;
  viewport()->update(r.Rect.left, r.Rect.top, r.Rect.right - r.Rect.left, r.Rect.bottom - r.Rect.top);
}

void CKweltView::InvalidateLineFrames(int cell) {
  TTraceView v;
  if (!MakeViewTraceView(v)) return;
  const TRect r = CellLinesRect(gFrameSet.Lists[TR_BMP], cell, v);
  if (r.left >= r.right || r.top >= r.bottom) return;
  viewport()->update(r.left, r.top, r.right - r.left, r.bottom - r.top);
}

void CKweltView::DrawToneOverlay(QPainter& p, const TLyrViewState& state) {
  const TLayer* layer = GetRasterLyr(-1);
  // What the last render left in the overlay is stale once the tones are no longer engraved.
  if (!layer || !XOptions.IsTonesEngraveOn || IsSurfMode()) return;
  if (layer->Material.SelTones0 == 0 && layer->Material.SelTones1 == 0) return;
  QImage overlay = BufferImage(gScreenBufs.Overlay);
  if (overlay.isNull()) return;
  // Pure black is the colour key: the tones not selected leave the picture as it is.
  QVector<QRgb> colours = overlay.colorTable();
  for (QRgb& c : colours)
    if (c == qRgb(0, 0, 0)) c = qRgba(0, 0, 0, 0);
  overlay.setColorTable(colours);
  const bool onPreview = IsWholeZoom(layer->Material, state.Zoom) && state.ShowsStonePreview &&
                         state.IsStonePreviewReady;
  p.save();
  p.setOpacity(onPreview ? kOverlayAlphaOnPreview : kOverlayAlpha);
  p.drawImage(0, 0, overlay.convertToFormat(QImage::Format_ARGB32));
  p.restore();
}

void CKweltView::DrawSelection(QPainter& p) {
  if (IsRectEmpty(gSelection.Rect)) return;
  const TPicGeometry g = Geometry();
  if (g.Width <= 0) return;
  TRect r = gSelection.Rect;
  if (gSelection.Layer == SEL_WORK_UNITS) {
    // The work region shows over a picture that lies wholly on the workpiece, in its pixels.
    const TLayer* layer = GetRasterLyr(-1);
    if (!layer || !gDoc) return;
    const int64_t step = layer->Material.CpStep;
    if (!IsPictureInsideWorkpiece(layer->X, layer->Y, layer->Img.Width * step,
                                  layer->Img.Height * step, gDoc->Stone.Width, gDoc->Stone.Height))
      return;
    r = WorkRegionToLyrPixels(r, *layer);
    if (IsRectEmpty(r)) return;
  } else if (IsRectEmpty(Host->EditableSelection())) {
    // A layer's selection shows only over that layer.
    return;
  }
  NormalizeRect(r);
  const int left = ImageToClient(g, 0, r.left) - 1;
  const int top = ImageToClient(g, 1, r.top) - 1;
  const int right = ImageToClient(g, 0, r.right);
  const int bottom = ImageToClient(g, 1, r.bottom);
  p.save();
  // While the mouse drags it the rectangle is XORed, so it shows on light and dark pictures
  // alike; once let go it takes its own colour.
  if (IsBandDragged(Tool->State())) p.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
  p.setPen(QPen(kLayerSelection, 1));
  p.setBrush(Qt::NoBrush);
  // The outline covers left .. right - 1 and top .. bottom - 1 inclusive, as a GDI rectangle.
  p.drawRect(left, top, right - left - 1, bottom - top - 1);
  p.restore();
}

void CKweltView::Apply(const TToolStep& step) {
  if (step.Cursor == TViewCursor::Frame)
    viewport()->unsetCursor();
  else if (step.Cursor != TViewCursor::Keep)
    viewport()->setCursor(CursorShape(step.Cursor));
  if (step.Scroll.x != 0 || step.Scroll.y != 0) {
    const TViewPoint pos = ScrollPos();
    ScrollTo({pos.x + step.Scroll.x, pos.y + step.Scroll.y});
  }
  if (step.Repaint) {
    viewport()->update();
    RefreshSizeText();
    emit SelectionChanged();
  }
}

void CKweltView::mousePressEvent(QMouseEvent* event) {
  setFocus(Qt::MouseFocusReason);
  if (IsListingCase()) {
    ListingPress(event);
    return;
  }
  if (event->button() != Qt::LeftButton) return;
  if (IsSurfMode()) return;
  LastMouse = ToPoint(event->position());
  if (LayoutMousePress(event)) return;
  if (!HasPicture()) {
    if (!IsStone()) emit OpenFileRequested();
    return;
  }
  LastMouse = ToPoint(event->position());
  // While the Frames panel is active the selection cannot be edited: a click over the picture
  // makes the frame under it current instead, unless the mouse pans the picture.
  if (IsEngraveMode() && IsFramePanelActive() && !Tool->IsPanning()) {
    const TPicGeometry g = Geometry();
    if (!IsWorkRunning(true) && IsOverImage(g, LastMouse)) {
      const TViewPoint pic = ClientToImage(g, LastMouse);
      WorkFrame().PickFrameAt(pic.x, pic.y);
    }
    return;
  }
  Apply(Tool->ButtonDown(LastMouse, event->modifiers() & Qt::ShiftModifier));
}

void CKweltView::ShowPointerText(TViewPoint client) {
  // The relief's cells are read out too, though no tool edits them.
  const TPicGeometry g = Geometry(true);
  const QString text = IsOverImage(g, client)
                           ? QString::fromStdString(MakePointerReadOut(ClientToImage(g, client)))
                           : QString();
  if (text == PointerText) return;
  PointerText = text;
  emit PointerTextChanged(text);
}

void CKweltView::mouseMoveEvent(QMouseEvent* event) {
  LastMouse = ToPoint(event->position());
  if (LayoutMouseMove(event)) return;
  if (!HasPicture()) {
    ShowPointerText({-1, -1});
    return;
  }
  ShowPointerText(LastMouse);
  Apply(Tool->MouseMove(LastMouse, event->modifiers() & Qt::ShiftModifier));
}

void CKweltView::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  LastMouse = ToPoint(event->position());
  if (LayoutMouseRelease(event)) return;
  Apply(Tool->ButtonUp(LastMouse, event->modifiers() & Qt::ShiftModifier));
}

void CKweltView::wheelEvent(QWheelEvent* event) {
  if (IsListingCase()) {
    ListingWheel(event);
    return;
  }
  // A view that cannot scroll up and down ignores the wheel, with Ctrl too.
  if (verticalScrollBar()->maximum() <= 0) return;
  const int step = WheelScrollStep(event->angleDelta().y());
  if (step == 0) return;
  QScrollBar* bar = event->modifiers() & Qt::ControlModifier ? horizontalScrollBar() : verticalScrollBar();
  bar->setValue(bar->value() + step);
  viewport()->update();
  event->accept();
}

bool CKweltView::LegendKey(const QKeyEvent& event) {
  if (!IsLegendShown() || IsSurfMode()) return false;
  switch (event.key()) {
    case Qt::Key_Left: LegendOnKey(TLegendKey::Left); return true;
    case Qt::Key_Right: LegendOnKey(TLegendKey::Right); return true;
    case Qt::Key_Up: LegendOnKey(TLegendKey::Up); return true;
    case Qt::Key_Down: LegendOnKey(TLegendKey::Down); return true;
    // The "=+" key of the main keyboard and the keypad's "+".
    case Qt::Key_Plus:
    case Qt::Key_Equal: ToggleLegendCoarse(); return true;
    default: return false;
  }
}

void CKweltView::keyPressEvent(QKeyEvent* event) {
  if (LegendKey(*event)) {
    event->accept();
    return;
  }
  if (IsListingCase() && ListingKey(event)) return;
  if (!IsListingCase() && LayoutKey(event, true)) return;
  if (IsMillMode() || IsSurfMode()) {
    QAbstractScrollArea::keyPressEvent(event);
    return;
  }
  switch (event->key()) {
    case Qt::Key_Space:
      if (!event->isAutoRepeat()) Apply(Tool->SpaceDown());
      return;
    case Qt::Key_Shift:
      if (!event->isAutoRepeat() && HasPicture()) Apply(Tool->ShiftDown());
      return;
    case Qt::Key_Left: Apply(Tool->ArrowKey(-1, 0)); break;
    case Qt::Key_Right: Apply(Tool->ArrowKey(1, 0)); break;
    case Qt::Key_Up: Apply(Tool->ArrowKey(0, -1)); break;
    case Qt::Key_Down: Apply(Tool->ArrowKey(0, 1)); break;
    default: QAbstractScrollArea::keyPressEvent(event); return;
  }
  event->accept();
}

void CKweltView::keyReleaseEvent(QKeyEvent* event) {
  if (IsMillMode() || event->isAutoRepeat()) return;
  if (!IsListingCase() && LayoutKey(event, false)) return;
  if (event->key() == Qt::Key_Space)
    Apply(Tool->SpaceUp());
  else if (event->key() == Qt::Key_Shift)
    Apply(Tool->ShiftUp());
}

void CKweltView::leaveEvent(QEvent* event) {
  QAbstractScrollArea::leaveEvent(event);
  ShowPointerText({-1, -1});
  if (Tool->State() == TOOL_IDLE && !Tool->IsPanning()) viewport()->unsetCursor();
}
