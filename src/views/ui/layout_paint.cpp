/*
 * Draws the workpiece layout from a scene that the caller fills for each paint. Paint goes from
 * the bottom layer to the top, so the order of its calls decides what covers what. Between paints
 * the painter keeps two images, the background and the composed layers, each with the values it
 * was made from, and rebuilds one when those values differ. Building the background also converts
 * the workpiece outline to client pixels, which Paint uses again for the stroke. Positions come in
 * work units or in micrometres, 16 work units each, and both pass through the same scale and
 * scroll.
 */
#include "views/ui/layout_paint.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QPolygon>
#include <cmath>

#include "common/texts/string_table.h"
#include "views/layout/frame_drag.h"
#include "views/layout/ruler_steps.h"

namespace {

// fromRgba keeps the alpha byte; the QColor constructor that takes a QRgb ignores it and would
// make the translucent colours opaque.
QColor Argb(uint32_t c) { return QColor::fromRgba(c); }

QPen MakePen(uint32_t colour, double width, bool dotted = false) {
  QPen pen(Argb(colour), width);
  if (dotted) pen.setStyle(Qt::DotLine);
  return pen;
}

// Work units to client pixels.
int ToClientX(const TLayoutScene& s, int64_t work) {
  // Rounds before the whole-pixel offsets are added, so scrolling shifts everything by the same
  // amount. With Scale 0.001, Left 40 and scroll 10, 160000 work units land at 160 + 40 - 10 =
  // 190.
  return s.Map.Left + static_cast<int>(std::llround(static_cast<double>(work) * s.Map.Scale)) - s.Scroll.x;
}
int ToClientY(const TLayoutScene& s, int64_t work) {
  return s.Map.Top + static_cast<int>(std::llround(static_cast<double>(work) * s.Map.Scale)) - s.Scroll.y;
}
// Micrometres to client pixels.
QPoint MkmToClient(const TLayoutScene& s, TSnapPoint pt) {
  // At Scale 0.001 this is 0.016 pixels per micrometre, so 5000 micrometres cover 80 pixels, as
  // 80000 work units do.
  const double px = s.Map.Scale * 16.0;
  return {s.Map.Left + static_cast<int>(std::llround(static_cast<double>(pt.X) * px)) - s.Scroll.x,
          s.Map.Top + static_cast<int>(std::llround(static_cast<double>(pt.Y) * px)) - s.Scroll.y};
}

void DrawPicOutline(QPainter& p, const TLayoutScene& s) {
  if (!s.HasFrame || s.PicOutline.size() < 2) return;
  const double px = s.Map.Scale * 16.0;
  // The origin is rounded once and each point is rounded relative to it, so the outline keeps its
  // shape in pixels while the layer moves.
  const int ox = ToClientX(s, s.PicOriginX), oy = ToClientY(s, s.PicOriginY);
  QPolygon poly;
  for (const TSnapPoint& pt : s.PicOutline)
    poly << QPoint(ox + static_cast<int>(std::llround(static_cast<double>(pt.X) * px)),
                   oy + static_cast<int>(std::llround(static_cast<double>(pt.Y) * px)));
  p.setPen(MakePen(0x50FFFF00, 1.7, true));
  p.setBrush(Qt::NoBrush);
  p.drawPolygon(poly);
}

// The square of the placement limits, when part of its border lies in the window.
void DrawLimitSquare(QPainter& p, const TLayoutScene& s) {
  if (s.LayoutZoom >= 100) return;
  // Half the side of the square, which is centred on work position 0, 0.
  const int r = static_cast<int>(std::llround(static_cast<double>(PLACEMENT_LIMIT) * s.Map.Scale));
  const QRect sq(QPoint(ToClientX(s, 0) - r, ToClientY(s, 0) - r), QPoint(ToClientX(s, 0) + r, ToClientY(s, 0) + r));
  const QRect client(0, 0, s.Client.x, s.Client.y);
  const bool inside = client.intersects(sq.adjusted(0, 0, 1, 1));
  // The border is out of sight when the square reaches past the window on all four sides. In a
  // window 800 wide the last pixel is 799, so a right edge at 800 is already outside.
  const bool covers = sq.left() < 0 && sq.top() < 0 && sq.right() >= client.width() && sq.bottom() >= client.height();
  if (!inside || covers) return;
  p.setPen(MakePen(LAYOUT_LIMIT, 1.0, true));
  p.setBrush(Qt::NoBrush);
  p.drawRect(sq);
}

void DrawCrossedSegments(QPainter& p, const TLayoutScene& s) {
  p.setPen(MakePen(LAYOUT_CROSSED, 5.0));
  for (const auto& [a, b] : s.CrossedSegments) {
    const QPoint pa = MkmToClient(s, a), pb = MkmToClient(s, b);
    // A segment shorter than the pen is wide becomes a small square at its second point, so that
    // even one whose ends map to the same pixel leaves a visible mark.
    if (std::hypot(pb.x() - pa.x(), pb.y() - pa.y()) < 5.0)
      p.drawRect(QRect(pb, QSize(1, 1)));
    else
      p.drawLine(pa, pb);
  }
}

void DrawZeroCross(QPainter& p, const TLayoutScene& s) {
  const int x = ToClientX(s, s.ZeroX), y = ToClientY(s, s.ZeroY);
  // Arm length of 8 points in pixels: at 96 dpi, 10.67 rounds to 11.
  const int ax = static_cast<int>(std::lround(s.DpiX * 8.0 / 72.0));
  const int ay = static_cast<int>(std::lround(s.DpiY * 8.0 / 72.0));
  QPen outer = MakePen(0x80FFC0CB, s.DpiY * 3.0 / 72.0);
  // Qt's default square cap would lengthen each arm by half the pen's width.
  outer.setCapStyle(Qt::FlatCap);
  p.setPen(outer);
  p.drawLine(x - ax, y, x + ax, y);
  p.drawLine(x, y - ay, x, y + ay);
  QPen inner = MakePen(0xD8E00000, s.DpiY / 72.0);
  inner.setCapStyle(Qt::FlatCap);
  p.setPen(inner);
  // Two pixels shorter at each end than the pale line below, which therefore shows as a rim all
  // round.
  p.drawLine(x - ax + 2, y, x + ax - 2, y);
  p.drawLine(x, y - ay + 2, x, y + ay - 2);
}

QFont RulerFont(int dpiY) {
  QFont f = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
  f.setStyleHint(QFont::SansSerif);
  // A pixel size ties the text to the scene's dpi rather than the paint device's: 9.5 points at 96
  // dpi is 12.67, rounded to 13. Qt accepts only sizes above zero, hence the lower bound.
  f.setPixelSize(std::max(1, static_cast<int>(std::lround(dpiY * 9.5 / 72.0))));
  f.setWeight(QFont::Light);
  return f;
}

void ShadowedText(QPainter& p, const QRect& r, int flags, const QString& text, double shift,
                  const QColor& colour) {
  p.setPen(Argb(0xFF696969));
  // The shadow goes down first so that the text covers it. The floating-point rectangle keeps a
  // shift that is a fraction of a pixel.
  p.drawText(QRectF(r).translated(shift, shift), flags, text);
  p.setPen(colour);
  p.drawText(r, flags, text);
}

QString RulerLabel(double valueUnits, const char* format) {
  return QString::fromStdString(RulerLabelText(valueUnits, format));
}

}  // namespace

