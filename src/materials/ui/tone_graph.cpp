/*
 * Draws the tone curves of the current raster layer's material and turns mouse actions on them
 * into edits. Mouse events go to Edit, whose answer tells Apply what to repaint and what to show
 * in the status bar. Painting works from one copy of the material taken under the work lock, in
 * layers: axes, labels, curves, marks, edge and the indicator. Edit.Geometry maps levels and
 * values to pixels for both drawing and editing, so it is rebuilt at each resize.
 */
#include "materials/ui/tone_graph.h"

#include <QtWidgets/qdrawutil.h>
#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <cmath>
#include <cstdio>
#include <mutex>
#include <optional>

#include "common/frame/dpi_scale.h"
#include "common/frame/main_frame.h"
#include "common/frame/state_queries.h"
#include "common/options/options_record.h"
#include "common/ui/sans_font.h"
#include "common/units/units.h"
#include "document/layers/layer_table.h"
#include "link/worker/work_thread.h"
#include "materials/graph/curve_points.h"
#include "materials/graph/graph_axes.h"
#include "materials/tones/tones_state.h"
#include "raster/material/material.h"

namespace {

// The colours are 0xAARRGGBB. The tone band, for instance, has alpha 0x18, 24 of 255, so the grid
// drawn after it and the background stay readable. They must go through QColor::fromRgba, as
// fromRgb drops the alpha.
constexpr QRgb kGraphGridDark = 0xFFA0A0A0;
constexpr QRgb kGraphGridLight = 0xFFC4C4C4;
constexpr QRgb kGraphTextShadow = 0xFFD3D3D3;
constexpr QRgb kGraphToneBand = 0x18FF0000;
constexpr QRgb kGraphBoundText = 0xF06080FF;
constexpr QRgb kGraphBoundFocused = 0xFFD00000;
constexpr QRgb kGraphCurveShadow = 0xA0FFFFFF;
constexpr QRgb kGraphGreyFill = 0xFFD3D3D3;

// The status pane that shows the graph's level and value.
void SetGraphStatusPane(const QString& text) {
  // Stops at the first top-level window that has the pane; if none has it, the text is dropped.
  for (QWidget* top : QApplication::topLevelWidgets())
    if (auto* pane = top->findChild<QLabel*>(QStringLiteral("33197"))) {
      pane->setText(text);
      return;
    }
}

// A copy of the current raster layer's material, taken under the work lock: the work thread
// reads its tables while it engraves.
std::optional<TMaterial> GraphMaterial() {
  // Empty when there are no layers, or when the current one is unused or a vector layer; the graph
  // then shows bare axes. The lock is held until the returned copy is made, and drawing afterwards
  // does not hold up the work thread.
  if (!gLayers) return std::nullopt;
  std::lock_guard lock(gWorkThread.WorkLock);
  const TLayer& l = gLayers->GetLyr(gLayers->CurSlot);
  if (!l.IsUsed() || l.IsVector()) return std::nullopt;
  return l.Material;
}

// Red is in the lowest byte, the reverse of QRgb: 0x00C08040 gives red 0x40, green 0x80 and blue
// 0xC0.
QColor GraphColorRef(uint32_t colorRef) {
  return QColor(colorRef & 0xFF, colorRef >> 8 & 0xFF, colorRef >> 16 & 0xFF);
}

// These values carry no alpha, so callers go through GraphWithAlpha, which ignores the alpha byte
// and sets its own.
QRgb GraphCurveRgb(int curve) { return curve == 1 ? 0x00C000 : 0xD00000; }

QColor GraphWithAlpha(QRgb rgb, int alpha) {
  QColor c = QColor::fromRgb(rgb);
  c.setAlpha(alpha);
  return c;
}

// Divides the stored integer by the current scale: with a Scale of 100, a raw 250 is formatted as
// 2.5. The Format must take one double, and the text is cut at 31 characters.
QString GraphValueText(int raw) {
  char text[32];
  std::snprintf(text, sizeof text, gAmpScale.Format.c_str(),
                static_cast<double>(raw) / gAmpScale.Scale);
  return QString::fromLatin1(text);
}

// A level outside the table is read as its nearest end. The table itself must exist, so callers
// test HasTable first.
int GraphTableAt(const TAmpCurve& c, int level) {
  return (*c.Table)[static_cast<size_t>(std::clamp(level, 0, AMP_TABLE_LEN - 1))];
}

const TAmpCurve& GraphCurve(const TMaterial& m, int curve) { return curve == 1 ? m.AC_P : m.AC_A; }

// The curves the graph shows: the amplitude on impact heads; on laser heads the exposure
// (unless a diode laser has none) and the power.
std::vector<int> GraphShownCurves() {
  // The numbers are those GraphCurve takes: 1 picks AC_P, anything else AC_A.
  if (!IsLaserEngrave()) return {0};
  if (IsLaserDiode()) return {1};
  return {0, 1};
}

// Text with a shadow of its own colour's kind, drawn from its top-left corner; its width.
int GraphDrawShadowed(QPainter& p, const QFont& font, QPoint at, const QString& text, QColor color,
                      QColor shadow, int shadowOffset) {
  p.setFont(font);
  const QFontMetrics fm(font, p.device());
  // The shadow is drawn first, so the text lies over it. The box is one pixel wider than the text,
  // but the returned width is the bare advance, which callers add to x to place the next piece.
  const QRect box(at, QSize(fm.horizontalAdvance(text) + 1, fm.height()));
  p.setPen(shadow);
  p.drawText(box.translated(shadowOffset, shadowOffset), Qt::AlignLeft | Qt::AlignTop, text);
  p.setPen(color);
  p.drawText(box, Qt::AlignLeft | Qt::AlignTop, text);
  return fm.horizontalAdvance(text);
}

}  // namespace