uint32_t WorkpieceFillColour(int canvasColour) {
  return canvasColour == 1 ? 0xFFFFFFFF : (canvasColour == 2 ? 0xFFF5F5DC : 0xFF303030);
}

QString RulerCaption(bool xAxis, bool inches) {
  return QString::fromStdString(LoadStr(xAxis ? 882 : 881) + LoadStr(inches ? 193 : 813));
}

void TLayoutPainter::BuildBackground(const TLayoutScene& s) {
  // Opaque, so that each paint copies it rather than blends it.
  Background = QImage(std::max(1, s.Client.x), std::max(1, s.Client.y), QImage::Format_RGB32);
  Background.fill(Argb(LAYOUT_CANVAS));
  // Cleared before the size check, so an outline of fewer than three points leaves the list empty
  // and Paint strokes nothing.
  OutlineView.clear();
  if (s.Outline.size() > 2) {
    for (const TSnapPoint& pt : s.Outline) OutlineView.push_back(MkmToClient(s, pt));
    QPainter bp(&Background);
    bp.setRenderHint(QPainter::Antialiasing);
    bp.setPen(Qt::NoPen);
    bp.setBrush(Argb(WorkpieceFillColour(s.CanvasColor)));
    bp.drawPolygon(OutlineView.data(), static_cast<int>(OutlineView.size()));
  }
}