CToneGraph::CToneGraph(QWidget* panel) : QWidget(panel) {
  // Qt does not clear the background under this attribute, so each paint must cover the whole
  // widget; the first fill in DrawAxes does that.
  setAttribute(Qt::WA_OpaquePaintEvent);
  // With tracking on, moves without a pressed button reach Edit.Move too.
  setMouseTracking(true);
  AxisFont = MakeArialLogFont(PointsToPixels(logicalDpiY(), 8), 0, 0);
  LabelFont = MakeArialLogFont(PointsToPixels(logicalDpiY(), 12.5), 0, 800);
  LastNodeEditing = gTonesState.NodeEditing;
  // Has to follow the fonts, because the margins are measured with AxisFont.
  UpdateGeometry();
}

// A point is 1/72 inch: at 96 dpi, 1.5 points are 2 pixels. The result stays fractional for pens
// and offsets.
double CToneGraph::Points(double pt) const { return pt * logicalDpiX() / 72.0; }

void CToneGraph::RecalcSnapStep() { Edit.Geometry.RecalcSnapStep(); }

void CToneGraph::SetFocusedCurveEdit(int curve) {
  if (curve == FocusedCurve) return;
  FocusedCurve = curve;
  update();
}

// FromBackground makes a fresh geometry, so the snap step is carried across by hand; otherwise a
// resize would lose it. The width of "0.00" sets the room for the value labels.
void CToneGraph::UpdateGeometry() {
  const QFontMetrics fm(AxisFont, this);
  const int snap = Edit.Geometry.SnapStep;
  Edit.Geometry = TGraphGeometry::FromBackground({0, 0, width(), height()},
                                                 fm.horizontalAdvance(QStringLiteral("0.00")),
                                                 fm.height(), static_cast<float>(Points(2)));
  Edit.Geometry.SnapStep = snap;
}

void CToneGraph::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  UpdateGeometry();
}

// A full repaint includes the indicator, so its own area is updated only when the graph is
// unchanged. The status is separate, and an empty text clears the pane.
void CToneGraph::Apply(const TGraphUpdate& u) {
  if (u.Graph) {
    update();
  } else if (u.Indicator) {
    const TRect& r = Edit.Geometry.Indicator();
    // TRect excludes its right and bottom edges while a QRect made of two points includes them,
    // hence the -1.
    update(QRect(QPoint(r.left, r.top), QPoint(r.right - 1, r.bottom - 1)));
  }
  if (u.HasStatus) SetGraphStatusPane(QString::fromStdString(u.Status));
}

void CToneGraph::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
  const QPoint at = event->position().toPoint();
  const Qt::KeyboardModifiers mods = event->modifiers();
  // Shift and Ctrl are passed as plain flags, and positions are in widget pixels, the same system
  // as Edit.Geometry. Other buttons go to the base class.
  Apply(Edit.Press(at.x(), at.y(), mods & Qt::ShiftModifier, mods & Qt::ControlModifier));
}

void CToneGraph::mouseMoveEvent(QMouseEvent* event) {
  const QPoint at = event->position().toPoint();
  Apply(Edit.Move(at.x(), at.y(), event->modifiers() & Qt::ControlModifier));
}

void CToneGraph::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return QWidget::mouseReleaseEvent(event);
  const QPoint at = event->position().toPoint();
  Apply(Edit.Release(at.x(), at.y()));
}

void CToneGraph::paintEvent(QPaintEvent*) {
  // Switching node editing on or off leaves no stale level and value in the status bar.
  if (gTonesState.NodeEditing != LastNodeEditing) {
    LastNodeEditing = gTonesState.NodeEditing;
    SetGraphStatusPane(QString());
  }
  // Taken once, so all the drawing steps of this paint see the same tables even if the layer
  // changes meanwhile.
  const std::optional<TMaterial> m = GraphMaterial();
  QPainter p(this);
  p.setRenderHint(QPainter::TextAntialiasing);
  DrawAxes(p, m ? &*m : nullptr);
  if (m) {
    // The labels give way while nodes are edited.
    if (!gTonesState.NodeEditing) DrawLabels(p, *m);
    DrawCurves(p, *m);
    DrawMarks(p, *m);
  }
  DrawEdge(p);
  const TRect& r = Edit.Geometry.Indicator();
  p.fillRect(QRect(r.left, r.top, r.right - r.left, r.bottom - r.top),
             GraphColorRef(Edit.IndicatorColor));
}

void CToneGraph::DrawAxes(QPainter& p, const TMaterial* m) {
  const TGraphGeometry& g = Edit.Geometry;
  const TRect& gr = g.Graph;
  p.fillRect(rect(), palette().color(QPalette::Button));
  // IsSurfMode is asked only when there is a main frame. The bands come before the grid, so the
  // lines stay on top of them.
  if (m && (!gMainFrame || !IsSurfMode()) && XOptions.IsShowHalftones)
    for (const TToneBand& b : ComputeToneBands(g, m->SelTones0, m->SelTones1))
      p.fillRect(QRect(b.X0, gr.top, b.X1 - b.X0, gr.bottom - gr.top),
                 QColor::fromRgba(kGraphToneBand));

  const QFontMetrics fm(AxisFont, this);
  const TGraphAxes a = ComputeGraphAxes(g, fm.height(), IsLaserEngrave());
  const QColor black(Qt::black), shadow = QColor::fromRgba(kGraphTextShadow);
  for (const TGreySwatch& s : a.Swatches)
    p.fillRect(QRect(s.X0, gr.bottom + 3, s.X1 - s.X0, 4), QColor(s.Grey, s.Grey, s.Grey));
  for (const TLevelTick& t : a.Ticks) {
    p.setPen(QColor::fromRgba(t.Labelled ? kGraphGridDark : kGraphGridLight));
    p.drawLine(t.X, gr.top, t.X, gr.bottom);
    if (!t.Labelled) continue;
    const QString text = QString::fromStdString(t.Text);
    const int w = fm.horizontalAdvance(text);
    // Centres the label 4 pixels left of its line, but never lets it end past the graph. With a
    // width of 20 and a right edge of 310, a tick at 300 gives 286, while one at 308 would give
    // 294 and is held at 290.
    const int left = std::min(t.X - 4 - w / 2, gr.right - w);
    GraphDrawShadowed(p, AxisFont, QPoint(left, gr.bottom + 6), text, black, shadow, 1);
  }
  for (const TValueRow& r : a.Rows) {
    if (r.Grid) {
      p.setPen(QColor::fromRgba(r.Dark ? kGraphGridDark : kGraphGridLight));
      p.drawLine(gr.left, r.Y, gr.right - 1, r.Y);
    }
    if (!r.Labelled) continue;
    const QString text = QString::fromStdString(r.Text);
    const int w = fm.horizontalAdvance(text);
    // Right-aligned: each text ends one pixel before the graph, centred on its row.
    GraphDrawShadowed(p, AxisFont, QPoint(gr.left - w - 1, r.Y - fm.height() / 2), text, black,
                      shadow, 1);
  }
}