// The layer frames under the merged picture, composed once per merged picture.
void TLayoutPainter::DrawMerged(QPainter& p, const TLayoutScene& s) {
  if (!s.Merged || s.Merged->isNull()) return;
  // An image's cacheKey changes when its contents do, but the frames can move while the picture
  // stays the same, so they are compared as well.
  if (Composite.isNull() || CompositeKey != s.Merged->cacheKey() || CompositeFrames != s.LayerFrames) {
    CompositeKey = s.Merged->cacheKey();
    CompositeFrames = s.LayerFrames;
    Composite = QImage(s.Merged->size(), QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, so it must be cleared before anything is blended onto
    // it.
    Composite.fill(Qt::transparent);
    QPainter cp(&Composite);
    cp.setPen(MakePen(0x40101010, 1.0));
    cp.setBrush(Argb(0x40202020));
    for (const QRect& r : s.LayerFrames)
      if (r.width() > 0) cp.drawRect(r);
    cp.drawImage(0, 0, *s.Merged);
  }
  p.drawImage(s.MergedAt.value_or(QPoint(s.Map.Left - s.Scroll.x, s.Map.Top - s.Scroll.y)), Composite);
}

void TLayoutPainter::Paint(QPainter& p, const TLayoutScene& s) {
  // The outline enters the key by its number of points, not their positions. DropBackground forces
  // a new background when points move and their number stays.
  const TKey key{s.Client, s.Scroll, s.Map.Left, s.Map.Top, s.Map.Scale, s.CanvasColor, s.Outline.size()};
  if (Background.isNull() || !(key == Key)) {
    Key = key;
    BuildBackground(s);
  }
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  p.drawImage(0, 0, Background);
  DrawMerged(p, s);
  DrawPicOutline(p, s);
  DrawDashedGrid(p, s, !s.Rectangular);
  DrawLimitSquare(p, s);
  if (!OutlineView.empty()) {
    // A crossing of the whole outline recolours this stroke, and the single segments are then left
    // out below.
    p.setPen(s.CrossedWhole ? MakePen(LAYOUT_CROSSED, 5.0) : MakePen(LAYOUT_OUTLINE, 2.0));
    p.setBrush(Qt::NoBrush);
    p.drawPolygon(OutlineView.data(), static_cast<int>(OutlineView.size()));
  }
  DrawViewOverlay(p, s);
  if (s.HasFrame) {
    if (!s.CrossedWhole) DrawCrossedSegments(p, s);
    p.setPen(MakePen(LAYOUT_FRAME, 1.5, !s.TransformMode));
    p.setBrush(Qt::NoBrush);
    // Smoothing is off for the straight frame edges, to keep them crisp, and on again for the zero
    // cross.
    p.setRenderHint(QPainter::Antialiasing, false);
    p.drawRect(LayoutFrameRect(s));
    p.setRenderHint(QPainter::Antialiasing);
  }
  DrawZeroCross(p, s);
  if (s.Surface) {
    // The callback may change the transform, clip or hints; the save and restore keep that from
    // the region drawn after it.
    p.save();
    s.Surface(p);
    p.restore();
  }
  if (s.Region) {
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(MakePen(s.RegionOfLayer ? LAYOUT_LAYER_SEL : LAYOUT_REGION, 1.0));
    p.setBrush(Qt::NoBrush);
    // While the mouse drags it the region is XORed, so that it shows on every picture.
    if (s.RegionXor && !s.RegionOfLayer) p.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    // A stroked rectangle covers one pixel more than its size each way.
    const QRect o = LayoutRegionOutline(s);
    p.drawRect(o.x(), o.y(), o.width() - 1, o.height() - 1);
  }
  p.restore();
}

QRect LayoutRegionOutline(const TLayoutScene& s) {
  if (!s.Region) return {};
  const QRect r = s.Region->translated(-s.Scroll.x, -s.Scroll.y);
  // QRect's right and bottom are inclusive: the region's right edge is the first pixel past it.
  return QRect(QPoint(r.left() - 1, r.top() - 1), QPoint(r.right(), r.bottom()));
}

QRect LayoutFrameRect(const TLayoutScene& s) {
  const int left = ToClientX(s, s.FrameX), top = ToClientY(s, s.FrameY);
  // The size is rounded apart from the position, so the frame doesn't change by a pixel as it
  // moves. A width of 160000 at frame scale 1.5 and map scale 0.001 is 240 pixels.
  const int w = static_cast<int>(std::llround(static_cast<double>(s.FrameW) * s.FrameScale * s.Map.Scale));
  const int h = static_cast<int>(std::llround(static_cast<double>(s.FrameH) * s.FrameScale * s.Map.Scale));
  return QRect(QPoint(left, top), QPoint(left + w, top + h));
}

void DrawDashedGrid(QPainter& p, const TLayoutScene& s, bool withBox) {
  const bool field = s.LayoutZoom >= 100;
  const int l = (field ? s.Map.FieldOrgX : s.Map.Left) - s.Scroll.x;
  const int t = (field ? s.Map.FieldOrgY : s.Map.Top) - s.Scroll.y;
  // The ends lie one past the last pixel, so 1 is taken off to draw on the last one.
  const int r = (field ? s.Map.FieldEndX : s.Map.Right) - s.Scroll.x - 1;
  const int b = (field ? s.Map.FieldEndY : s.Map.Bottom) - s.Scroll.y - 1;
  p.save();
  p.setClipRect(QRect(0, 0, s.Client.x, s.Client.y));
  p.setPen(MakePen(0xA0F0F0C0, 1.0, true));
  p.drawLine((l + r) / 2, t, (l + r) / 2, b);
  p.drawLine(l, (t + b) / 2, r, (t + b) / 2);
  if (withBox) {
    p.setPen(MakePen(0xA0807080, 1.0));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRect(QPoint(l, t), QPoint(r, b)));
  }
  p.restore();
}

void DrawViewOverlay(QPainter& p, const TLayoutScene& s) {
  const QFont font = RulerFont(s.DpiY);
  const QFontMetrics fm(font);
  const QColor colour = Argb(s.EditMode ? LAYOUT_RULER_EDIT : LAYOUT_RULER);
  // Millimetres per ruler unit. Steps stay in millimetres throughout and are divided by this only
  // for the label.
  const double unit = s.Inches ? 25.4 : 1.0;
  // A millimetre is 16000 work units, so Scale 0.0005 gives 8 pixels per millimetre.
  const double pxPerMm = s.Map.Scale * 16000.0;
  const int labelH = fm.height();
  const int widest = fm.horizontalAdvance(QStringLiteral("%1").arg(s.Inches ? "98" : "2500"));
  const double shift = s.DpiY * 0.6 / 72.0;
  const double head = s.DpiY * 2.5 / 72.0 + 2.0;
  const int axisX = s.Margins.Left - 1, axisY = s.Margins.Top - 1;
  const int yEnd = s.Client.y - static_cast<int>(std::lround(s.DpiX * 3.0 / 72.0));
  const int xEnd = s.Client.x - static_cast<int>(std::lround(s.DpiX * 3.0 / 72.0));
  p.save();
  // One-pixel lines through pixel centres, so that the axes and ticks stay sharp.
  p.translate(0.5, 0.5);
  p.setFont(font);
  p.setPen(MakePen(colour.rgba(), 1.0));
  p.drawLine(axisX, axisY, axisX, yEnd);
  p.drawLine(QPointF(axisX - head, yEnd - head), QPointF(axisX, yEnd));
  p.drawLine(QPointF(axisX + head, yEnd - head), QPointF(axisX, yEnd));
  p.drawLine(axisX, axisY, xEnd, axisY);
  p.drawLine(QPointF(xEnd - head, axisY - head), QPointF(xEnd, axisY));
  p.drawLine(QPointF(xEnd - head, axisY + head), QPointF(xEnd, axisY));
  ShadowedText(p, QRect(0, yEnd - labelH, axisX - 5, labelH), Qt::AlignRight | Qt::AlignVCenter, s.YCaption, shift, colour);
  ShadowedText(p, QRect(xEnd - 4 * widest, 0, 4 * widest, axisY - 4), Qt::AlignRight | Qt::AlignBottom, s.XCaption, shift, colour);
  // Without a positive scale the tick spacing can't be worked out. The axes and captions are
  // already drawn, and the restore balances the save above.
  if (pxPerMm <= 0) {
    p.restore();
    return;
  }

  const double stepY = RulerStep(unit, pxPerMm, labelH + s.DpiY * 20.0 / 72.0);
  const char* fmtY = RulerLabelFormat(stepY, unit);
  const double oy = s.FromZero ? ToClientY(s, s.ZeroY) : s.Map.Top - s.Scroll.y;
  const double pxY = stepY * pxPerMm;
  // Index of the first tick at or past the axis, counted from the ruler's origin: with the axis at
  // 39, the origin at -100 and 50 pixels a step, 2.78 rounds up to 3, which lies at 50. An origin
  // further down gives negative indexes and labels.
  double k = std::ceil((axisY - oy) / pxY);
  for (int n = 0; n < 150; ++n, ++k) {
    // Each position is computed from the index, not added up, so rounding errors don't build up
    // along the ruler.
    const int y = static_cast<int>(std::lround(oy + k * pxY));
    // Positions only grow, so the first label that would reach the arrowhead ends the ruler.
    if (y + labelH / 2 > yEnd - head) break;
    p.setPen(MakePen(colour.rgba(), 1.0));
    p.drawLine(axisX - 3, y, axisX, y);
    ShadowedText(p, QRect(0, y - labelH / 2, axisX - 5, labelH), Qt::AlignRight | Qt::AlignVCenter,
                 RulerLabel(k * stepY / unit, fmtY), shift, colour);
  }

  const double stepX = RulerStep(unit, pxPerMm, widest + s.DpiX * 15.0 / 72.0);
  const char* fmtX = RulerLabelFormat(stepX, unit);
  const double ox = s.FromZero ? ToClientX(s, s.ZeroX) : s.Map.Left - s.Scroll.x;
  const double pxX = stepX * pxPerMm;
  k = std::ceil((axisX - ox) / pxX);
  int drawn = 0;
  // Skipped labels don't count towards the 150 drawn, so the second limit bounds the loop itself.
  for (int n = 0; n < 1000 && drawn < 150; ++n, ++k) {
    const int x = static_cast<int>(std::lround(ox + k * pxX));
    const QString label = RulerLabel(k * stepX / unit, fmtX);
    const int w = fm.horizontalAdvance(label);
    // Leaves out a tick whose label would start in the left half of the left margin: with a margin
    // of 40 and a label 30 wide, x = 35 is skipped and x = 36 is drawn. Later ticks lie further
    // right, so the loop goes on.
    if (x - w / 2 <= s.Margins.Left / 2) continue;
    if (x + w / 2 > xEnd - head) break;
    ++drawn;
    p.setPen(MakePen(colour.rgba(), 1.0));
    p.drawLine(x, axisY - 4, x, axisY);
    // The rectangle is twice the label's width and centred on the tick, which leaves the text room
    // on both sides.
    ShadowedText(p, QRect(x - w, 0, 2 * w, axisY - 4), Qt::AlignHCenter | Qt::AlignBottom, label, shift, colour);
  }
  p.restore();
}