// Shows the table values at levels 1 and 255, leaving out level 0. Impact heads get one line with
// two captions; laser heads get one line per curve, such as "E=5..80". A bound is marked when its
// curve has the focus and the current level is that bound: in red on impact heads, underlined on
// laser heads.
void CToneGraph::DrawLabels(QPainter& p, const TMaterial& m) {
  const TRect& gr = Edit.Geometry.Graph;
  const QFontMetrics fm(LabelFont, this);
  const QColor white(Qt::white);
  const int level = gTonesState.CurToneLevel;
  QPoint at(gr.left + 2, gr.top + 2);
  if (!IsLaserEngrave()) {
    if (!m.AC_A.HasTable()) return;
    const bool focusA = FocusedCurve == 0;
    const QColor normal = QColor::fromRgba(kGraphBoundText),
                 red = QColor::fromRgba(kGraphBoundFocused);
    const QString a2 = QStringLiteral("A2=") + GraphValueText(GraphTableAt(m.AC_A, 1));
    const QString amax = QStringLiteral("Amax=") + GraphValueText(GraphTableAt(m.AC_A, 255));
    at.rx() +=
        GraphDrawShadowed(p, LabelFont, at, a2, focusA && level == 1 ? red : normal, white, 2) + 5;
    GraphDrawShadowed(p, LabelFont, at, amax, focusA && level == 255 ? red : normal, white, 2);
    return;
  }
  for (const int curve : GraphShownCurves()) {
    const TAmpCurve& c = GraphCurve(m, curve);
    if (!c.HasTable()) continue;
    const QRgb rgb = GraphCurveRgb(curve);
    const QColor label = GraphWithAlpha(rgb, 0xA0), value = GraphWithAlpha(rgb, 0xD0);
    int x = at.x();
    x += GraphDrawShadowed(p, LabelFont, QPoint(x, at.y()),
                           curve == 1 ? QStringLiteral("P=") : QStringLiteral("E="), label, white,
                           2);
    const int bounds[] = {1, 255};
    for (int i = 0; i < 2; ++i) {
      if (i == 1)
        x += GraphDrawShadowed(p, LabelFont, QPoint(x, at.y()), QStringLiteral(".."), label, white,
                               2);
      const QString text = GraphValueText(GraphTableAt(c, bounds[i]));
      const int w = GraphDrawShadowed(p, LabelFont, QPoint(x, at.y()), text, value, white, 2);
      // The line is as wide as the number just drawn, so it must use w before x moves on.
      if (FocusedCurve == curve && level == bounds[i]) {
        p.setPen(QPen(value, Points(1.2)));
        const int y = at.y() + fm.ascent() + 2;
        p.drawLine(x, y, x + w, y);
      }
      x += w;
    }
    // Reached only for a curve with a table, so a curve without one leaves no blank line.
    at.ry() += fm.height();
  }
}

void CToneGraph::DrawCurves(QPainter& p, const TMaterial& m) {
  const TGraphGeometry& g = Edit.Geometry;
  const TRect& gr = g.Graph;
  p.save();
  // Clipping keeps the thick lines and the shadow inside the graph; the restore at the end lifts
  // it for the marks.
  p.setClipRect(QRect(gr.left, gr.top, gr.right - gr.left, gr.bottom - gr.top));
  p.setRenderHint(QPainter::Antialiasing);
  const int active = ActiveGraph();
  std::vector<int> order;
  for (const int curve : GraphShownCurves())
    if (curve != active) order.push_back(curve);
  // The active curve goes last and so lies over the other one. It is added whether or not
  // GraphShownCurves lists it.
  order.push_back(active);
  for (const int curve : order) {
    const TAmpCurve& c = GraphCurve(m, curve);
    if (!c.HasTable()) continue;
    QPolygonF line;
    // Level 0 is drawn as a flat piece from the left edge to level 1, and the loop then begins at
    // that same x. With table values 0 and 40 at levels 0 and 1, the line runs flat at 0 and rises
    // upright to 40, showing the jump instead of a slope.
    const int y0 = g.Y(GraphTableAt(c, 0));
    line << QPointF(gr.left, y0) << QPointF(g.X(1), y0);
    for (int v = 1; v < AMP_TABLE_LEN; ++v) line << QPointF(g.X(v), g.Y(GraphTableAt(c, v)));
    const double width = Points(1.25);
    if (curve == active) {
      p.setPen(QPen(QColor::fromRgba(kGraphCurveShadow), width));
      p.drawPolyline(line.translated(Points(1.5), Points(1.5)));
    }
    // The inactive curve has alpha 0x40, about a quarter, and no shadow.
    p.setPen(QPen(GraphWithAlpha(GraphCurveRgb(curve), curve == active ? 0xFF : 0x40), width));
    p.drawPolyline(line);
  }
  p.restore();
}

// Marks belong to the active curve only. Outside node editing there is one circle at the current
// level, grey when that level can't be edited; in node editing each node gets a circle and each
// bend a cross.
void CToneGraph::DrawMarks(QPainter& p, const TMaterial& m) {
  const TGraphGeometry& g = Edit.Geometry;
  const TRect& gr = g.Graph;
  const int active = ActiveGraph();
  const TAmpCurve& c = GraphCurve(m, active);
  if (!c.HasTable()) return;
  const double r = g.NodeRadius;
  const QPen pen(QColor::fromRgba(active == 1 ? 0xFF006400 : 0xFF8B0000), Points(1));
  // A mark at an edge moves inward so that it stays visible.
  auto place = [&](int level, int value) {
    // With a radius of 8 the shift is 2 pixels left at the right edge and 3 pixels up or down at
    // the bottom or top.
    QPointF at(g.X(level), g.Y(value));
    if (at.x() > gr.right - r) at.rx() -= r / 4;
    if (at.y() > gr.bottom - r) at.ry() -= r / 2 - 1;
    if (at.y() < gr.top + r) at.ry() += r / 2 - 1;
    return at;
  };
  auto circle = [&](QPointF at, QColor fill) {
    p.setPen(pen);
    p.setBrush(fill);
    p.drawEllipse(at, r, r);
  };
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  const int level = gTonesState.CurToneLevel;
  if (!gTonesState.NodeEditing) {
    circle(place(level, GraphTableAt(c, level)),
           IsToneLevelEditable(level, m) ? QColor(Qt::white) : QColor::fromRgba(kGraphGreyFill));
    p.restore();
    return;
  }
  // Bounds the stored count by the size of AmpNodes, so the loop can't index outside the array.
  const int n = std::clamp(c.NAmpNodes, 0, MAX_AMP_NODES);
  for (int i = 0; i < n; ++i) {
    const TAmpNode& node = c.AmpNodes[static_cast<size_t>(i)];
    const bool grey = node.Level == 0 && XOptions.IsRareOff;
    // The circle's height comes from the table at the node's level, so it sits on the drawn curve.
    // A bend is placed by its own BendValue instead.
    const QPointF at = place(node.Level, GraphTableAt(c, node.Level));
    // The current node gets a line down to the level axis; levels 0 and 1, at the left end, go
    // without. It is drawn before the circle, which covers its upper end.
    if (node.Level == level && level > 1) {
      p.setPen(QPen(GraphWithAlpha(GraphCurveRgb(active), 0xC0), Points(1)));
      p.drawLine(at, QPointF(at.x(), gr.bottom));
    }
    circle(at, grey ? QColor::fromRgba(kGraphGreyFill) : QColor(Qt::white));
    // A BendLevel of 0 means the node has no bend.
    if (node.BendLevel == 0) continue;
    const QPointF b = place(node.BendLevel, node.BendValue);
    if (node.BendLevel == level && level > 1) {
      p.setPen(QPen(GraphWithAlpha(GraphCurveRgb(active), 0xC0), Points(1)));
      p.drawLine(b, QPointF(b.x(), gr.bottom));
    }
    // Two passes: a white cross, thicker and one pixel longer, then the coloured one over it,
    // which leaves a light rim that sets it off from the curve.
    for (const auto& [d, cross] : {std::pair{r + 1, QPen(Qt::white, 3)}, std::pair{r, pen}}) {
      p.setPen(cross);
      p.drawLine(b + QPointF(-d, -d), b + QPointF(d, d));
      p.drawLine(b + QPointF(-d, d), b + QPointF(d, -d));
    }
  }
  p.restore();
}

// The raised panel lies just outside the graph area and is drawn after the marks, so it covers the
// parts of them that reach over the border.
void CToneGraph::DrawEdge(QPainter& p) {
  const TRect& gr = Edit.Geometry.Graph;
  const QRect edge(QPoint(gr.left - 1, gr.top - 2), QPoint(gr.right + 1, gr.bottom + 1));
  qDrawWinPanel(&p, edge, palette(), false, nullptr);
}
